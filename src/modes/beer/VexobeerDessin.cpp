#include "modes/beer/Vexobeer.h"
#include "modes/beer/VexobeerCalcul.h"
#include "modes/beer/VexobeerPanneau.h"
#include "modes/commun/Annonces.h"
#include "plot/PaintBox.h"
#include "util/Talutil.h"

#include <QCheckBox>
#include <QTableWidget>
#include <algorithm>

namespace {

constexpr int LignesFixes = 2;  // symbols, then units
constexpr int LignesEnPlus = 3; // the fixed rows and an empty row after the last point
constexpr double AbsAxeMini = 0.1;

void AuMoins(QTableWidget* grille, int lignes) {
    if (grille->rowCount() < lignes)
        grille->setRowCount(lignes);
}

// A cell of a grid; only the first column can be selected, and no heading.
void Ecrit(QTableWidget* grille, int ligne, int colonne, const QString& texte,
           bool entete = false) {
    QTableWidgetItem* cellule = grille->item(ligne, colonne);
    if (!cellule) {
        cellule = new QTableWidgetItem;
        grille->setItem(ligne, colonne, cellule);
    }
    cellule->setText(texte);
    Qt::ItemFlags drapeaux = Qt::ItemIsEnabled;
    if (colonne == 0 && !entete)
        drapeaux |= Qt::ItemIsSelectable;
    cellule->setFlags(drapeaux);
}

void VideApres(QTableWidget* grille, int premiere) {
    for (int ligne = premiere; ligne < grille->rowCount(); ++ligne)
        for (int colonne = 0; colonne < grille->columnCount(); ++colonne)
            Ecrit(grille, ligne, colonne, QString());
}

} // namespace

// Drawing also applies the rule on failed readings, so every repaint leaves data, grid and plot
// in agreement; it runs even when the paint box has no picture to draw into yet.
void TBeerForm::Repeint() {
    Oscillo->Repaint();
    if (Oscillo->Image().isNull()) {
        RetirePoints();
        AjusteAxes();
        AfficheMesures();
        AfficheStatistiques();
        if (DroiteVisible() || NbreCalc == 0)
            AfficheCalculs();
    }
}

void TBeerForm::OscilloPaint() {
    Graphe->LimiteFenetre = Oscillo->ClientRect();
    // Points dropped before drawing, so that a removed reading leaves the plot as well.
    RetirePoints();
    AjusteAxes();
    Graphe->Draw();
    AfficheMesures();
    AfficheStatistiques();
    if (DroiteVisible()) {
        TraceDroite();
        // The crosses over the line, so that it never hides one.
        Graphe->TracePoints();
        AfficheCalculs();
        for (int j = 0; j < NbreCalc; ++j)
            Graphe->TracePointBeer(ConcCalc[j], AbsCalc[j]);
    } else if (NbreCalc == 0) {
        // No determination left (RàZ, another mode, the line gone): no row of them stays.
        AfficheCalculs();
    }
}

// Under the grids, for the typed standards of a calibration.
void TBeerForm::AfficheStatistiques() {
    PanneauStatistiques->Actualise(*Graphe, std::span(AbsCalc.data(), NbreCalc));
}

void TBeerForm::RetirePoints() {
    const IndiceVecteur avant = Graphe->nbrePoints;
    Graphe->nbrePoints =
        IndiceVecteur(RetirePointsNuls(Graphe->valeurX.data(), Graphe->valeurY[1].data(),
                                       Graphe->nbrePoints, ModeAcq == maClavier));
    // The points that stay may have moved down and been numbered again.
    if (Graphe->nbrePoints != avant) {
        DonneesModifiees();
        JournalApresModification();
    }
}

// The axes grow with the points and never shrink while there are any.
void TBeerForm::AjusteAxes() {
    const IndiceVecteur n = Graphe->nbrePoints;
    if (n == 0) {
        Graphe->mondeY.maxi = 1;
        return;
    }
    const double m = std::max(MaxiAbsorbance(Graphe->valeurY[1].data(), n), AbsAxeMini);
    if (m > Graphe->mondeY.maxi)
        Graphe->mondeY.maxi = m;
    if (ModeAcq == maClavier && Graphe->MaxiX() > Graphe->mondeX.maxi)
        Graphe->mondeX.maxi = Graphe->MaxiX();
}

void TBeerForm::EcritCellules(QTableWidget* grille, int ligne, double x, double y) {
    Ecrit(grille, ligne, 0, RealToText3(x));
    Ecrit(grille, ligne, 1, RealToText3(y));
}

void TBeerForm::AffichePoint(IndiceVecteur i) {
    Graphe->TraceUnPoint(i, 1);
    AuMoins(BeerMesureGrid, i + LignesEnPlus);
    EcritCellules(BeerMesureGrid, i + LignesFixes, Graphe->valeurX[i], Graphe->valeurY[1][i]);
    BeerMesureGrid->setCurrentCell(i + LignesFixes, 0);
}

void TBeerForm::AfficheMesures() {
    const IndiceVecteur n = Graphe->nbrePoints;
    AuMoins(BeerMesureGrid, n + LignesEnPlus);
    const Tmonde& x = Graphe->mondeX;
    const Tmonde& y = Graphe->mondeY;
    Ecrit(BeerMesureGrid, 0, 0, x.nom, true);
    Ecrit(BeerMesureGrid, 0, 1, y.nom, true);
    Ecrit(BeerMesureGrid, 1, 0, x.unite, true);
    Ecrit(BeerMesureGrid, 1, 1, y.unite, true);
    for (int i = 0; i < n; ++i)
        EcritCellules(BeerMesureGrid, i + LignesFixes, Graphe->valeurX[i], Graphe->valeurY[1][i]);
    if (n > 0)
        BeerMesureGrid->setCurrentCell(n + 1, 0);
    else
        BeerMesureGrid->clearSelection();
    VideApres(BeerMesureGrid, n + LignesFixes);
    DecritGraphe(Oscillo, TexteDernierPoint(*Graphe));
}

// From the origin to the right edge of the plot, or to its top edge when the line leaves there.
void TBeerForm::TraceDroite() {
    const double xMaxi = Graphe->mondeX.maxi;
    const double yMaxi = Graphe->mondeY.maxi;
    qint32 x0 = 0;
    qint32 y0 = 0;
    qint32 x1 = 0;
    qint32 y1 = 0;
    Graphe->WindowXY(0, 0, x0, y0);
    Graphe->WindowXY(xMaxi, pente * xMaxi, x1, y1);
    if (y1 < Oscillo->ClientRect().Top)
        Graphe->WindowXY(yMaxi / pente, yMaxi, x1, y1);
    TCanvas* canvas = Graphe->canvas;
    canvas->MoveTo(x0, y0);
    canvas->LineTo(x1, y1);
}

void TBeerForm::EcritCalcul(int j) {
    AuMoins(beerCalcGrid, j + 1);
    EcritCellules(beerCalcGrid, j, ConcCalc[j], AbsCalc[j]);
}

void TBeerForm::AfficheCalculs() {
    AuMoins(beerCalcGrid, NbreCalc + 1);
    for (int j = 0; j < NbreCalc; ++j)
        EcritCellules(beerCalcGrid, j, ConcCalc[j], AbsCalc[j]);
    if (NbreCalc > 0)
        beerCalcGrid->setCurrentCell(NbreCalc, 0);
    else
        beerCalcGrid->clearSelection();
    VideApres(beerCalcGrid, NbreCalc);
}
