// The Beer-Lambert arithmetic: the fit through the origin, the number axis, the points a repaint
// drops, the checks of typed values and of the maxima, the text block handed over.
#include "modes/beer/VexobeerCalcul.h"

#include "export/TexteDonnees.h"
#include "export/VexoddeTextes.h"
#include "plot/Graphker.h"
#include "util/Talutil.h"

#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

// The slope is the sum of the absorbances divided by the sum of the X values, over the points
// whose X and absorbance both exceed their threshold. It is 0 when no point qualifies, so callers
// never get 0 / 0.
TEST(PenteBeer, IsTheRatioOfSumsOverThePointsThatPassBothThresholds) {
    // For X = 1, 2 and A = 1, 3 the result is (1 + 3) / (1 + 2) = 4/3, where least squares through
    // the origin would give 7/5. In the next case both points drop out, the first for its tiny X
    // and the second because an absorbance of exactly 0.001 does not pass. A NaN drops its own
    // point and leaves the other: 0.2 / 0.02 = 10.
    const struct {
        std::vector<double> x;
        std::vector<double> a;
        double pente;
    } cas[] = {
        // The calibration example: 0.73 / 0.06.
        {{0.01, 0.02, 0.03}, {0.12, 0.25, 0.36}, 0.73 / 0.06},
        // X = 0 and an absorbance of 0.0005 stay out of the sums.
        {{0.01, 0.02, 0.03, 0, 0.05}, {0.12, 0.25, 0.36, 0.4, 0.0005}, 0.73 / 0.06},
        // Not a least-squares slope: the line through the mean point.
        {{1, 2}, {1, 3}, 4.0 / 3},
        {{1e-9, 2}, {0.5, 0.001}, 0},
        {{0, 0, 0}, {0.1, 0.2, 0.3}, 0},
        {{0.01, 0.02}, {NAN, 0.2}, 0.2 / 0.02},
        {{}, {}, 0},
    };
    for (const auto& c : cas)
        EXPECT_NEAR(PenteBeer(c.x.data(), c.a.data(), int(c.x.size())), c.pente, 1e-12);
    const double x[] = {0.01, 0.02, 0.03};
    const double a[] = {0.12, 0.25, 0.36};
    // 0.73 / 0.06 is 12.1667, shown with three significant digits. The line below inverts the law
    // for an absorbance of 0.30: 0.30 / 12.1667 = 0.02466, shown as 0,0247.
    EXPECT_EQ(RealToText3(PenteBeer(x, a, 3)), "12,2");
    EXPECT_EQ(RealToText3(0.30 / PenteBeer(x, a, 3)), "0,0247");
}

TEST(MaxiNumeros, GrowsBySixteenAsPointsComeIn) {
    // The count is rounded up to a multiple of 16 and 16 more are added, so there is room ahead of
    // the last point. With 16 points the maximum is 16 + 16 = 32; with 17 it is 32 + 16 = 48; with
    // 1025 it is 1040 + 16 = 1056.
    const struct {
        int n;
        double maxi;
    } cas[] = {{0, 16},  {1, 32},  {16, 32},     {17, 48},
               {32, 48}, {33, 64}, {1024, 1040}, {1025, 1056}};
    for (const auto& c : cas)
        EXPECT_EQ(MaxiNumeros(c.n), c.maxi) << c.n;
    // The arguments are the present maximum and the new number of points. The maximum moves when
    // the points need more than it offers: 32 still does for 16 points, while 17 call for 48.
    EXPECT_EQ(MaxiApresPoint(16, 1), 32);
    EXPECT_EQ(MaxiApresPoint(32, 16), 32);
    EXPECT_EQ(MaxiApresPoint(32, 17), 48);
    // A maximum already ahead (typed by the user) is left alone.
    EXPECT_EQ(MaxiApresPoint(100, 17), 100);
}

TEST(RetirePointsNuls, DropsZeroAndFailedReadingsAndRenumbersOrCarriesTheTypedValue) {
    // Without typed X values a reading of 5e-7 counts as zero and goes, as does NaN. With typed X
    // values, 1e-6 stays and an exact 0 or NaN goes. A series may end up empty, as in the last
    // case.
    const struct {
        bool avecX;
        std::vector<double> x;
        std::vector<double> a;
        std::vector<double> xApres;
        std::vector<double> aApres;
    } cas[] = {
        {false, {0, 1, 2, 3}, {0.1, 0, 0.3, 0.4}, {0, 1, 2, 3}, {0.1, 0.3, 0.4}},
        {false, {0, 1, 2}, {NAN, 5e-7, 0.2}, {0, 1, 2}, {0.2}},
        {true, {0.01, 0.02, 0.03}, {0.12, NAN, 0.36}, {0.01, 0.03}, {0.12, 0.36}},
        {true, {0.01, 0.02}, {1e-6, 0.2}, {0.01, 0.02}, {1e-6, 0.2}},
        {true, {0.5}, {0}, {}, {}},
    };
    for (const auto& c : cas) {
        // The function compacts the arrays in place, so it is given copies and c.x still holds the
        // original values for the comparison below.
        std::vector<double> x = c.x;
        std::vector<double> a = c.a;
        const int n = RetirePointsNuls(x.data(), a.data(), int(x.size()), c.avecX);
        // The count must match before the loop, which would otherwise index past the end of the
        // expected values.
        ASSERT_EQ(n, int(c.aApres.size()));
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(a[i], c.aApres[i]);
            if (c.avecX) {
                // A typed value belongs to its reading: when the second of three points goes, 0.03
                // has to move down together with 0.36.
                EXPECT_EQ(x[i], c.xApres[i]);
            }
        }
        if (!c.avecX) {
            EXPECT_EQ(x, c.x) << "point numbers stay where they are";
        }
    }
}

TEST(ValeurClavier, ReadsEitherSeparatorAndAsksAboutNegativeOrTooLargeValues) {
    EXPECT_EQ(LitValeurClavier("0,02"), 0.02);
    EXPECT_EQ(LitValeurClavier("0.02"), 0.02);
    EXPECT_EQ(LitValeurClavier(" 3 "), 3);
    // The whole text must be one finite number: a second separator, an overflow such as 1e999 and
    // the word "nan" all give an empty optional, not 0.
    for (const char* faux : {"", "abc", "0,0,2", "1e999", "nan"})
        EXPECT_FALSE(LitValeurClavier(faux).has_value()) << faux;

    // The bounds themselves pass without a question, so a value equal to the maximum or to 0 is
    // accepted directly.
    EXPECT_FALSE(ValeurAConfirmer(0.1, 0.1));
    EXPECT_FALSE(ValeurAConfirmer(0, 0.1));
    EXPECT_TRUE(ValeurAConfirmer(0.2, 0.1));
    EXPECT_TRUE(ValeurAConfirmer(-0.01, 0.1));
    EXPECT_EQ(TexteConfirmation(0.25, 0.1), "0,25 positive ; maxi=0,1\r\n    Vous confirmez ?");
    EXPECT_EQ(TexteConfirmation(-2, 0.1), "-2 positive ; maxi=0,1\r\n    Vous confirmez ?");
}

TEST(MaxiClavier, TakesTheAbsoluteValueAndFallsBackOnATenth) {
    // A zero is replaced by 0.1 as well, because an axis from 0 to 0 would have no width.
    const struct {
        const char* texte;
        double maxi;
    } cas[] = {{"-2", 2}, {"0,5", 0.5}, {"0.5", 0.5}, {"", 0.1}, {"beaucoup", 0.1}, {"0", 0.1}};
    for (const auto& c : cas)
        EXPECT_EQ(LitMaxiClavier(c.texte), c.maxi) << c.texte;
}

TEST(MaxiReglage, ReadsWhatEitherProgramWroteAndKeepsTheAxisValid) {
    // The second argument is the fallback for a stored maximum that cannot be used. A negative one
    // falls back too, unlike in LitMaxiClavier, which takes its absolute value.
    EXPECT_EQ(LitMaxiReglage("0,25", 1), 0.25);
    EXPECT_EQ(LitMaxiReglage("0.25", 1), 0.25);
    EXPECT_EQ(LitMaxiReglage("", 1), 1);
    EXPECT_EQ(LitMaxiReglage("0", 1), 1);
    EXPECT_EQ(LitMaxiReglage("-3", 1), 1);
    EXPECT_EQ(LitMaxiReglage("1.75e308", 1), 1);
    EXPECT_EQ(TexteMaxi(0.105), "0,105");
    // The text must carry enough digits to give back the very same double, or the axis would drift
    // each time the settings are saved and read.
    EXPECT_EQ(LitMaxiReglage(TexteMaxi(1.05 * 0.3), 1), 1.05 * 0.3);
}

TEST(BlocBeer, ListsPointsThenDeterminationsThenTheConstant) {
    Tgraphe graphe;
    graphe.mondeX.nom = "c";
    graphe.mondeX.unite = "mol/L";
    graphe.mondeY.nom = "A";
    graphe.nbrePoints = 2;
    graphe.valeurX[0] = 0.01;
    graphe.valeurY[1][0] = 0.15;
    graphe.valeurX[1] = 0.02;
    graphe.valeurY[1][1] = 0.3;
    TContexte contexte{"/usr/bin/vexopc", "20/12/2024 11:47:00", {}};
    contexte.Page.Commentaire = "étalons";
    const double conc[] = {0.04, 0.5};
    const double abs[] = {0.6, 7.5};
    // The last argument is the number of determinations to list. With 1, the pair 0.5 and 7.5 must
    // stay out although the arrays hold it.
    EXPECT_EQ(BlocBeer(graphe, contexte, conc, abs, 1),
              (QStringList{"/usr/bin/vexopc", "Loi de Beer-Lambert 20/12/2024 11:47:00", "étalons",
                           "c\tA", "mol/L\t", "0.01\t0.15", "0.02\t0.3", "0.04\t0.6"}));
    // With the first field true, the page's quantity follows the points after a blank line:
    // symbol, unit, value. Its meaning, "température", is not written. An empty comment still
    // takes its line, so the layout above the columns does not shift.
    contexte.Page = {true, "T", "°C", "température", "25,5", ""};
    EXPECT_EQ(
        BlocBeer(graphe, contexte, conc, abs, 0).mid(2),
        (QStringList{"", "c\tA", "mol/L\t", "0.01\t0.15", "0.02\t0.3", "", "T", "°C", "25,5"}));
}

} // namespace

TEST(NombreTropGrand, RefusesWhatWouldMakeTheAxisOrTheFitInfinite) {
    // NaN needs a case of its own because every ordering comparison with it is false, so a plain
    // "greater than the limit" test would let it through.
    const struct {
        double valeur;
        bool tropGrand;
    } cas[] = {{0, false},
               {1e300, false},
               {-1e300, false},
               {1.75e308, true},
               {-1.75e308, true},
               {std::numeric_limits<double>::infinity(), true},
               {std::numeric_limits<double>::quiet_NaN(), true}};
    for (const auto& c : cas)
        EXPECT_EQ(NombreTropGrand(c.valeur), c.tropGrand) << c.valeur;
    // The largest value kept widens the axis to a finite top, and a full series of it sums finite.
    EXPECT_TRUE(std::isfinite(MargeMaxi * GrandeurMaxiClavier * 1025));
}
