#include "util/MoindresCarres.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
constexpr int DecimalesR2 = 5;

// The sums are carried in long double: the centred two-pass sums then keep the certified
// reference datasets to their last digits.
long double Moyenne(std::span<const double> v) {
    long double s = 0;
    for (double e : v)
        s += e;
    return v.empty() ? 0 : s / static_cast<long double>(v.size());
}

// The largest |y|: the scale a figure of the fit is at rounding level against.
long double Echelle(std::span<const double> y) {
    long double m = 0;
    for (double e : y)
        m = std::max(m, std::fabs(static_cast<long double>(e)));
    return m;
}

long double SansBruitL(long double valeur, long double echelle) {
    return std::fabs(valeur) <= SeuilArrondi * echelle ? 0 : valeur;
}

// The slope, or 0 when what it adds over the points' x (its rise over their spread) is rounding.
long double PenteSansBruit(long double b, long double sxx, int n, long double echelle) {
    return SansBruitL(b * std::sqrt(sxx / n), echelle) == 0 ? 0 : b;
}

TDroite Degeneree(TEtatDroite etat, int n) {
    TDroite d;
    d.etat = etat;
    d.n = n;
    // NaN carries through later arithmetic, so a missing fit cannot pass for a number.
    d.pente = d.ordonnee = d.ePente = d.eOrdonnee = d.sYX = d.r2 = Nan;
    return d;
}

// The line a + b x once its sums are known: residuals, s(y/x), the slope's standard error and
// R² over `ddl` freedoms; `syy` is the sum of squares R² compares the residuals with.
TDroite Complete(std::span<const double> x, std::span<const double> y, long double a, long double b,
                 long double sxx, long double syy, int ddl) {
    const long double echelle = Echelle(y);
    long double rss = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        const long double r = y[i] - a - b * x[i];
        rss += r * r;
    }
    const int n = static_cast<int>(x.size());
    // Residuals and a spread of y at rounding level are none: the points lie exactly on the line,
    // or are exactly equal.
    if (SansBruitL(std::sqrt(rss / n), echelle) == 0)
        rss = 0;
    if (SansBruitL(std::sqrt(syy / n), echelle) == 0)
        syy = 0;
    const long double s2 = rss / ddl;
    TDroite d;
    d.etat = edValide;
    d.n = n;
    d.degresLiberte = ddl;
    d.pente = static_cast<double>(b);
    d.ordonnee = static_cast<double>(a);
    d.ePente = static_cast<double>(std::sqrt(s2 / sxx));
    d.sYX = static_cast<double>(std::sqrt(s2));
    d.r2 = syy > 0 ? static_cast<double>(1 - rss / syy) : Nan;
    d.sxx = static_cast<double>(sxx);
    return d;
}

} // namespace

TDroite AjusteDroite(std::span<const double> x, std::span<const double> y) {
    const int n = static_cast<int>(x.size());
    if (n < 3 || y.size() != x.size())
        return Degeneree(edTropPeuDePoints, n);
    const long double mx = Moyenne(x);
    const long double my = Moyenne(y);
    long double sxx = 0, sxy = 0, syy = 0;
    for (int i = 0; i < n; ++i) {
        const long double dx = x[i] - mx;
        const long double dy = y[i] - my;
        sxx += dx * dx;
        sxy += dx * dy;
        syy += dy * dy;
    }
    if (sxx == 0)
        return Degeneree(edAbscissesEgales, n);
    const long double echelle = Echelle(y);
    const long double b = PenteSansBruit(sxy / sxx, sxx, n, echelle);
    const long double a = SansBruitL(my - b * mx, echelle);
    TDroite d = Complete(x, y, a, b, sxx, syy, n - 2);
    d.eOrdonnee = static_cast<double>(d.sYX * std::sqrt(1.0L / n + mx * mx / sxx));
    d.moyenneX = static_cast<double>(mx);
    d.moyenneY = static_cast<double>(my);
    return d;
}

TDroite AjusteDroiteOrigine(std::span<const double> x, std::span<const double> y) {
    const int n = static_cast<int>(x.size());
    if (n < 2 || y.size() != x.size())
        return Degeneree(edTropPeuDePoints, n);
    long double sxx = 0, sxy = 0, syy = 0;
    for (int i = 0; i < n; ++i) {
        sxx += static_cast<long double>(x[i]) * x[i];
        sxy += static_cast<long double>(x[i]) * y[i];
        syy += static_cast<long double>(y[i]) * y[i];
    }
    if (sxx == 0)
        return Degeneree(edAbscissesEgales, n);
    return Complete(x, y, 0, PenteSansBruit(sxy / sxx, sxx, n, Echelle(y)), sxx, syy, n - 1);
}

double SansBruit(double valeur, double echelle) {
    return static_cast<double>(SansBruitL(valeur, echelle));
}

double ValeurDroite(const TDroite& d, double x) {
    return d.ordonnee + d.pente * x;
}

double AbscisseLue(const TDroite& d, double y0) {
    if (!d.valide() || d.pente == 0)
        return Nan;
    return (y0 - d.ordonnee) / d.pente;
}

double EcartTypeAbscisseLue(const TDroite& d, double y0, int m) {
    if (!d.valide() || d.pente == 0 || m < 1)
        return Nan;
    // The 1/n term belongs to the free intercept: n = 5 with 3 freedoms gives 0.2, while a line
    // through the origin has 4 and gives 0.
    const double parPoint = d.degresLiberte == d.n - 2 ? 1.0 / d.n : 0.0;
    const double ecart = y0 - d.moyenneY;
    return d.sYX / std::fabs(d.pente) *
           std::sqrt(1.0 / m + parPoint + ecart * ecart / (d.pente * d.pente * d.sxx));
}

QString MotSansObjet() {
    return QStringLiteral("sans objet");
}

QString TexteR2(double r2) {
    return std::isfinite(r2) ? QLocale().toString(r2, 'f', DecimalesR2) : MotSansObjet();
}
