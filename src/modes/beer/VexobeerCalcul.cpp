/*
 * Plain arithmetic on the caller's arrays and texts, with no state kept between calls. PenteBeer
 * and RetirePointsNuls use different thresholds, so an absorbance of 0.0005 stays on the plot but
 * does not count in the slope. LitValeurClavier turns a failed conversion into an empty optional,
 * which LitMaxiClavier and LitMaxiReglage replace with their fallback.
 */
#include "modes/beer/VexobeerCalcul.h"

#include "util/Talutil.h"

#include <cmath>

namespace {

// FloatToStr of the original program, which wrote the settings file.
constexpr int PrecisionReglage = 15;

bool EntreDansAjustement(double x, double a) {
    return x > XMiniAjustement && a > AbsMiniAjustement;
}

bool PointNul(double a) {
    // Negated on purpose: comparisons with a not-a-number value are false, so such a reading
    // counts as null too.
    return !(a >= AbsMiniPoint);
}

} // namespace

double PenteBeer(const double* x, const double* a, int n) {
    double sx = 0;
    double sa = 0;
    int m = 0;
    for (int i = 0; i < n; ++i)
        if (EntreDansAjustement(x[i], a[i])) {
            sx += x[i];
            sa += a[i];
            ++m;
        }
    // Each X summed is above XMiniAjustement, so sx cannot be 0 once m > 0.
    return m > 0 ? sa / sx : 0;
}

// From 16, n = 1 gives 32 because 16 < 17; 32 then holds up to n = 16, and n = 17 gives 48.
double MaxiApresPoint(double maxi, int n) {
    return maxi < n + PasNumeros ? maxi + PasNumeros : maxi;
}

double MaxiNumeros(int n) {
    double maxi = PasNumeros;
    for (int k = 1; k <= n; ++k)
        maxi = MaxiApresPoint(maxi, k);
    return maxi;
}

double MaxiAbsorbance(const double* a, int n) {
    double m = 0;
    for (int i = 0; i < n; ++i)
        if (a[i] > m)
            m = a[i];
    return m;
}

int RetirePointsNuls(double* x, double* a, int n, bool avecX) {
    int garde = 0;
    for (int i = 0; i < n; ++i) {
        if (PointNul(a[i]))
            continue;
        // garde never passes i, so compacting in place overwrites no value still to be read.
        a[garde] = a[i];
        if (avecX)
            x[garde] = x[i];
        ++garde;
    }
    return garde;
}

std::optional<double> LitValeurClavier(const QString& texte) {
    try {
        return TextToReal(texte);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

bool ValeurAConfirmer(double valeur, double maxi) {
    return valeur > maxi || valeur < 0;
}

QString TexteConfirmation(double valeur, double maxi) {
    return RealToText3(valeur) + QStringLiteral(" positive ; maxi=") + RealToText3(maxi) +
           QStringLiteral("\r\n    Vous confirmez ?");
}

double LitMaxiClavier(const QString& texte) {
    const double maxi = std::fabs(LitValeurClavier(texte).value_or(MaxiDefautClavier));
    return maxi > 0 ? maxi : MaxiDefautClavier;
}

bool NombreTropGrand(double valeur) {
    return !(std::fabs(valeur) <= GrandeurMaxiClavier);
}

double LitMaxiReglage(const QString& texte, double defaut) {
    const double maxi = LitValeurClavier(texte).value_or(defaut);
    return maxi > 0 && !NombreTropGrand(maxi) ? maxi : defaut;
}

QString TexteMaxi(double maxi) {
    return FormatGeneral(maxi, PrecisionReglage, 0);
}
