#pragma once

#include "plot/Graphker.h"

#include <QHeaderView>
#include <QString>
#include <QTableWidget>

class QStandardItemModel;

class QWidget;
struct TInteractions;

// What the two spectrum windows share over their plot object: which curve a new scan fills, the
// eight-curve limit, the vertical range, undo and clear-all with their confirmations, and the
// grid of the spectra's names. Everything runs on the window thread.

extern const QString TexteMaxiCourbes;     // "Nombre maximal de courbes atteint"
extern const QString TexteDefaireSpectre;  // "Suppression du dernier spectre"
extern const QString TexteEffacerSpectres; // "Suppression de tous les spectres"

// The curve a new scan fills. When the only curve has been handed over (sauve) it is curve 1
// again; otherwise NbreCourbe grows by one and the new last curve is used. With eight curves
// held already the answer is 0 and nothing changes.
indiceCourbe CourbeDuNouveauSpectre(Tgraphe& graphe, bool sauve);

// The same from a window: a refusal shows "Nombre maximal de courbes atteint".
indiceCourbe ChoisitCourbe(Tgraphe& graphe, bool sauve, const TInteractions& interactions,
                           QWidget* parent);

// How the top of the absorbance axis follows the newest curve.
struct TRegleHauteur {
    double Repli = 1; // taken instead of a peak below 0.1 or not a number
    double Marge = 1; // the axis top is Marge times the peak
};

// mondeY.maxi before a redraw: maxiAbs without a curve; else, from the peak m of the newest curve
// (Repli when below 0.1), Marge * m with one curve, or when m rises above the current top (or
// cannot be compared with it). With several curves the range therefore never shrinks.
void AjusteHauteur(Tgraphe& graphe, double maxiAbs, const TRegleHauteur& regle);

// Undo: asks "Suppression du dernier spectre" (OK, Cancel); on OK one curve less. True when a
// curve was removed; false on Cancel or without a curve.
bool DefaitSpectre(Tgraphe& graphe, const TInteractions& interactions, QWidget* parent);

// Clear all: asks "Suppression de tous les spectres" (OK, Cancel); on OK no curve and sauve true
// (nothing left to hand over), and with videTable every wavelength slot emptied (valeurX 0; the
// values stay). True when cleared; on Cancel nothing changes.
bool EffaceSpectres(Tgraphe& graphe, bool& sauve, bool videTable, const TInteractions& interactions,
                    QWidget* parent);

// The names grid "SpectreGrid": one column, a fixed empty first row, then one editable row per
// curve showing Titre[r] in the colour of curve r. A typed name goes into Titre[r] as it is
// typed, so it travels with the data. The plot object belongs to the window and outlives the grid.
class TSpectreGrid : public QTableWidget {
    Q_OBJECT
public:
    TSpectreGrid(Tgraphe* graphe, QWidget* parent);

    // NbreCourbe + 1 rows, every name and colour taken from the plot object afresh.
    void MontreCourbes(int NbreCourbe);
    // The name typed into row r (1..8) goes to Titre[r]; row 0 and other rows are ignored.
    void SpectreGridSetEditText(int ARow, const QString& Value);

private:
    void SpectreGridDrawCell(int ARow);

    Tgraphe* graphe_;
};

// The header bar "Header" under a spectrum plot: sections of one fixed width holding the
// reticule's read-outs, which are also its spoken name ("Lecture du réticule" while empty).
class TEnTete : public QHeaderView {
    Q_OBJECT
public:
    TEnTete(int sections, int largeur, QWidget* parent);

    // The text of section k; empty outside the sections.
    QString Section(int k) const;
    // Ignored outside the sections.
    void SetSection(int k, const QString& texte);
    // Every section emptied.
    void Vide();

private:
    void Nomme();

    QStandardItemModel* sections_;
};
