#pragma once

#include <QString>
#include <span>

// Straight lines fitted by least squares, with the statistics a student reads off a calibration or
// a rate plot. Plain functions over the points, no window behind them.

// A figure of a fit below this fraction of its data's scale (the largest |y|) is the arithmetic's
// rounding, not a measurement, and is 0: readings carry five significant digits at most and
// doubles about sixteen, so that a real deviation stays many decades above it, and the rounding
// of sums over a thousand points many decades below.
constexpr double SeuilArrondi = 1e-12;

// `valeur`, or 0 when its magnitude is at rounding level for data whose largest |y| is `echelle`.
double SansBruit(double valeur, double echelle);

// Whether a line could be fitted. The degenerate cases leave every number not-a-number; whoever
// shows a line gives the user the word of its state instead.
enum TEtatDroite { edValide, edTropPeuDePoints, edAbscissesEgales };

struct TDroite {
    TEtatDroite etat = edTropPeuDePoints;
    int n = 0;             // points fitted
    double pente = 0;      // slope
    double ordonnee = 0;   // intercept; 0 for a line through the origin
    double ePente = 0;     // standard error of the slope
    double eOrdonnee = 0;  // standard error of the intercept; 0 through the origin
    double sYX = 0;        // residual standard deviation s(y/x), n - 2 (or n - 1) freedoms
    double r2 = 0;         // coefficient of determination (uncentred through the origin)
    double moyenneX = 0;   // mean of x
    double moyenneY = 0;   // mean of y
    double sxx = 0;        // sum of (x - mean x)^2, or of x^2 through the origin
    int degresLiberte = 0; // n - 2, or n - 1 through the origin
    bool valide() const { return etat == edValide; }
};

// y = a + b x over the points: needs 3 points (one freedom left for s(y/x)) and two different x.
// At rounding level (SeuilArrondi) the residuals, the intercept and the slope's rise over the
// points are 0: points exactly on a line give s(y/x) = 0 and R² = 1, and exactly flat ones a
// slope of 0.
TDroite AjusteDroite(std::span<const double> x, std::span<const double> y);

// y = b x through the origin: needs 2 points and one x that is not 0. R² is the uncentred one
// (1 - residual sum of squares / sum of y²), as is usual for a line forced through the origin.
// The same rounding level applies.
TDroite AjusteDroiteOrigine(std::span<const double> x, std::span<const double> y);

// The value of the line at x.
double ValeurDroite(const TDroite& d, double x);

// The x read back from a mean response y0 of m readings, and its standard deviation
// s(y/x)/b · sqrt(1/m + 1/n + (y0 - mean y)² / (b² Sxx)) (free-intercept line; through the origin
// the term 1/n drops out and the mean is 0). Not-a-number when the line is not valid or flat.
double AbscisseLue(const TDroite& d, double y0);
double EcartTypeAbscisseLue(const TDroite& d, double y0, int m);

// The word in place of a number that has no meaning for a fit (the R² of a flat line, the
// half-life of a curve that does not decrease).
QString MotSansObjet();
// R² as the user reads it: five decimals in the user's locale (lines differ in the fourth and
// fifth), or the word above.
QString TexteR2(double r2);
