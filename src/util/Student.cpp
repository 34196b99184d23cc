#include "util/Student.h"

#include <cmath>
#include <limits>

namespace {

constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
constexpr int IterationsFraction = 300;
constexpr double EpsilonFraction = 1e-16;
constexpr double PlusPetit = 1e-300;
constexpr int IterationsDichotomie = 200;

// Continued fraction of the incomplete beta function (modified Lentz), converging for
// x < (a + 1) / (a + b + 2).
double FractionBeta(double a, double b, double x) {
    double c = 1;
    double d = 1 - (a + b) * x / (a + 1);
    if (std::fabs(d) < PlusPetit)
        d = PlusPetit;
    d = 1 / d;
    double h = d;
    for (int m = 1; m <= IterationsFraction; ++m) {
        const int m2 = 2 * m;
        for (const double terme : {m * (b - m) * x / ((a + m2 - 1) * (a + m2)),
                                   -(a + m) * (a + b + m) * x / ((a + m2) * (a + m2 + 1))}) {
            d = 1 + terme * d;
            if (std::fabs(d) < PlusPetit)
                d = PlusPetit;
            c = 1 + terme / c;
            if (std::fabs(c) < PlusPetit)
                c = PlusPetit;
            d = 1 / d;
            h *= d * c;
            if (std::fabs(d * c - 1) < EpsilonFraction && terme < 0)
                return h;
        }
    }
    return h;
}

// The regularised incomplete beta function I_x(a, b).
double BetaIncomplete(double a, double b, double x) {
    if (x <= 0)
        return 0;
    if (x >= 1)
        return 1;
    const double facteur = std::exp(std::lgamma(a + b) - std::lgamma(a) - std::lgamma(b) +
                                    a * std::log(x) + b * std::log1p(-x));
    if (x < (a + 1) / (a + b + 2))
        return facteur * FractionBeta(a, b, x) / a;
    return 1 - facteur * FractionBeta(b, a, 1 - x) / b;
}

// P(T > |t|) for Student's law, computed directly so that a small tail keeps its digits.
double Queue(double t, int ddl) {
    const double nu = ddl;
    return 0.5 * BetaIncomplete(nu / 2, 0.5, nu / (nu + t * t));
}

} // namespace

double QuantileStudent(double p, int ddl) {
    if (!(p > 0 && p < 1) || ddl < 1)
        return Nan;
    if (p < 0.5)
        return -QuantileStudent(1 - p, ddl);
    const double q = 1 - p;
    double bas = 0;
    double haut = 1;
    while (Queue(haut, ddl) > q)
        haut *= 2;
    // Halving the bracket to the last bit: the distribution function is monotonic.
    for (int i = 0; i < IterationsDichotomie && haut - bas > 0; ++i) {
        const double milieu = bas + (haut - bas) / 2;
        if (milieu <= bas || milieu >= haut)
            break;
        (Queue(milieu, ddl) > q ? bas : haut) = milieu;
    }
    return bas + (haut - bas) / 2;
}
