#pragma once

#include "modes/beer/VexobeerStatistiques.h"

#include <QList>
#include <QStringList>
#include <QWidget>
#include <span>

class QLabel;
class QPushButton;
class Tgraphe;

// The statistics of the calibration, under the window's grids: there in the keyboard mode with
// "Calcul de concentration inconnue" ticked (the window shows it), filled once three standards
// are in and written again at every repaint, so that a new point, Undo and RàZ show at once. The
// words always show whole: the panel is as tall as they are at its width, and the grids above it
// scroll instead. "Copier" puts the statistics on the clipboard for a spreadsheet. It reads the
// points and never changes them.
class TPanneauStatistiques : public QWidget {
    Q_OBJECT
public:
    TPanneauStatistiques(int largeur, QWidget* parent);

    // The statistics of the graph's points and the intervals of the determinations' absorbances;
    // with fewer than three standards, only what they wait for.
    void Actualise(const Tgraphe& graphe, std::span<const double> absDeterminees);
    // Whether the statistics are shown (three standards or more).
    bool Calculees() const { return calculees_; }
    // "Copier": TableauStatistiques of what the panel shows, on the clipboard.
    void CopierBtnClick();

    TStatistiquesBeer Statistiques;
    QLabel* StatistiquesLabel = nullptr;
    QPushButton* CopierBtn = nullptr;

private:
    int largeur_;
    bool calculees_ = false;
    QList<double> absDeterminees_;
};

// The statistics as "Copier" copies them for a spreadsheet (see Copie.h): a header row, then one
// row per quantity (its name, its value, its standard error where it has one), the number of
// points, and for each determination its absorbance, the concentration read on the free line and
// the half-width of its 95 % interval. A calibration whose line cannot be fitted gives its word.
QList<QStringList> TableauStatistiques(const TStatistiquesBeer& stats,
                                       std::span<const double> absDeterminees);
