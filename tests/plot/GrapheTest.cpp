/*
 * Checks a graph from its empty state to its drawn layout. The tests on an image set the world
 * bounds, draw, then read back the font metrics, the axis flags, the plot area and the mapping
 * between world values and pixels. The drawing has to come before those checks, because it
 * computes the layout; until then the maps are the identity. The remaining tests need no canvas:
 * they fill the vectors by hand and check how points are counted, how maxima are found, and what a
 * reset or a bad curve number does.
 */
#include "PlotFixture.h"

#include <QFontMetrics>
#include <cmath>
#include <limits>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The cases below fill these fields by position, so a field that is moved or inserted here shifts
// the meaning of each row.
struct CasMiseEnPage {
    int largeur;
    int hauteur;
    qint32 hautCarac;
    qint32 marge;
    qint32 largCarac;
    bool axeX;
    bool grandX;
    bool axeY;
    bool grandY;
    // Left, top, right, bottom in pixels, without the room kept for margins and labels.
    TRect limiteCourbe;
};

// GrapheSurImage is already a gtest fixture, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class MiseEnPage : public GrapheSurImage, public ::testing::WithParamInterface<CasMiseEnPage> {};

TEST_P(MiseEnPage, WindowGivesFontAxesAndPlotArea) {
    const CasMiseEnPage& cas = GetParam();
    Dimensionne(cas.largeur, cas.hauteur);
    // The world is the same for each case, so the window size alone accounts for the differences
    // between rows.
    graphe.SetMonde(380, 0, 660, 2);
    Dessine();
    EXPECT_EQ(graphe.HautCarac, cas.hautCarac);
    EXPECT_EQ(graphe.Marge, cas.marge);
    EXPECT_EQ(graphe.LargCarac, cas.largCarac);
    EXPECT_EQ(graphe.mondeX.avecAxe, cas.axeX);
    EXPECT_EQ(graphe.mondeX.grandAxe, cas.grandX);
    EXPECT_EQ(graphe.mondeY.avecAxe, cas.axeY);
    EXPECT_EQ(graphe.mondeY.grandAxe, cas.grandY);
    EXPECT_EQ(graphe.LimiteCourbe, cas.limiteCourbe);
    EXPECT_EQ(graphe.codeErreur, 0);
}

// With an axis, room is kept for its labels. In the 1324 x 541 case the left edge is 4 * 10 + 5 =
// 45, the top 16 + 5 = 21, the right 1324 - 5 = 1319 and the bottom 541 - 21 = 520. Without the X
// axis the bottom gives up just the margin (90 - 4 = 86); without the Y axis the left and top do
// the same (4 and 4).
INSTANTIATE_TEST_SUITE_P(
    Fenetres, MiseEnPage,
    ::testing::Values(
        CasMiseEnPage{1324, 541, 16, 5, 10, true, true, true, true, {45, 21, 1319, 520}},
        CasMiseEnPage{150, 90, 13, 4, 8, false, false, true, false, {36, 17, 146, 86}},
        CasMiseEnPage{161, 81, 13, 4, 8, true, false, false, false, {4, 4, 157, 64}},
        CasMiseEnPage{800, 900, 30, 10, 20, true, false, true, true, {90, 40, 790, 860}}));

struct CasProjection {
    double x;
    double y;
    QPoint pixel;
};

TEST_F(GrapheSurImage, WorldToPixelOnTheMainWindowLayout) {
    graphe.SetMonde(380, 0, 660, 2);
    Dessine();
    // X has 1319 - 45 = 1274 pixels for 280 units, or 4.55 each, so 520 gives 45 + 140 * 4.55 =
    // 682. Y has 499 pixels for 2 units, running upwards: 1 gives 520 - 249.5 = 270.5, a half that
    // rounds to the even 270.
    for (const CasProjection& cas :
         {CasProjection{380, 0, {45, 520}}, CasProjection{660, 2, {1319, 21}},
          CasProjection{380, 1, {45, 270}}, CasProjection{520, 0.5, {682, 395}}}) {
        EXPECT_EQ(Pixel(cas.x, cas.y), cas.pixel) << cas.x << ", " << cas.y;
        double x = 0;
        double y = 0;
        graphe.MondeXY(cas.pixel.x(), cas.pixel.y(), x, y);
        // Going back from a rounded pixel can't restore the exact value, so the error is scaled to
        // pixels and may reach half of one. The ordinate 1 sits right at that limit.
        EXPECT_LE(std::fabs(x - cas.x) * graphe.mondeX.a, 0.5);
        // mondeY.a is negative, since pixel rows grow downwards; the minus sign makes the scaled
        // error positive.
        EXPECT_LE(std::fabs(y - cas.y) * -graphe.mondeY.a, 0.5);
    }
}

TEST_F(GrapheSurImage, UnmappableValuesGiveMinusOneOnBoth) {
    graphe.SetMonde(380, 0, 660, 2);
    Dessine();
    // One bad coordinate is enough to turn both into -1, even when the other would map well. 1e300
    // is finite, but its pixel doesn't fit in 32 bits.
    for (const auto& [x, y] : {std::pair{500.0, NaN}, std::pair{NaN, 1.0}, std::pair{500.0, 1e300},
                               std::pair{-std::numeric_limits<double>::infinity(), 1.0}})
        EXPECT_EQ(Pixel(x, y), QPoint(-1, -1)) << x << ", " << y;
}

TEST_F(GrapheSurImage, MapsBeforeTheFirstDrawingAreTheIdentity) {
    // A new axis has a = 1 and b = 0, so values are just rounded: 12.4 to 12, and the half 7.5 to
    // the even 8.
    EXPECT_EQ(Pixel(12.4, 7.5), QPoint(12, 8));
}

struct CasFonte {
    qint32 demandee;
    qint32 hauteur;
    qint32 marge;
    qint32 largeur;
};

// Requests up to 13 give 13, 14 to 18 give 16, 19 to 24 give 20, and from 25 on the tested heights
// stay as asked. The margin is a third of the snapped height and the character width two thirds,
// both cut down: 16 gives 5 and 10.
TEST_F(GrapheSurImage, FontHeightSnapsAndSetsTheMetrics) {
    for (const CasFonte& cas :
         {CasFonte{0, 13, 4, 8}, CasFonte{13, 13, 4, 8}, CasFonte{14, 16, 5, 10},
          CasFonte{18, 16, 5, 10}, CasFonte{19, 20, 6, 13}, CasFonte{24, 20, 6, 13},
          CasFonte{25, 25, 8, 16}, CasFonte{40, 40, 13, 26}}) {
        graphe.SetHauteurFonte(cas.demandee);
        EXPECT_EQ(graphe.HautCarac, cas.hauteur) << cas.demandee;
        EXPECT_EQ(graphe.Marge, cas.marge) << cas.demandee;
        EXPECT_EQ(graphe.LargCarac, cas.largeur) << cas.demandee;
        EXPECT_EQ(canvas->Font().family(), "Calibri");
        // The cell fits the height to the pixel the font's sizes allow.
        const int cellule = QFontMetrics(canvas->Font()).height();
        EXPECT_LE(cellule, cas.hauteur) << cas.demandee;
        EXPECT_GE(cellule, cas.hauteur - 1) << cas.demandee;
    }
}

TEST_F(GrapheSurImage, FontHeightKeepsTheHostsStyle) {
    QFont gras = canvas->Font();
    gras.setBold(true);
    // The host's font has to be on the canvas before the height is set, since the style is taken
    // over from there.
    canvas->SetFont(gras);
    graphe.SetHauteurFonte(20);
    EXPECT_TRUE(canvas->Font().bold());
}

TEST(Graphe, NewGraph) {
    const Tgraphe graphe;
    EXPECT_EQ(graphe.NbreSpectre(), 0);
    EXPECT_EQ(graphe.MaxiY(1), 0);
    EXPECT_EQ(graphe.MaxiToutY(), 0);
    EXPECT_EQ(graphe.MaxiX(), 0);
    EXPECT_EQ(graphe.NbreCourbe, 0);
    EXPECT_EQ(graphe.nbrePoints, 0);
    EXPECT_EQ(graphe.Trace, tLigne);
    EXPECT_TRUE(graphe.quadrillage);
    EXPECT_FALSE(graphe.Impression);
    EXPECT_TRUE(graphe.TitreGr.isEmpty());
    EXPECT_TRUE(graphe.ListeRepere.isEmpty());
    EXPECT_EQ(graphe.canvas, nullptr);
    EXPECT_EQ(graphe.MinRef, 0);
    EXPECT_EQ(graphe.MaxRef, 0);
    EXPECT_EQ(graphe.mondeX.PosCurseur, -1);
    EXPECT_EQ(graphe.mondeY.maxi, 255);
    // ASSERT stops at the first non-zero slot instead of printing a failure for each of the
    // remaining ones.
    for (int i = 0; i < TailleVecteur; ++i)
        ASSERT_TRUE(graphe.valeurX[i] == 0 && graphe.valeurY[8][i] == 0 && graphe.AbsRef[i] == 0);
}

struct CasMaxi {
    const char* nom;
    std::vector<std::pair<int, double>> points; // slot, ordinate of curve 1
    double maxi;                                // NaN: expected not a number
};

// In the spectrum layout a slot counts as filled when its abscissa is not zero. The search starts
// from 0, so all-negative ordinates give 0, and NaN ordinates are passed over.
TEST(Graphe, LargestOrdinateOverFilledSlots) {
    const std::vector<CasMaxi> cas = {
        {"positive", {{400, 0.5}, {405, 1.25}, {410, 0.75}}, 1.25},
        {"all negative", {{400, -0.5}, {405, -0.2}}, 0},
        {"unmeasured tail", {{400, 0.5}, {405, 0.9}, {410, NaN}}, 0.9},
        {"nothing measured", {{400, NaN}, {405, NaN}}, 0},
        {"unmeasured middle", {{400, 0.5}, {405, NaN}, {410, 0.3}}, 0.5},
        {"first and last slots", {{1, 0.1}, {1024, 2.5}}, 2.5},
    };
    for (const CasMaxi& c : cas) {
        Tgraphe graphe;
        graphe.valeurY[1][700] = 99; // an empty slot never counts
        for (const auto& [slot, y] : c.points) {
            // The abscissa equals the slot number, so slot 0 would still look empty; that is why
            // the first slot tested is 1.
            graphe.valeurX[slot] = slot;
            graphe.valeurY[1][slot] = y;
        }
        const double m = graphe.MaxiY(1);
        if (std::isnan(c.maxi))
            EXPECT_TRUE(std::isnan(m)) << c.nom;
        else
            EXPECT_EQ(m, c.maxi) << c.nom;
        // A slot with a NaN ordinate still counts here: the unmeasured tail has three points
        // although two were measured.
        EXPECT_EQ(graphe.NbreSpectre(), static_cast<qint32>(c.points.size())) << c.nom;
    }
}

TEST(Graphe, LargestOrdinateOverCurvesInUse) {
    Tgraphe graphe;
    for (int lambda = 380; lambda <= 400; lambda += 5) {
        graphe.valeurX[lambda] = lambda;
        graphe.valeurY[1][lambda] = 0.5;
        graphe.valeurY[2][lambda] = 1.5;
        graphe.valeurY[3][lambda] = 3.5;
    }
    // Curve 3 holds the larger values but is left out while two curves are in use.
    graphe.NbreCourbe = 2;
    EXPECT_EQ(graphe.MaxiToutY(), 1.5);
    graphe.NbreCourbe = 3;
    EXPECT_EQ(graphe.MaxiToutY(), 3.5);
    graphe.valeurY[3][400] = NaN;
    EXPECT_EQ(graphe.MaxiToutY(), 3.5) << "a slot not measured never counts";
    // A loop that trusted this 40 would ask for curve 9, which valeurY refuses with out_of_range.
    graphe.NbreCourbe = 40; // never beyond the eight curves
    graphe.valeurY[3][400] = 0;
    EXPECT_EQ(graphe.MaxiToutY(), 3.5);
}

TEST(Graphe, NaNAbscissaCountsAsFilled) {
    Tgraphe graphe;
    // NaN differs from 0, so the filled test accepts it.
    graphe.valeurX[500] = NaN;
    graphe.valeurX[501] = 501;
    EXPECT_EQ(graphe.NbreSpectre(), 2);
}

// Sequential points are counted by nbrePoints and not by non-zero abscissas: four points are slots
// 0 to 3, so the largest is 30.
TEST(Graphe, LargestAbscissaOfSequentialPoints) {
    Tgraphe graphe;
    for (int i = 0; i < TailleVecteur; ++i)
        graphe.valeurX[i] = i * 10.0;
    graphe.nbrePoints = 4;
    EXPECT_EQ(graphe.MaxiX(), 30);
    graphe.nbrePoints = 1025;
    EXPECT_EQ(graphe.MaxiX(), 10240);
    graphe.nbrePoints = 60000; // a count beyond the store reads the store only
    EXPECT_EQ(graphe.MaxiX(), 10240);
}

TEST(Graphe, ResetEmptiesPointsAndMarkersKeepsVectors) {
    Tgraphe graphe;
    graphe.nbrePoints = 3;
    graphe.NbreCourbe = 5;
    graphe.valeurX[2] = 2;
    graphe.valeurY[1][2] = 0.7;
    graphe.AjouteRepere(12, "ajout");
    graphe.AjouteRepere(30, "");
    ASSERT_EQ(graphe.ListeRepere.size(), 2);
    EXPECT_EQ(graphe.ListeRepere[0].Valeur, 12);
    EXPECT_EQ(graphe.ListeRepere[0].Text, "ajout");
    graphe.Reset();
    EXPECT_EQ(graphe.nbrePoints, 0);
    // A reset leaves one curve in use, whereas a new graph has none.
    EXPECT_EQ(graphe.NbreCourbe, 1);
    EXPECT_TRUE(graphe.ListeRepere.isEmpty());
    EXPECT_EQ(graphe.valeurX[2], 2);
    EXPECT_EQ(graphe.valeurY[1][2], 0.7);
}

// The arguments go minimum X, minimum Y, maximum X, maximum Y. Scale and graduation step wait for
// the next drawing.
TEST(Graphe, SetMondeSetsTheFourBoundsOnly) {
    Tgraphe graphe;
    graphe.SetMonde(1, 2, 3, 4);
    EXPECT_EQ(graphe.mondeX.mini, 1);
    EXPECT_EQ(graphe.mondeY.mini, 2);
    EXPECT_EQ(graphe.mondeX.maxi, 3);
    EXPECT_EQ(graphe.mondeY.maxi, 4);
    EXPECT_EQ(graphe.mondeX.a, 1);
    EXPECT_EQ(graphe.mondeX.deltaAxe, 0);
}

TEST(Graphe, CurveNumbersOutsideOneToEightAreRefused) {
    Tgraphe graphe;
    for (const int c : {0, 9, -1}) {
        EXPECT_THROW(graphe.valeurY[c], std::out_of_range) << c;
        EXPECT_THROW(graphe.Titre[c], std::out_of_range) << c;
        EXPECT_THROW(graphe.MaxiY(c), std::out_of_range) << c;
    }
    graphe.Titre[8] = "huitième";
    EXPECT_EQ(graphe.Titre[8], "huitième");
}

TEST_F(GrapheSurImage, EmptyRangeFailsTheDrawing) {
    // Equal X bounds leave no width to graduate, and the axis error comes out through the drawing
    // call.
    graphe.SetMonde(380, 1, 380, 2);
    EXPECT_THROW(Dessine(), std::domain_error);
}

} // namespace
