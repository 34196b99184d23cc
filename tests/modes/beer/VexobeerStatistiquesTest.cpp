// The statistics of a calibration, without a window.
#include "modes/beer/VexobeerStatistiques.h"

#include "link/VexomainCommandes.h"
#include "util/Talutil.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Miller & Miller, "Statistics and Chemometrics for Analytical Chemistry", the fluorescence
// calibration of their examples 5.3.1, 5.6.1 and 5.7.1: concentrations in pg/mL, intensities.
const std::vector<double> MillerC{0, 2, 4, 6, 8, 10, 12};
const std::vector<double> MillerI{2.1, 5.0, 9.0, 12.6, 17.3, 21.0, 24.7};

// The book's figures to one unit of their last printed digit (the book carries rounded
// intermediate results: its s(y/x) 0.4329 and s(a) 0.2950 are one unit off), then the same in
// double precision computed independently (centred sums, Python floats).
void CommeLeLivre(double obtenu, double livre, double unite, double exact) {
    EXPECT_NEAR(obtenu, livre, unite) << "livre " << livre;
    EXPECT_NEAR(obtenu, exact, std::fabs(exact) * 1e-9) << "exact " << exact;
}

} // namespace

TEST(VexobeerStatistiques, LExempleDeMillerEtMiller) {
    const TStatistiquesBeer s = StatistiquesBeer(MillerC, MillerI);
    ASSERT_TRUE(s.libre.valide());
    CommeLeLivre(s.libre.pente, 1.93, 0.01, 1.930357142857143);
    CommeLeLivre(s.libre.ordonnee, 1.52, 0.01, 1.5178571428571406);
    CommeLeLivre(s.libre.sYX, 0.4329, 0.0001, 0.43284771324005317);
    CommeLeLivre(s.libre.ePente, 0.0409, 0.0001, 0.04090026445700645);
    CommeLeLivre(s.libre.eOrdonnee, 0.2950, 0.0001, 0.2949360013595481);
    EXPECT_NEAR(s.tCritique, 2.570581835636315, 1e-12);
    CommeLeLivre(s.ld, 0.67, 0.01, 0.6726957985599346);
    CommeLeLivre(s.lq, 2.24, 0.01, 2.242319328533115);
    // The intercept 1.52 ± 0.29 is significantly different from 0.
    EXPECT_FALSE(s.ordonneeNulle);

    // The book prints s(x0) for one reading; the interval is t = 2.57 times it.
    struct Cas {
        double i0, c, cExact, sX0, demiLargeurExacte;
    };
    const Cas cas[] = {
        {2.9, 0.72, 0.7160037002775218, 0.26, 0.6800982477725599},
        {13.5, 6.21, 6.207215541165588, 0.24, 0.6163078501319941},
        {23.0, 11.13, 11.128584643848288, 0.26, 0.6765598117594275},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.i0);
        const TConcentrationLue lue = ConcentrationLue(s, k.i0);
        CommeLeLivre(lue.c, k.c, 0.01, k.cExact);
        CommeLeLivre(lue.demiLargeur, k.sX0 * s.tCritique, 0.01 * s.tCritique, k.demiLargeurExacte);
    }
    const std::vector<double> lues{2.9};
    EXPECT_EQ(TexteStatistiques(s, lues),
              QStringLiteral("Droite A = a + b·c (7 points), ± erreur type :\n"
                             "b = 1,93 ± 0,0409\n"
                             "a = 1,52 ± 0,295\n"
                             "t = 5,15 (t critique 2,57)\n"
                             "l'ordonnée à l'origine est significativement différente de 0 (95 %) "
                             ": la droite ne passe pas par l'origine\n"
                             "s(y/x) = 0,433\n"
                             "R² = 0,99776\n"
                             "LD = 3 s(y/x)/b = 0,673\n"
                             "LQ = 10 s(y/x)/b = 2,24\n"
                             "A = 2,9 : c = 0,716 ± 0,68 (95 %)"));
}

// Five standards of a dye at 520 nm; the lowest one, far below the others, read high (a smudged
// cell): the line it drags no longer goes through the origin. The same series read well passes.
TEST(VexobeerStatistiques, UnEtalonAberrantFaitEchouerLeTestDeLOrdonnee) {
    const std::vector<double> c{0.01, 0.04, 0.05, 0.06, 0.07};
    const std::vector<double> bon{0.121, 0.479, 0.601, 0.719, 0.842};
    std::vector<double> aberrant = bon;
    aberrant[0] = 0.171;

    const TStatistiquesBeer sBon = StatistiquesBeer(c, bon);
    EXPECT_TRUE(sBon.ordonneeNulle);
    EXPECT_LT(sBon.tOrdonnee, sBon.tCritique);
    EXPECT_EQ(VerdictOrdonnee(sBon),
              QStringLiteral("l'ordonnée à l'origine n'est pas significativement différente de 0 "
                             "(95 %) : la droite peut passer par l'origine"));

    const TStatistiquesBeer sAberrant = StatistiquesBeer(c, aberrant);
    EXPECT_FALSE(sAberrant.ordonneeNulle);
    EXPECT_GT(sAberrant.tOrdonnee, sAberrant.tCritique);
    EXPECT_NEAR(sAberrant.tCritique, 3.182446305283708, 1e-12);
    EXPECT_TRUE(VerdictOrdonnee(sAberrant).contains(QStringLiteral("ne passe pas par l'origine")));
}

TEST(VexobeerStatistiques, UneCalibrationDegenereeDonneUnMotJamaisNan) {
    struct Cas {
        const char* nom;
        std::vector<double> c, a;
        const char* mot;
    };
    const Cas cas[] = {
        {"deux étalons", {0.01, 0.02}, {0.12, 0.24}, "Droite A = a + b·c : trop peu de points"},
        {"concentrations égales",
         {0.02, 0.02, 0.02},
         {0.24, 0.25, 0.23},
         "Droite A = a + b·c : concentrations toutes égales"},
    };
    const std::vector<double> lues{0.3};
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        const TStatistiquesBeer s = StatistiquesBeer(k.c, k.a);
        EXPECT_EQ(TexteStatistiques(s, lues), QString::fromUtf8(k.mot));
    }
    // A flat calibration: no limits and no concentration, in words.
    const std::vector<double> c{0.01, 0.02, 0.03}, a{0.2, 0.2, 0.2};
    const QString texte = TexteStatistiques(StatistiquesBeer(c, a), lues);
    EXPECT_TRUE(texte.contains(QStringLiteral("LD = 3 s(y/x)/b = pente nulle")));
    EXPECT_TRUE(texte.contains(QStringLiteral("A = 0,3 : pente nulle")));
    EXPECT_TRUE(texte.contains(QStringLiteral("R² = sans objet")));
    EXPECT_FALSE(texte.contains(QStringLiteral("nan"), Qt::CaseInsensitive));
}

// Standards typed 0,01 / 0,02 / 0,03 read 0,15 / 0,25 / 0,35 over a zero of 0,05: on A = 10 c
// exactly. No figure is made of the arithmetic's rounding: s(y/x), the standard errors, the
// intercept and the limits are 0, and the verdict is that of points exactly aligned.
TEST(VexobeerStatistiques, DesEtalonsExactementAlignesNeDonnentAucunBruitDArrondi) {
    std::vector<double> c, a;
    for (const char* tape : {"0,01", "0,02", "0,03"})
        c.push_back(TextToReal(tape));
    for (const double lu : {0.15, 0.25, 0.35})
        a.push_back(AbsorbanceLue(lu, 0.05, true));
    const TStatistiquesBeer s = StatistiquesBeer(c, a);
    ASSERT_TRUE(s.libre.valide());
    EXPECT_EQ(s.libre.sYX, 0);
    EXPECT_EQ(s.libre.ePente, 0);
    EXPECT_EQ(s.libre.ordonnee, 0);
    EXPECT_EQ(s.libre.eOrdonnee, 0);
    EXPECT_EQ(s.libre.r2, 1);
    EXPECT_NEAR(s.libre.pente, 10, 1e-12);
    EXPECT_TRUE(std::isnan(s.tOrdonnee));
    EXPECT_TRUE(s.ordonneeNulle);
    EXPECT_EQ(VerdictOrdonnee(s), QStringLiteral("points exactement alignés par l'origine"));
    const std::vector<double> lues{0.25};
    EXPECT_EQ(TexteStatistiques(s, lues), QStringLiteral("Droite A = a + b·c (3 points), ± erreur "
                                                         "type :\n"
                                                         "b = 10 ± 0\n"
                                                         "a = 0 ± 0\n"
                                                         "points exactement alignés par l'origine\n"
                                                         "s(y/x) = 0\n"
                                                         "R² = 1,00000\n"
                                                         "LD = 3 s(y/x)/b = 0\n"
                                                         "LQ = 10 s(y/x)/b = 0\n"
                                                         "A = 0,25 : c = 0,025 ± 0 (95 %)"));
}

// The same line off the origin, A = 0,05 + 10 c: exactly aligned, not through the origin.
TEST(VexobeerStatistiques, DesEtalonsAlignesHorsDeLOrigineLeDisent) {
    const std::vector<double> c{0.01, 0.02, 0.03}, a{0.15, 0.25, 0.35};
    const TStatistiquesBeer s = StatistiquesBeer(c, a);
    EXPECT_EQ(s.libre.sYX, 0);
    EXPECT_NEAR(s.libre.ordonnee, 0.05, 1e-12);
    EXPECT_EQ(VerdictOrdonnee(s), QStringLiteral("points exactement alignés hors de l'origine"));
}
