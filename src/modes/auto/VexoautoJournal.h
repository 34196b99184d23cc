#pragma once

#include "export/Restauration.h"

#include <QString>

// The automatic spectrum window's journal: a header with the instrument's scan range, the
// instrument entry, the page information and the plot's axes and curve names, then one record per
// spectrum as its block completes.

inline const QString NomJournalSpectreAuto = QStringLiteral("spectre-auto");

// The window as the start offers its journal back: "Oui" restores the spectra into SpectreForm
// and opens it through the main window.
TFenetreJournal FenetreJournalSpectreAuto();
