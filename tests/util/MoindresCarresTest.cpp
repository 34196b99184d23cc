// Least-squares lines against NIST's Statistical Reference Datasets for linear regression: Norris
// (free intercept), NoInt1 and NoInt2 (through the origin), data and certified values as NIST
// publishes them, met to at least 9 significant digits.
#include "util/MoindresCarres.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Relative agreement to 1e-10: ten significant digits, one more than the datasets ask for.
void ChiffresCertifies(double obtenu, double certifie) {
    // The tolerance follows the size of the certified value; fabs keeps it positive for a negative
    // one, such as the intercept of Norris.
    EXPECT_NEAR(obtenu, certifie, std::fabs(certifie) * 1e-10) << "certifié " << certifie;
}

// Norris: calibration of ozone monitors, 36 observations (y, x) in NIST's order.
const double NorrisYX[36][2] = {
    {0.1, 0.2},     {338.8, 337.4}, {118.1, 118.2}, {888.0, 884.6}, {9.2, 10.1},    {228.1, 226.5},
    {668.5, 666.3}, {998.5, 996.3}, {449.1, 448.6}, {778.9, 777.0}, {559.2, 558.2}, {0.3, 0.4},
    {0.1, 0.6},     {778.1, 775.5}, {668.8, 666.9}, {339.3, 338.0}, {448.9, 447.5}, {10.8, 11.6},
    {557.7, 556.0}, {228.3, 228.1}, {998.0, 995.8}, {888.8, 887.6}, {119.6, 120.2}, {0.3, 0.3},
    {0.6, 0.3},     {557.6, 556.8}, {339.3, 339.1}, {888.0, 887.2}, {998.5, 999.0}, {778.9, 779.0},
    {10.2, 11.1},   {117.6, 118.3}, {228.9, 229.2}, {668.4, 669.1}, {449.2, 448.9}, {0.2, 0.5},
};

} // namespace

TEST(MoindresCarres, NorrisDonneLesValeursCertifiees) {
    std::vector<double> x, y;
    // The pairs hold y first, as their table says. Taken the other way round they would give the
    // line of x on y, with another slope.
    for (const auto& p : NorrisYX) {
        y.push_back(p[0]);
        x.push_back(p[1]);
    }
    const TDroite d = AjusteDroite(x, y);
    // A fit that is not valid has no numbers to compare, so the test stops here.
    ASSERT_TRUE(d.valide());
    EXPECT_EQ(d.n, 36);
    // The slope and the intercept are both estimated from the data: 36 - 2 = 34.
    EXPECT_EQ(d.degresLiberte, 34);
    ChiffresCertifies(d.ordonnee, -0.262323073774029);
    ChiffresCertifies(d.eOrdonnee, 0.232818234301152);
    ChiffresCertifies(d.pente, 1.00211681802045);
    ChiffresCertifies(d.ePente, 0.429796848199937e-3);
    ChiffresCertifies(d.sYX, 0.884796396144373);
    ChiffresCertifies(d.r2, 0.999993745883712);
}

TEST(MoindresCarres, NoInt1EtNoInt2DonnentLesValeursCertifiees) {
    struct Cas {
        const char* nom;
        std::vector<double> x, y;
        double pente, ePente, sYX, r2;
    };
    std::vector<double> x1, y1;
    // Eleven points: x goes from 60 to 70 while y goes from 130 to 140.
    for (int i = 0; i <= 10; ++i) {
        x1.push_back(60 + i);
        y1.push_back(130 + i);
    }
    const Cas cas[] = {
        {"NoInt1", x1, y1, 2.07438016528926, 0.165289256198347e-1, 3.56753034006338,
         0.999365492298663},
        {"NoInt2",
         {4, 5, 6},
         {3, 4, 4},
         0.727272727272727,
         0.420827318078432e-1,
         0.369274472937998,
         0.993348115299335},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Through the origin the slope is the sum of xy over the sum of x squared. For NoInt2 that
        // is (12 + 20 + 24) / (16 + 25 + 36) = 56 / 77 = 0.7272...
        const TDroite d = AjusteDroiteOrigine(c.x, c.y);
        ASSERT_TRUE(d.valide());
        EXPECT_EQ(d.ordonnee, 0);
        // Only the slope is estimated, so one degree is lost instead of two: 10 remain for NoInt1
        // and 2 for NoInt2.
        EXPECT_EQ(d.degresLiberte, static_cast<int>(c.x.size()) - 1);
        ChiffresCertifies(d.pente, c.pente);
        ChiffresCertifies(d.ePente, c.ePente);
        ChiffresCertifies(d.sYX, c.sYX);
        // Here r2 compares with the sum of y squared, not with the spread about the mean: for
        // NoInt2, 56 x 56 / (77 x 41) = 0.99334...
        ChiffresCertifies(d.r2, c.r2);
    }
}

TEST(MoindresCarres, EntreesDegenereesDonnentUnEtatEtAucunNombre) {
    struct Cas {
        const char* nom;
        bool origine;
        std::vector<double> x, y;
        TEtatDroite etat;
    };
    // Two points with a free intercept, or one through the origin, leave no degree of freedom for
    // the standard deviations. Equal x, or x all zero through the origin, would make the slope a
    // division by zero.
    const Cas cas[] = {
        {"aucun point", false, {}, {}, edTropPeuDePoints},
        {"deux points", false, {1, 2}, {1, 2}, edTropPeuDePoints},
        {"x tous égaux", false, {3, 3, 3, 3}, {1, 2, 3, 4}, edAbscissesEgales},
        {"un point par l'origine", true, {1}, {2}, edTropPeuDePoints},
        {"x tous nuls par l'origine", true, {0, 0, 0}, {1, 2, 3}, edAbscissesEgales},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const TDroite d = c.origine ? AjusteDroiteOrigine(c.x, c.y) : AjusteDroite(c.x, c.y);
        EXPECT_FALSE(d.valide());
        EXPECT_EQ(d.etat, c.etat);
        // NaN is not equal even to itself, so it has to be looked for with isnan.
        EXPECT_TRUE(std::isnan(d.pente));
        // The functions that read an x from the line must pass the failure on as NaN, not return a
        // number that looks like a result.
        EXPECT_TRUE(std::isnan(AbscisseLue(d, 1)));
        EXPECT_TRUE(std::isnan(EcartTypeAbscisseLue(d, 1, 1)));
    }
}

TEST(MoindresCarres, UneDroitePlateNeDonneAucuneAbscisse) {
    const std::vector<double> x{1, 2, 3, 4}, y{2, 2, 2, 2};
    const TDroite d = AjusteDroite(x, y);
    // A flat line is a valid fit, unlike the cases above; only reading an x from it is impossible.
    ASSERT_TRUE(d.valide());
    EXPECT_EQ(d.pente, 0);
    // The y asked for, 2, lies on the line, yet each x would suit it: (2 - 2) / 0 has no value.
    EXPECT_TRUE(std::isnan(AbscisseLue(d, 2)));
    EXPECT_TRUE(std::isnan(EcartTypeAbscisseLue(d, 2, 1)));
}

// Figures at the arithmetic's rounding level are 0, as a line exactly through the points has them;
// a deviation of one unit of the instrument's last digit is a measurement, and stays.
TEST(MoindresCarres, LeBruitDArrondiEstNulEtUnEcartMesureReste) {
    const std::vector<double> x{0.01, 0.02, 0.03}, exacts{0.1, 0.2, 0.3};
    const TDroite d = AjusteDroite(x, exacts);
    EXPECT_EQ(d.sYX, 0);
    EXPECT_EQ(d.ePente, 0);
    EXPECT_EQ(d.ordonnee, 0);
    EXPECT_EQ(d.eOrdonnee, 0);
    EXPECT_EQ(d.r2, 1);
    const TDroite o = AjusteDroiteOrigine(x, exacts);
    EXPECT_EQ(o.sYX, 0);
    EXPECT_EQ(o.r2, 1);

    const std::vector<double> ecart{0.1, 0.2001, 0.3};
    const TDroite e = AjusteDroite(x, ecart);
    EXPECT_GT(e.sYX, 1e-5);
    EXPECT_LT(e.r2, 1);

    // ln of readings that are all equal: a slope at rounding level is no slope.
    const double l = std::log(0.7);
    const std::vector<double> t{0, 2, 4, 6}, plat{l, l, l, std::nextafter(l, 0.0)};
    const TDroite p = AjusteDroite(t, plat);
    EXPECT_EQ(p.pente, 0);
    EXPECT_EQ(p.sYX, 0);
    EXPECT_EQ(TexteR2(p.r2), MotSansObjet());
    EXPECT_EQ(SansBruit(1e-14, 1), 0);
    EXPECT_EQ(SansBruit(1e-11, 1), 1e-11);
    EXPECT_EQ(SansBruit(-3e-5, 0.3), -3e-5);
}
