/*
 * Checks what the graph paints over a picture already drawn: the segment or cross for a point just
 * measured, the reticule and the cursor. Apart from the curve colour test, which starts on a blank
 * image, the tests call Dessine(), copy the image, apply the overlay and compare pixels with the
 * copy. Reticule and cursor are drawn by inverting pixels, so a second identical call must give
 * the copy back exactly.
 */
#include "PlotFixture.h"

#include <cmath>
#include <limits>

namespace {

// Marks a slot that was visited but gave no measurement, unlike an empty slot, whose valeurX stays
// 0.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Live points and the overlays drawn over a finished picture.
class Superposition : public GrapheSurImage {
protected:
    // The base SetUp() comes first because it gives the graph its canvas and window size. The axes
    // then run from 300 to 700 in x and from 0 to 1 in y, which holds the points these tests
    // expect to see drawn.
    void SetUp() override {
        GrapheSurImage::SetUp();
        graphe.SetMonde(300, 0, 700, 1);
        graphe.NbreCourbe = 1;
    }
    // Counts over the full image height with x2 excluded, so a segment's end column can be left
    // out or tested apart.
    int BleusEntre(int x1, int x2) const {
        int n = 0;
        for (int x = x1; x < x2; ++x)
            n += CompteColonne(x, 0, image.height(), Bleu);
        return n;
    }
};

// One live point situation: what is stored before it, then where it lands and what it should be
// joined to.
struct CasPointVivant {
    const char* nom;
    Ttrace trace;
    qint32 miniLambda;
    std::vector<std::pair<int, double>> avant; // slots already stored: slot, absorbance
    int i;                                     // the new point, at slot i with absorbance 0.6
    int joint;                                 // slot the new point is joined to, -1: none
    bool croix;
};

TEST_F(Superposition, NewestPointJoinsThePreviousOne) {
    // In a spectrum the join reaches back over empty slots, so 400 joins 390 with nothing stored
    // at 395. It stops at a NaN: with 390 unmeasured, 400 is not joined to 380 either. A slot
    // below MiniLambda does not count, so 380 serves when the minimum is 380 but not when it is
    // 381.
    const std::vector<CasPointVivant> cas = {
        {"spectrum from MiniLambda", tSpectre, 380, {{380, 0.2}}, 385, 380, false},
        {"spectrum below MiniLambda", tSpectre, 381, {{380, 0.2}}, 385, -1, false},
        {"spectrum over empty slots", tSpectre, 334, {{380, 0.2}, {390, 0.3}}, 400, 390, false},
        {"spectrum after unmeasured", tSpectre, 334, {{380, 0.2}, {390, NaN}}, 400, -1, false},
        {"spectrum at slot 0", tSpectre, 0, {}, 0, -1, false},
        {"line", tLigne, 334, {{0, 0.2}, {1, 0.3}}, 2, 1, false},
        {"line at 0", tLigne, 334, {}, 0, -1, false},
        {"points", tPoint, 334, {{0, 0.2}}, 1, -1, true},
        {"points at 0", tPoint, 334, {}, 0, -1, true},
    };
    for (const CasPointVivant& c : cas) {
        SCOPED_TRACE(c.nom);
        graphe.Trace = c.trace;
        instrument.MiniLambda = c.miniLambda;
        // The same graph serves all cases, so slots left by the previous case must be emptied or
        // the new point could join one of them.
        graphe.valeurX.fill(0);
        graphe.valeurY[1].fill(0);
        const bool spectre = c.trace == tSpectre;
        // A spectrum's slot number is its wavelength. The other traces fill slots in order, here
        // 40 apart from 320, so slot 2 lies at 400.
        const auto abscisse = [&](int slot) { return spectre ? slot : 320.0 + 40 * slot; };
        for (const auto& [slot, y] : c.avant) {
            graphe.valeurX[slot] = abscisse(slot);
            graphe.valeurY[1][slot] = y;
        }
        // Counts the earlier points only; the new one is stored after the redraw, so that
        // TraceUnPoint() alone can paint it.
        graphe.nbrePoints = static_cast<IndiceVecteur>(c.avant.size());
        Dessine();
        const QImage avant = image;
        graphe.valeurX[c.i] = spectre && c.i == 0 ? 0 : abscisse(c.i);
        graphe.valeurY[1][c.i] = 0.6;
        graphe.TraceUnPoint(static_cast<IndiceVecteur>(c.i), 1);
        const QPoint p = Pixel(graphe.valeurX[c.i], 0.6);
        if (c.joint >= 0) {
            const QPoint q = Pixel(abscisse(c.joint), graphe.valeurY[1][c.joint]);
            EXPECT_EQ(image.pixel(q) & 0xffffff, Bleu & 0xffffff);
            // One pixel per column from the previous point up to the new one, excluded.
            EXPECT_GE(BleusEntre(q.x(), p.x()), p.x() - q.x());
            // Nothing blue may lie beyond the new point's column.
            EXPECT_EQ(BleusEntre(p.x() + 1, image.width()), 0);
        } else if (c.croix) {
            // The exact count also rules out a joining segment, which would add blue pixels near
            // the centre.
            EXPECT_EQ(CompteZone(QRect(p.x() - 5, p.y() - 5, 11, 11), Bleu), 19);
        } else {
            // Without a point to join, a line or spectrum point leaves no mark at all.
            EXPECT_EQ(image, avant);
        }
    }
}

// Slot 400 holds a real value, so it is the NaN at 405 that must prevent the segment.
TEST_F(Superposition, UnmeasuredNewPointDrawsNothing) {
    graphe.Trace = tSpectre;
    graphe.valeurX[400] = 400;
    graphe.valeurY[1][400] = 0.3;
    Dessine();
    const QImage avant = image;
    graphe.valeurX[405] = 405;
    graphe.valeurY[1][405] = NaN;
    graphe.TraceUnPoint(405, 1);
    EXPECT_EQ(image, avant);
}

// Both points have absorbance 0.5, so the segment is flat and 405 lies midway on it.
TEST_F(Superposition, LivePointInTheCurvesColour) {
    graphe.Trace = tSpectre;
    graphe.NbreCourbe = 3;
    for (const int lambda : {400, 410}) {
        graphe.valeurX[lambda] = lambda;
        graphe.valeurY[3][lambda] = 0.5;
    }
    graphe.TraceUnPoint(410, 3);
    EXPECT_EQ(image.pixel(Pixel(405, 0.5)) & 0xffffff, CouleurCourbe(3).rgb() & 0xffffff);
}

// At 500 the curve's value is 0.2 + 0.5 = 0.7, so the reticule crosses on the curve and the second
// call has to restore blue pixels as well as white ones.
TEST_F(Superposition, ReticuleDrawnTwiceRestoresThePicture) {
    graphe.Trace = tSpectre;
    for (int lambda = 380; lambda <= 660; lambda += 5) {
        graphe.valeurX[lambda] = lambda;
        graphe.valeurY[1][lambda] = 0.2 + lambda / 1000.0;
    }
    Dessine();
    graphe.TraceFiltres();
    const QImage avant = image;
    graphe.XReticule = Pixel(500, 0).x();
    graphe.YReticule = Pixel(500, 0.7).y();
    graphe.TraceReticule();
    EXPECT_NE(image, avant);
    // White turns black, the blue curve turns yellow, across the whole picture.
    EXPECT_EQ(image.pixel(graphe.XReticule, 2) & 0xffffff, 0u);
    // Columns 1320 and 0 lie at the two ends of the 1324 pixel wide image, outside the plotted
    // curve.
    EXPECT_EQ(image.pixel(1320, graphe.YReticule) & 0xffffff, 0u);
    EXPECT_EQ(image.pixel(0, graphe.YReticule) & 0xffffff, 0u);
    graphe.TraceReticule();
    EXPECT_EQ(image, avant);
    // A pen left in the inverting mode would spoil the next ordinary drawing.
    EXPECT_EQ(canvas->PenMode(), QPainter::CompositionMode_SourceOver);
}

TEST_F(Superposition, CursorDrawnTwiceRestoresThePicture) {
    graphe.valeurX[0] = 500;
    graphe.valeurY[1][0] = 0.5;
    graphe.nbrePoints = 1;
    Dessine();
    const QImage avant = image;
    graphe.TraceCurseur();
    EXPECT_EQ(image, avant) << "no cursor while PosCurseur is -1";
    // ModifCurseur() both stores the position and shows the cursor; each TraceCurseur() after it
    // toggles the cursor off or on.
    graphe.ModifCurseur(500, 0.5);
    const QPoint p = Pixel(500, 0.5);
    EXPECT_EQ(graphe.mondeX.PosCurseur, p.x());
    EXPECT_EQ(graphe.mondeY.PosCurseur, p.y());
    // Blue xor white is yellow, three pixels wide, eight pixels up.
    EXPECT_EQ(image.pixel(p.x(), p.y() - 7) & 0xffffff, qRgb(255, 255, 0) & 0xffffff);
    EXPECT_EQ(image.pixel(p.x() + 1, p.y() - 7) & 0xffffff, qRgb(255, 255, 0) & 0xffffff);
    const QImage avecCurseur = image;
    graphe.TraceCurseur();
    EXPECT_EQ(image, avant);
    graphe.TraceCurseur();
    EXPECT_EQ(image, avecCurseur);
    // Moving a visible cursor must first erase it at 500. Otherwise the single TraceCurseur()
    // below would remove the one at 600 and leave the old one behind.
    graphe.ModifCurseur(600, 0.2);
    graphe.TraceCurseur();
    EXPECT_EQ(image, avant);
    EXPECT_EQ(canvas->PenWidth(), 1);
    EXPECT_EQ(canvas->PenMode(), QPainter::CompositionMode_SourceOver);
}

// A full redraw wipes the overlays from the image but not their stored positions, so a host has to
// draw them again afterwards if they are to stay visible.
TEST_F(Superposition, RedrawErasesOverlaysKeepsTheirState) {
    Dessine();
    const QImage propre = image;
    graphe.XReticule = 600;
    graphe.YReticule = 300;
    graphe.TraceReticule();
    graphe.ModifCurseur(400, 0.5);
    Dessine();
    EXPECT_EQ(image, propre);
    EXPECT_EQ(graphe.XReticule, 600);
    EXPECT_EQ(graphe.mondeX.PosCurseur, Pixel(400, 0.5).x());
}

} // namespace
