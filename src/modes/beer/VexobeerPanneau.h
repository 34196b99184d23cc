#pragma once

#include "modes/beer/VexobeerStatistiques.h"

#include <QWidget>

class QLabel;
class Tgraphe;

// The statistics of the calibration, under the window's grids: there in the keyboard mode with
// "Calcul de concentration inconnue" ticked (the window shows it), filled once three standards
// are in and written again at every repaint, so that a new point, Undo and RàZ show at once. It
// reads the points and never changes them.
class TPanneauStatistiques : public QWidget {
    Q_OBJECT
public:
    explicit TPanneauStatistiques(QWidget* parent);

    // The statistics of the graph's points and the intervals of the determinations' absorbances;
    // with fewer than three standards, only what they wait for.
    void Actualise(const Tgraphe& graphe, std::span<const double> absDeterminees);
    // Whether the statistics are shown (three standards or more).
    bool Calculees() const { return calculees_; }

    TStatistiquesBeer Statistiques;
    QLabel* StatistiquesLabel = nullptr;

private:
    bool calculees_ = false;
};
