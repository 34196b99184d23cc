#include "modes/cinetique/VexocinetAnalyse.h"

#include "util/Talutil.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double Nan = std::numeric_limits<double>::quiet_NaN();

// The quantity each order draws as a line against t; not-a-number when the point cannot enter.
double Linearise(TOrdre ordre, double a, double aInfini) {
    switch (ordre) {
    case Ordre0:
        return a;
    case Ordre1:
        return a - aInfini > 0 ? std::log(a - aInfini) : Nan;
    case Ordre2:
        return a > 0 ? 1 / a : Nan;
    }
    return Nan;
}

// The time at which the fitted curve has lost half of its initial value.
double DemiVie(const TAjustementCinetique& f) {
    // Written as !(k > 0) so that a not-a-number k is turned away along with zero and negative
    // ones.
    if (!f.valide() || !(f.k > 0))
        return Nan;
    switch (f.ordre) {
    case Ordre0:
        // The intercept is A at t = 0, not at the start of the interval: intercept 1 and k = 0.01
        // give 1 / 0.02 = 50 s.
        return f.droite.ordonnee > 0 ? f.droite.ordonnee / (2 * f.k) : Nan;
    case Ordre1:
        // Here it is A - aInfini that halves, whatever its initial value: k = 0.01 gives about
        // 69.3 s.
        return std::log(2.0) / f.k;
    case Ordre2:
        // The intercept is 1/A at t = 0, so intercept 2 (A = 0.5) and k = 0.1 give 20 s, when 1/A
        // reaches 4.
        return f.droite.ordonnee > 0 ? f.droite.ordonnee / f.k : Nan;
    }
    return Nan;
}

TAjustementCinetique Ajuste(TOrdre ordre, const std::vector<double>& t,
                            const std::vector<double>& a, double aInfini) {
    TAjustementCinetique f;
    f.ordre = ordre;
    std::vector<double> x, y, aGarde;
    for (size_t i = 0; i < t.size(); ++i) {
        const double v = Linearise(ordre, a[i], aInfini);
        if (std::isnan(v)) {
            ++f.ecartes;
            continue;
        }
        x.push_back(t[i]);
        y.push_back(v);
        aGarde.push_back(a[i]);
    }
    f.droite = AjusteDroite(x, y);
    if (!f.valide()) {
        f.k = f.eK = f.demiVie = f.ecartTypeA = Nan;
        return f;
    }
    f.k = ordre == Ordre2 ? f.droite.pente : -f.droite.pente;
    f.eK = f.droite.ePente;
    f.demiVie = DemiVie(f);
    double somme = 0;
    double echelle = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        const double r = aGarde[i] - AbsorbanceAjustee(f, x[i], aInfini);
        somme += r * r;
        echelle = std::max(echelle, std::fabs(aGarde[i]));
    }
    // Absorbances exactly on the fitted curve leave only the rounding of exp and 1/y: none.
    f.ecartTypeA = SansBruit(std::sqrt(somme / f.droite.degresLiberte), echelle);
    return f;
}

} // namespace

TAnalyseCinetique AnalyseCinetique(std::span<const double> t, std::span<const double> a,
                                   double debut, double fin, double aInfini) {
    std::vector<double> tGarde, aGarde;
    for (size_t i = 0; i < t.size() && i < a.size(); ++i)
        if (t[i] >= debut && t[i] <= fin && std::isfinite(t[i]) && std::isfinite(a[i])) {
            // Both bounds are included, and the two vectors grow together, which Ajuste relies on
            // when it indexes them with one counter.
            tGarde.push_back(t[i]);
            aGarde.push_back(a[i]);
        }
    TAnalyseCinetique analyse;
    analyse.aInfini = aInfini;
    for (int o = 0; o < NbreOrdres; ++o) {
        analyse.ordres[o] = Ajuste(TOrdre(o), tGarde, aGarde, aInfini);
        const TAjustementCinetique& f = analyse.ordres[o];
        if (f.valide() && std::isfinite(f.ecartTypeA) &&
            (analyse.meilleur < 0 || f.ecartTypeA < analyse.ordres[analyse.meilleur].ecartTypeA))
            analyse.meilleur = o;
    }
    return analyse;
}

double AbsorbanceAjustee(const TAjustementCinetique& f, double t, double aInfini) {
    // Undoes Linearise: the line gives the transformed quantity, and each case applies the inverse
    // function.
    const double y = ValeurDroite(f.droite, t);
    switch (f.ordre) {
    case Ordre0:
        return y;
    case Ordre1:
        return aInfini + std::exp(y);
    case Ordre2:
        return y != 0 ? 1 / y : Nan;
    }
    return Nan;
}

QString NomOrdre(TOrdre ordre) {
    return QStringLiteral("ordre %1").arg(int(ordre));
}

QString MotEchec(const TAjustementCinetique& f) {
    switch (f.droite.etat) {
    case edValide:
        return {};
    case edTropPeuDePoints:
        return QStringLiteral("trop peu de points");
    case edAbscissesEgales:
        return QStringLiteral("temps tous égaux");
    }
    return {};
}

QString MotEcartes(const TAnalyseCinetique& analyse) {
    QStringList mots;
    for (const TAjustementCinetique& f : analyse.ordres)
        if (f.ecartes > 0)
            mots << QStringLiteral("%1 : %2 point(s) non positif(s) écarté(s)")
                        .arg(NomOrdre(f.ordre))
                        .arg(f.ecartes);
    return mots.join(QStringLiteral("\n"));
}
