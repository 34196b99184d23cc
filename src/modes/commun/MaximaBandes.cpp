/*
 * Finds the peaks of absorbance curves that stand out from their surroundings by at least a
 * threshold. MaximaBandes extracts the filled slots of each curve and passes them to MaximaLocaux,
 * which measures every peak against the troughs found by CreuxVers. MaximumLePlusProche then
 * searches such a list.
 */
#include "modes/commun/MaximaBandes.h"

#include <algorithm>
#include <cmath>

namespace {

// The lowest point between maximum i and the first point higher than it, walking by `pas`.
double CreuxVers(std::span<const double> a, int i, int pas) {
    double creux = a[i];
    for (int j = i + pas; j >= 0 && j < int(a.size()); j += pas) {
        // Only a strictly higher point stops the walk; a peak of equal height is crossed, and
        // without a higher one the walk runs to the end of the curve.
        if (a[j] > a[i])
            break;
        creux = std::min(creux, a[j]);
    }
    return creux;
}

} // namespace

std::vector<TMaximum> MaximaLocaux(std::span<const double> lambda, std::span<const double> a,
                                   double seuil, indiceCourbe courbe) {
    std::vector<double> x, y;
    // Dropping non-finite values makes the points on either side of a gap neighbours; x and y stay
    // paired.
    for (size_t i = 0; i < lambda.size() && i < a.size(); ++i)
        if (std::isfinite(a[i])) {
            x.push_back(lambda[i]);
            y.push_back(a[i]);
        }
    std::vector<TMaximum> maxima;
    const int n = int(y.size());
    for (int i = 1; i < n - 1; ++i) {
        // Requiring a rise means a flat top is examined only from its left edge.
        if (!(y[i] > y[i - 1]))
            continue;
        // A flat top (the instrument's resolution makes them) counts once, at its middle point,
        // when what follows it is lower.
        int fin = i;
        while (fin + 1 < n && y[fin + 1] == y[i])
            ++fin;
        if (fin + 1 >= n || !(y[fin + 1] < y[i]))
            continue;
        // The higher trough counts. In 0.1, 0.5, 0.3, 0.9, 0.2 the peak 0.5 has troughs 0.1 and
        // 0.3, so it stands out by 0.2.
        const double creux = std::max(CreuxVers(y, i, -1), CreuxVers(y, fin, +1));
        // The middle index rounds up for an even width: a top on 4 and 5 gives 5, a single point
        // gives itself.
        if (y[i] - creux >= seuil)
            maxima.push_back({x[(i + fin + 1) / 2], y[i], courbe});
    }
    return maxima;
}

std::vector<TMaximum> MaximaBandes(const Tgraphe& graphe, double seuil) {
    std::vector<TMaximum> maxima;
    for (indiceCourbe c = 1; c <= graphe.NbreCourbe; ++c) {
        std::vector<double> lambda, a;
        for (int i = 0; i < TailleVecteur; ++i)
            if (graphe.valeurX[i] != 0) {
                lambda.push_back(graphe.valeurX[i]);
                a.push_back(graphe.valeurY[c][i]);
            }
        const std::vector<TMaximum> courbe = MaximaLocaux(lambda, a, seuil, c);
        maxima.insert(maxima.end(), courbe.begin(), courbe.end());
    }
    return maxima;
}

// The result points into maxima, so it lasts only while that vector is unchanged; it is null for
// an empty list. On a tie the earlier entry wins: 510 between 500 and 520 gives 500.
const TMaximum* MaximumLePlusProche(const std::vector<TMaximum>& maxima, double lambda) {
    const TMaximum* proche = nullptr;
    for (const TMaximum& m : maxima)
        if (!proche || std::fabs(m.lambda - lambda) < std::fabs(proche->lambda - lambda))
            proche = &m;
    return proche;
}
