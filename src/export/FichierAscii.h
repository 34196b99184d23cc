#pragma once

#include "export/TexteDonnees.h"

#include <QStringList>

// The tab-separated tables for spreadsheets, one per window, as their lines.
QStringList AsciiSpectreAuto(const Tgraphe& graphe, const TContexte& contexte, qint32 filtreIR,
                             qint32 filtreUV);
QStringList AsciiSpectreManuel(const Tgraphe& graphe, const TContexte& contexte);
QStringList AsciiCinetique(const Tgraphe& graphe, const TContexte& contexte);
QStringList AsciiBeer(const Tgraphe& graphe, const TContexte& contexte);
