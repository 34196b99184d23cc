#pragma once

#include <QString>

// Model families, decided from a catalogue name when a start is attempted.

// The short model name: "Vexo", unless the name contains (case-sensitive, later tests win)
// "Rozo", "Dururuva", "Varod" or "Rirevozu" (giving "RirEvozu").
QString NomCourtModele(const QString& Nom);

// The highest scan speed code of a family: 8 for "Vexo", 3 for the others.
quint16 VitesseMaxModele(const QString& nomCourt);
