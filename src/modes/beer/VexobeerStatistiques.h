#pragma once

#include "util/MoindresCarres.h"

#include <QString>
#include <span>

// The statistics of a Beer-Lambert calibration beside its line through the origin: the
// free-intercept line A = a + b c with its standard errors, the t test of a against 0 at 95 %,
// s(y/x), R², the limits of detection and quantification and the 95 % confidence interval of a
// concentration read back from one absorbance. Plain functions over the calibration points.

// Standards needed before the statistics are shown: one freedom left for s(y/x).
constexpr int StandardsMiniStatistiques = 3;
// Two-sided confidence level of the intercept test and of the intervals.
constexpr double NiveauConfiance = 0.95;
// The limits of detection and quantification, in s(y/x) over the slope.
constexpr double FacteurLD = 3;
constexpr double FacteurLQ = 10;

struct TStatistiquesBeer {
    TDroite libre;              // A = a + b c over every calibration point
    double tOrdonnee = 0;       // |a| / s(a); not-a-number when s(a) is 0
    double tCritique = 0;       // Student's t, 97.5 %, n - 2 freedoms
    bool ordonneeNulle = false; // a is not significantly different from 0 at 95 %
    double ld = 0;              // limit of detection 3 s(y/x) / b; not-a-number unless b > 0
    double lq = 0;              // limit of quantification 10 s(y/x) / b; not-a-number unless b > 0
};

// The statistics of the n calibration points (c[i], a[i]); points that are not numbers ignored.
TStatistiquesBeer StatistiquesBeer(std::span<const double> c, std::span<const double> a);

// A concentration read on the free-intercept line from one absorbance, and the half-width of its
// 95 % interval, t × s(c0) with one reading; not-a-number when the line is not valid or flat.
struct TConcentrationLue {
    double c = 0;
    double demiLargeur = 0;
};
TConcentrationLue ConcentrationLue(const TStatistiquesBeer& stats, double a0);

// The words shown for the statistics, one line each, numbers in the short display text; a
// degenerate calibration gives its word instead of numbers. `absDeterminees` are the absorbances
// of the determinations, listed with their concentrations and intervals.
QString TexteStatistiques(const TStatistiquesBeer& stats, std::span<const double> absDeterminees);
// The verdict of the intercept test in words.
QString VerdictOrdonnee(const TStatistiquesBeer& stats);
