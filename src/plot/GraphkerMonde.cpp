#include "plot/Graphker.h"
#include "util/Talutil.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace {

// Graduation steps tried in turn, in units of the range's power of ten.
constexpr std::array<double, 6> Pas = {0.1, 0.2, 0.5, 1, 2, 5};
constexpr double IntervallesGrandAxe = 10;
constexpr double IntervallesPetitAxe = 5;
constexpr int ChiffresEtiquette = 3;

// 10^e by repeated multiplication, so that the steps are the exact decimal values users expect.
double PuissanceDix(int e) {
    double p = 1;
    for (int k = 0; k < std::abs(e); ++k)
        p *= 10;
    return e < 0 ? 1 / p : p;
}

} // namespace

Enombre::Enombre(const QString& message) : std::runtime_error(message.toStdString()) {}

void Tmonde::setDelta() {
    const double d = maxi - mini;
    if (!(d > 0) || !std::isfinite(d))
        throw std::domain_error("Échelle invalide : le maximum doit dépasser le minimum");
    const int e = static_cast<int>(std::floor(std::log10(d)));
    const double r = d * PuissanceDix(-e);
    const double t = grandAxe ? IntervallesGrandAxe : IntervallesPetitAxe;
    std::size_t k = 0;
    while (!(r / Pas[k] < t) && k < Pas.size() - 1)
        ++k;
    deltaAxe = Pas[k] * PuissanceDix(e);
    pointDebut = std::ceil(mini / deltaAxe) * deltaAxe;
}

void Tmonde::affecteEntier(double r, qint32& i) const {
    if (std::isnan(r))
        throw Enombre("Valeur non initialisée");
    // The default rounding mode rounds halves to the even integer.
    const double pixel = std::nearbyint(a * r + b);
    if (!(pixel >= std::numeric_limits<qint32>::min() &&
          pixel <= std::numeric_limits<qint32>::max()))
        throw Enombre("Valeur hors limites");
    i = static_cast<qint32>(pixel);
}

QString Tmonde::FormatAxe(double x) const {
    return FormatGeneral(x, ChiffresEtiquette, 0);
}
