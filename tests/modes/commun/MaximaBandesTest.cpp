// The band maxima of spectra, without a window.
#include "modes/commun/MaximaBandes.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

constexpr double Nan = std::numeric_limits<double>::quiet_NaN();

// The virtual instrument's coloured sample against its solvent: the ultraviolet edge
// 0.6 exp(-(λ - 334)/25) and three Gaussian bands (centre, height, width) 410/0.40/20,
// 520/0.90/30 and 640/0.30/50 nm. Their sum peaks at 409, 521 and 640 nm.
double Colore(double lambda) {
    double a = 0.6 * std::exp(-std::max(0.0, lambda - 334) / 25);
    for (const auto& [centre, hauteur, largeur] :
         {std::tuple{410.0, 0.40, 20.0}, {520.0, 0.90, 30.0}, {640.0, 0.30, 50.0}}) {
        const double u = (lambda - centre) / largeur;
        a += hauteur * std::exp(-0.5 * u * u);
    }
    return a;
}

struct Spectre {
    std::vector<double> lambda, a;
};

// 380..660 nm at 1 nm, with an alternating ripple of ± `ondulation`.
Spectre SpectreColore(double ondulation) {
    Spectre s;
    for (int l = 380; l <= 660; ++l) {
        s.lambda.push_back(l);
        s.a.push_back(Colore(l) + (l % 2 ? ondulation : -ondulation));
    }
    return s;
}

std::vector<double> Longueurs(const std::vector<TMaximum>& maxima) {
    std::vector<double> l;
    for (const TMaximum& m : maxima)
        l.push_back(m.lambda);
    return l;
}

} // namespace

TEST(MaximaBandes, LesTroisBandesDuSpectroVirtuel) {
    const Spectre s = SpectreColore(0);
    const std::vector<TMaximum> maxima = MaximaLocaux(s.lambda, s.a, SeuilMaximaDefaut, 3);
    EXPECT_EQ(Longueurs(maxima), (std::vector<double>{409, 521, 640}));
    ASSERT_EQ(maxima.size(), 3u);
    EXPECT_NEAR(maxima[1].absorbance, 0.9175037, 1e-6);
    EXPECT_EQ(maxima[2].courbe, 3);
}

TEST(MaximaBandes, LeSeuilEcarteLeBruitEtLesBandesFaibles) {
    struct Cas {
        double ondulation, seuil;
        std::vector<double> attendus;
    };
    const Cas cas[] = {
        // Noise of a few thousandths makes a maximum every other nanometre, none prominent.
        {0.002, SeuilMaximaDefaut, {409, 521, 640}},
        // The 640 nm band rises 0.061 above the valley at 594 nm, the 410 one 0.31 above 451 and
        // the 521 one 0.68 above 594.
        {0, 0.07, {409, 521}},
        {0, 0.7, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(testing::Message() << c.ondulation << " " << c.seuil);
        const Spectre s = SpectreColore(c.ondulation);
        const std::vector<double> l = Longueurs(MaximaLocaux(s.lambda, s.a, c.seuil, 1));
        ASSERT_EQ(l.size(), c.attendus.size());
        for (size_t i = 0; i < l.size(); ++i)
            EXPECT_NEAR(l[i], c.attendus[i], c.ondulation > 0 ? 2 : 0);
    }
}

TEST(MaximaBandes, SommetPlatPointsNonMesuresEtBords) {
    // A flat top counts once at its middle point, an unmeasured one bridged; a curve rising to its
    // end has no maximum there. Two equal points: the later one.
    const std::vector<double> lambda{500, 501, 502, 503, 504, 505, 506, 507};
    const std::vector<double> a{0.1, 0.5, 0.5, Nan, 0.5, 0.2, 0.3, 0.9};
    const std::vector<TMaximum> maxima = MaximaLocaux(lambda, a, 0.1, 1);
    EXPECT_EQ(Longueurs(maxima), (std::vector<double>{502}));
    const std::vector<double> deux{0.1, 0.5, 0.5, 0.1};
    EXPECT_EQ(Longueurs(MaximaLocaux(std::span(lambda).first(4), deux, 0.1, 1)),
              (std::vector<double>{502}));
}

TEST(MaximaBandes, ChaqueCourbeDuGrapheAvecSesCasesVides) {
    Tgraphe graphe;
    graphe.NbreCourbe = 2;
    for (int l = 380; l <= 660; l += 5) {
        graphe.valeurX[l] = l;
        graphe.valeurY[1][l] = Colore(l);
        graphe.valeurY[2][l] = 0.5 * Colore(l + 20);
    }
    const std::vector<TMaximum> maxima = MaximaBandes(graphe, SeuilMaximaDefaut);
    ASSERT_EQ(maxima.size(), 5u);
    EXPECT_EQ(maxima[0].courbe, 1);
    EXPECT_EQ(maxima[0].lambda, 410);
    EXPECT_EQ(maxima[1].lambda, 520);
    EXPECT_EQ(maxima[3].courbe, 2);
    EXPECT_EQ(maxima[3].lambda, 500);
    EXPECT_EQ(MaximumLePlusProche(maxima, 470)->lambda, 500);
    EXPECT_EQ(MaximumLePlusProche({}, 470), nullptr);
}
