/*
 * Fits a line with a free intercept to the standards and words the results. StatistiquesBeer
 * filters the pairs, fits them and derives the intercept test and both limits; the other functions
 * read that structure, so it must be computed first. Not-a-number marks a quantity that cannot be
 * computed, and the text functions test for it to choose a sentence instead of a number. This line
 * is separate from the one PenteBeer forces through the origin.
 */
#include "modes/beer/VexobeerStatistiques.h"

#include "util/Student.h"
#include "util/Talutil.h"

#include <QStringList>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double Nan = std::numeric_limits<double>::quiet_NaN();

// For a factor of 3, sYX = 0.002 and a slope of 20, the limit is 3 x 0.002 / 20 = 0.0003. A null
// or negative slope gives not-a-number, since no positive concentration would correspond.
double Limite(double facteur, const TDroite& d) {
    return d.valide() && d.pente > 0 ? facteur * d.sYX / d.pente : Nan;
}

// A limit in words: its value, or why there is none.
QString TexteLimite(double limite, const TDroite& d) {
    // Limite fails on a valid fit when the slope is not positive, so the sign of the slope is
    // enough to name the reason.
    if (std::isfinite(limite))
        return RealToText3(limite);
    return d.pente == 0 ? QStringLiteral("pente nulle") : QStringLiteral("pente négative");
}

QString MotEchec(const TDroite& d) {
    return d.etat == edAbscissesEgales ? QStringLiteral("concentrations toutes égales")
                                       : QStringLiteral("trop peu de points");
}

} // namespace

TStatistiquesBeer StatistiquesBeer(std::span<const double> c, std::span<const double> a) {
    std::vector<double> x, y;
    // A pair is kept or dropped whole, so x and y stay aligned; the loop ends with the shorter
    // span.
    for (size_t i = 0; i < c.size() && i < a.size(); ++i)
        if (std::isfinite(c[i]) && std::isfinite(a[i])) {
            x.push_back(c[i]);
            y.push_back(a[i]);
        }
    TStatistiquesBeer s;
    s.libre = AjusteDroite(x, y);
    const TDroite& d = s.libre;
    if (!d.valide()) {
        s.tOrdonnee = s.tCritique = s.ld = s.lq = Nan;
        return s;
    }
    // Two-sided test: a confidence of 0.95 leaves 0.025 in each tail, hence the quantile at 0.975.
    s.tCritique = QuantileStudent(1 - (1 - NiveauConfiance) / 2, d.degresLiberte);
    // An intercept of 0.004 with a standard error of 0.002 gives t = 2. Exactly aligned points
    // have no error to divide by, so t is not-a-number.
    s.tOrdonnee = d.eOrdonnee > 0 ? std::fabs(d.ordonnee) / d.eOrdonnee : Nan;
    // Without a t value the intercept is compared with 0 exactly; otherwise it passes as null
    // while t does not exceed the critical value.
    s.ordonneeNulle = std::isnan(s.tOrdonnee) ? d.ordonnee == 0 : s.tOrdonnee <= s.tCritique;
    s.ld = Limite(FacteurLD, d);
    s.lq = Limite(FacteurLQ, d);
    return s;
}

// The half-width is the critical t times the standard deviation of the concentration read. After a
// failed fit tCritique is not-a-number, and so is the half-width.
TConcentrationLue ConcentrationLue(const TStatistiquesBeer& stats, double a0) {
    return {AbscisseLue(stats.libre, a0),
            stats.tCritique * EcartTypeAbscisseLue(stats.libre, a0, 1)};
}

QString VerdictOrdonnee(const TStatistiquesBeer& stats) {
    if (!stats.libre.valide())
        return MotEchec(stats.libre);
    // Here not-a-number means a perfect fit, because failed fits have already returned above.
    if (std::isnan(stats.tOrdonnee))
        return stats.ordonneeNulle ? QStringLiteral("points exactement alignés par l'origine")
                                   : QStringLiteral("points exactement alignés hors de l'origine");
    return stats.ordonneeNulle
               ? QStringLiteral("l'ordonnée à l'origine n'est pas significativement différente de "
                                "0 (95 %) : la droite peut passer par l'origine")
               : QStringLiteral("l'ordonnée à l'origine est significativement différente de 0 "
                                "(95 %) : la droite ne passe pas par l'origine");
}

QString TexteStatistiques(const TStatistiquesBeer& stats, std::span<const double> absDeterminees) {
    const TDroite& d = stats.libre;
    if (!d.valide())
        return QStringLiteral("Droite A = a + b·c : ") + MotEchec(d);
    QStringList lignes;
    lignes << QStringLiteral("Droite A = a + b·c (%1 points), ± erreur type :").arg(d.n)
           << QStringLiteral("b = %1 ± %2").arg(RealToText3(d.pente), RealToText3(d.ePente))
           << QStringLiteral("a = %1 ± %2").arg(RealToText3(d.ordonnee), RealToText3(d.eOrdonnee));
    // A perfect fit has no t to show; the verdict below covers that case.
    if (std::isfinite(stats.tOrdonnee))
        lignes << QStringLiteral("t = %1 (t critique %2)")
                      .arg(RealToText3(stats.tOrdonnee), RealToText3(stats.tCritique));
    lignes << VerdictOrdonnee(stats) << QStringLiteral("s(y/x) = %1").arg(RealToText3(d.sYX))
           << QStringLiteral("R² = %1").arg(TexteR2(d.r2))
           << QStringLiteral("LD = 3 s(y/x)/b = %1").arg(TexteLimite(stats.ld, d))
           << QStringLiteral("LQ = 10 s(y/x)/b = %1").arg(TexteLimite(stats.lq, d));
    // One line per determination. When the concentration or its half-width is not finite, the line
    // gives the reason drawn from the slope instead.
    for (const double a0 : absDeterminees) {
        const TConcentrationLue lue = ConcentrationLue(stats, a0);
        lignes << (std::isfinite(lue.c) && std::isfinite(lue.demiLargeur)
                       ? QStringLiteral("A = %1 : c = %2 ± %3 (95 %)")
                             .arg(RealToText3(a0), RealToText3(lue.c), RealToText3(lue.demiLargeur))
                       : QStringLiteral("A = %1 : %2").arg(RealToText3(a0), TexteLimite(Nan, d)));
    }
    return lignes.join(QLatin1Char('\n'));
}
