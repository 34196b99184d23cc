#pragma once

#include "util/MoindresCarres.h"

#include <QString>
#include <array>
#include <span>

// The rate analysis of a kinetics run: the points between two times fitted for order 0 (A against
// t), 1 (ln(A - A∞) against t) and 2 (1/A against t). Plain functions over the run's points, so
// that they are checked alone; times in seconds, k in the unit of each order (per second for
// order 1).

enum TOrdre { Ordre0, Ordre1, Ordre2 };
constexpr int NbreOrdres = 3;

struct TAjustementCinetique {
    TOrdre ordre = Ordre0;
    TDroite droite;        // the linearised quantity against t
    double k = 0;          // rate constant: minus the slope for orders 0 and 1, the slope for 2
    double eK = 0;         // its standard error
    double demiVie = 0;    // seconds; not-a-number when the fit does not decrease
    double ecartTypeA = 0; // residual standard deviation of the fitted curve on A, n - 2
    int ecartes = 0;       // points of the interval left out (not positive for ln or 1/A)
    bool valide() const { return droite.valide(); }
};

struct TAnalyseCinetique {
    std::array<TAjustementCinetique, NbreOrdres> ordres;
    int meilleur = -1; // the order with the smallest residual standard deviation on A; -1: none
    double aInfini = 0;
};

// Fits the three orders to the points (t[i], a[i]) with debut <= t <= fin. Points that are not
// numbers are ignored; for order 1 the points with A - aInfini <= 0, for order 2 those with
// A <= 0, are left out and counted.
TAnalyseCinetique AnalyseCinetique(std::span<const double> t, std::span<const double> a,
                                   double debut, double fin, double aInfini);

// The absorbance the fit of one order gives at time t.
double AbsorbanceAjustee(const TAjustementCinetique& ajustement, double t, double aInfini);

// "ordre 0", "ordre 1", "ordre 2".
QString NomOrdre(TOrdre ordre);
// The word for a fit that could not be made: "trop peu de points", "temps tous égaux".
QString MotEchec(const TAjustementCinetique& ajustement);
// The words under a table of results: how many points each order left out, empty when none.
QString MotEcartes(const TAnalyseCinetique& analyse);
