#include "PlotFixture.h"

#include <cmath>
#include <limits>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The main window's plot: 1324 x 541 pixels, plot area (45, 21, 1319, 520).
class Dessin : public GrapheSurImage {
protected:
    int LignesCourbe() const { return graphe.LimiteCourbe.Bottom - graphe.LimiteCourbe.Top - 1; }
    int GrisDansColonne(int x) const {
        return CompteColonne(x, graphe.LimiteCourbe.Top + 1, graphe.LimiteCourbe.Bottom, Gris);
    }
    int GrisDansLigne(int y) const {
        const TRect& c = graphe.LimiteCourbe;
        return CompteZone(QRect(c.Left + 1, y, c.Right - c.Left - 1, 1), Gris);
    }
    // The label of value t on the vertical axis, drawn beside its graduation.
    bool EtiquetteY(double t, const QString& texte) const {
        return TexteEn(graphe.LimiteFenetre.Left + graphe.Marge,
                       Pixel(graphe.mondeX.mini, t).y() - graphe.HautCarac / 2, texte);
    }
    // Where the abscissa's title is drawn: its box's corner less its ink's reach past the cell.
    QPoint TitreX(const QString& titre) const {
        const TRect boite = graphe.BoiteTitreX();
        const TRect a = canvas->TextRect(0, 0, titre);
        return {boite.Left - a.Left, boite.Top - a.Top};
    }
    bool EtiquetteX(double t, const QString& texte) const {
        return TexteEn(Pixel(t, graphe.mondeY.mini).x(), graphe.LimiteCourbe.Bottom + graphe.Marge,
                       texte);
    }
    void SpectreTousLesCinqNm(indiceCourbe c, int dernierMesure) {
        for (int lambda = 380; lambda <= 660; lambda += 5) {
            graphe.valeurX[lambda] = lambda;
            graphe.valeurY[c][lambda] =
                lambda <= dernierMesure ? 0.5 + 0.3 * std::sin(lambda / 30.0) : NaN;
        }
    }
};

TEST_F(Dessin, WavelengthGridEveryFiftyNanometresNoneAtTheEnd) {
    graphe.SetMonde(380, 0, 660, 1);
    Dessine();
    for (const int lambda : {400, 450, 500, 550, 600, 650}) {
        // With 498 rows the limits are 124 and 373. One pixel in three gives about 166, while a
        // solid line would give 498.
        const int x = Pixel(lambda, 0).x();
        // A dotted line: about one pixel in three, over the whole height of the plot area.
        EXPECT_GT(GrisDansColonne(x), LignesCourbe() / 4) << lambda;
        EXPECT_LT(GrisDansColonne(x), LignesCourbe() * 3 / 4) << lambda;
        EXPECT_TRUE(EtiquetteX(lambda, QString::number(lambda))) << lambda;
    }
    // The limit is not zero because the horizontal grid lines cross these columns and leave a few
    // grey pixels.
    for (const int lambda : {425, 475, 660})
        EXPECT_LT(GrisDansColonne(Pixel(lambda, 0).x()), 10) << lambda;
    // 380 lies on the left edge of the plot area: no grid line, no label.
    EXPECT_EQ(NonBlancs(QRect(40, 525, 60, 16)), 0);
}

TEST_F(Dessin, AbsorbanceLabelsBetweenTheEdges) {
    graphe.SetMonde(380, 0, 660, 1);
    Dessine();
    for (const auto& [t, texte] : {std::pair{0.2, "0,2"}, std::pair{0.4, "0,4"},
                                   std::pair{0.6, "0,6"}, std::pair{0.8, "0,8"}}) {
        EXPECT_TRUE(EtiquetteY(t, texte)) << texte;
        EXPECT_GT(GrisDansLigne(Pixel(380, t).y()), 200) << texte;
    }
    // No label at 0 (bottom edge; the axis line itself runs along row 520) nor at 1 (top edge).
    EXPECT_EQ(NonBlancs(QRect(0, 511, 39, 9)), 0);
    EXPECT_EQ(NonBlancs(QRect(0, 521, 39, 4)), 0);
    EXPECT_EQ(NonBlancs(QRect(0, 17, 39, 13)), 0);
}

TEST_F(Dessin, RunningValueNearZeroReadsZeroOnADottedZeroLine) {
    // The graduations are reached by repeated addition, so the one at zero may carry a rounding
    // remainder. Its label must still read "0".
    graphe.SetMonde(380, -0.2, 660, 1.3);
    Dessine();
    EXPECT_TRUE(EtiquetteY(0, "0"));
    EXPECT_TRUE(EtiquetteY(0.2, "0,2"));
    EXPECT_TRUE(EtiquetteY(1.2, "1,2"));
    const int y0 = Pixel(380, 0).y();
    // The row has 1273 pixels between the borders: a dotted line colours roughly a third of them,
    // a solid one would exceed 900.
    EXPECT_GT(GrisDansLigne(y0), 300);
    EXPECT_LT(GrisDansLigne(y0), 900);
}

TEST_F(Dessin, StepBelowTheRunningValuesResolutionEndsTheGraduations) {
    // Around 1e8 a 32-bit float moves by 8: adding a step of 0.2 would never reach the end.
    graphe.SetMonde(1e8, 1e8, 1e8 + 1, 1e8 + 1);
    Dessine();
    // A span of 1 gets the same step as an axis from 0 to 1, however large the values are. That
    // Dessine returns at all is the other half of the test.
    EXPECT_EQ(graphe.mondeX.deltaAxe, 0.2);
    EXPECT_GT(CompteZone(image.rect(), Gris), 0);
}

TEST_F(Dessin, TicksInsteadOfGridLines) {
    graphe.quadrillage = false;
    graphe.SetMonde(380, 0, 660, 1);
    Dessine();
    const int x = Pixel(450, 0).x();
    EXPECT_EQ(GrisDansColonne(x), 0);
    // The tick hangs below the bottom border in rows 521 to 524, while the vertical axis has its
    // ticks inside, in columns 46 to 49.
    EXPECT_EQ(CompteColonne(x, 521, 525, Gris), 4);
    EXPECT_TRUE(EtiquetteX(450, "450"));
    const int y = Pixel(380, 0.4).y();
    EXPECT_EQ(CompteZone(QRect(46, y, 4, 1), Gris), 4);
    EXPECT_EQ(CompteZone(QRect(60, y, 1200, 1), Gris), 0);
}

TEST_F(Dessin, AxisTitlesWithAndWithoutUnit) {
    graphe.SetMonde(380, 0, 640, 1); // no graduation label next to the title
    graphe.mondeX.nom = "λ";
    graphe.mondeX.unite = "nm";
    graphe.mondeY.nom = "A";
    Dessine();
    const QString titreX = "λ(nm)";
    // Under the axis, a margin from the right edge; its top row meets the arrowhead of the axis.
    const QPoint x = TitreX(titreX);
    EXPECT_EQ(graphe.BoiteTitreX().Right, 1324 - graphe.Marge);
    EXPECT_EQ(x.y(), 525);
    EXPECT_TRUE(TexteEn(x.x(), x.y(), titreX, Gris, 1));
    EXPECT_TRUE(TexteEn(5, 0, "A"));
}

TEST_F(Dessin, GraphTitleInBlackAtTheTop) {
    graphe.SetMonde(380, 0, 660, 1);
    Dessine();
    const QRect zone(50, 5, 200, 16);
    // Counted before the title is set, to show that the black pixels found later come from it
    // alone.
    EXPECT_EQ(CompteZone(zone, qRgb(0, 0, 0)), 0);
    graphe.TitreGr = "Essai";
    Dessine();
    EXPECT_GT(CompteZone(zone, qRgb(0, 0, 0)), 20);
}

TEST_F(Dessin, TooSmallForAxesOnlySolidZeroLines) {
    Dimensionne(100, 50);
    graphe.SetMonde(-1, -1, 1, 1);
    Dessine();
    ASSERT_FALSE(graphe.mondeX.avecAxe || graphe.mondeY.avecAxe);
    const QPoint zero = Pixel(0, 0);
    const TRect& c = graphe.LimiteCourbe;
    // Every pixel between the borders must be grey, which a dotted line would not give.
    EXPECT_EQ(CompteColonne(zero.x(), c.Top + 1, c.Bottom, Gris), c.Bottom - c.Top - 1);
    EXPECT_EQ(GrisDansLigne(zero.y()), c.Right - c.Left - 1);
    // Painting the zero column and the zero row white must leave an empty picture: any other mark,
    // such as a label or a tick, would remain.
    QImage reste = image;
    for (int y = 0; y < reste.height(); ++y)
        reste.setPixel(zero.x(), y, Blanc);
    for (int x = 0; x < reste.width(); ++x)
        reste.setPixel(x, zero.y(), Blanc);
    image = reste;
    EXPECT_EQ(NonBlancs(image.rect()), 0);
}

TEST_F(Dessin, SpectrumBridgesEmptySlotsAndStopsAtTheUnmeasuredTail) {
    graphe.Trace = tSpectre;
    graphe.NbreCourbe = 1;
    graphe.SetMonde(380, 0, 660, 1);
    SpectreTousLesCinqNm(1, 555);
    Dessine();
    const int debut = Pixel(380, 0).x();
    const int fin = Pixel(555, 0).x();
    // The measured points are about 23 pixels apart, so blue in every column shows that the line
    // runs across the empty slots. Column fin itself is not checked by either loop.
    for (int x = debut; x < fin; ++x)
        ASSERT_GT(CompteColonne(x, 0, 541, Bleu), 0) << x;
    for (int x = fin + 1; x < 1324; ++x)
        ASSERT_EQ(CompteColonne(x, 0, 541, Bleu), 0) << x;
}

TEST_F(Dessin, SpectraInTheirColoursLaterOverEarlier) {
    graphe.Trace = tSpectre;
    graphe.NbreCourbe = 2;
    graphe.SetMonde(380, 0, 660, 1);
    // Both curves get the same values, so the second covers the first exactly and no blue may
    // remain.
    SpectreTousLesCinqNm(1, 660);
    SpectreTousLesCinqNm(2, 660);
    Dessine();
    const QPoint p = Pixel(500, graphe.valeurY[1][500]);
    // The mask leaves out the alpha byte and compares the colour alone.
    EXPECT_EQ(image.pixel(p) & 0xffffff, Rouge & 0xffffff);
    EXPECT_EQ(CompteZone(image.rect(), Bleu), 0);
    graphe.NbreCourbe = 1;
    Dessine();
    EXPECT_EQ(image.pixel(p) & 0xffffff, Bleu & 0xffffff);
}

TEST_F(Dessin, SequentialLineLiftsThePenAtUnmeasuredPoints) {
    graphe.Trace = tLigne;
    graphe.SetMonde(0, 0, 100, 1);
    const double y[] = {0.2, 0.3, 0.4, NaN, 0.6, 0.7};
    // The points lie at 10, 25, 40, 55, 70 and 85. The one at 55 is NaN, so nothing may be drawn
    // between 40 and 70.
    for (int i = 0; i < 6; ++i) {
        graphe.valeurX[i] = 10 + i * 15;
        graphe.valeurY[1][i] = y[i];
    }
    graphe.nbrePoints = 6;
    Dessine();
    // Counts the columns holding blue strictly between the two values, so a pixel drawn on an end
    // point does not fill the gap.
    const auto bleusEntre = [&](double x1, double x2) {
        int n = 0;
        for (int x = Pixel(x1, 0).x() + 1; x < Pixel(x2, 0).x(); ++x)
            n += CompteColonne(x, 0, 541, Bleu) > 0;
        return n;
    };
    EXPECT_GT(bleusEntre(10, 40), 0);
    EXPECT_EQ(bleusEntre(40, 70), 0);
    EXPECT_GT(bleusEntre(70, 85), 0);
}

TEST_F(Dessin, PointsAreCrossesOfHalfSizeDimPoint) {
    graphe.Trace = tPoint;
    graphe.SetMonde(0, 0, 100, 1);
    graphe.valeurX[0] = 50;
    graphe.valeurY[1][0] = 0.5;
    graphe.valeurX[1] = 60;
    graphe.valeurY[1][1] = NaN;
    graphe.nbrePoints = 2;
    Dessine();
    // The offsets of 5 pixels used below rely on this size, so the test stops here if it differs.
    ASSERT_EQ(graphe.dimPoint, 5);
    const QPoint p = Pixel(50, 0.5);
    EXPECT_EQ(CompteZone(QRect(p.x(), p.y() - 5, 1, 10), Bleu), 10);
    EXPECT_EQ(CompteZone(QRect(p.x() - 5, p.y(), 10, 1), Bleu), 10);
    // Two arms of 10 pixels share the centre: 10 + 10 - 1 = 19. The NaN point adds nothing.
    EXPECT_EQ(CompteZone(image.rect(), Bleu), 19);
}

TEST_F(Dessin, MarkerIsADashedRedLineDrawnAtOnceAndOnRedraw) {
    graphe.SetMonde(0, 0, 600, 1);
    Dessine();
    const int x = Pixel(120, 0).x();
    graphe.AjouteRepere(120, "ajout du réactif");
    const int rouges = CompteColonne(x, 21, 520, Rouge);
    // Of the 499 rows more than half are red but not all: the dashes are longer than their gaps.
    EXPECT_GT(rouges, 250);
    EXPECT_LT(rouges, 480);
    // Wipes the picture, so the marker can only come back from the list the graph keeps.
    image.fill(Qt::white);
    Dessine();
    EXPECT_EQ(CompteColonne(x, 21, 520, Rouge), rouges);
}

TEST_F(Dessin, ReferenceBarOnTheZeroLine) {
    graphe.SetMonde(380, -0.2, 660, 1);
    Dessine();
    const QImage avant = image;
    graphe.MinRef = 400;
    graphe.MaxRef = 400;
    graphe.TraceRef();
    // Equal limits mean an empty range, for which nothing is drawn.
    EXPECT_EQ(image, avant);
    graphe.MaxRef = 500;
    graphe.TraceRef();
    const int y0 = Pixel(380, 0).y();
    const int x = Pixel(450, 0).x();
    EXPECT_EQ(CompteColonne(x, y0 - 3, y0 + 4, Bleu), 3);
    EXPECT_EQ(CompteColonne(Pixel(520, 0).x(), 0, 541, Bleu), 0);
    // The bar is 3 pixels thick, so the pen has to be set back to 1 or later lines would be too
    // wide.
    EXPECT_EQ(canvas->PenWidth(), 1);
}

TEST_F(Dessin, FilterMarksAtTheInstrumentsFilterWavelengths) {
    graphe.SetMonde(300, -0.5, 700, 1);
    Dessine();
    graphe.TraceFiltres();
    const int y0 = Pixel(300, 0).y();
    for (const int lambda : {380, 660}) {
        const int x = Pixel(lambda, 0).x();
        EXPECT_EQ(CompteColonne(x, y0 - 8, y0 + 8, Rouge), 10) << lambda;
    }
    // Two marks, each 3 pixels wide and 10 high, make 60 red pixels, and there is no other red.
    EXPECT_EQ(CompteZone(image.rect(), Rouge), 2 * 3 * 10);
}

TEST_F(Dessin, BeerPointIsAFilledRedSquare) {
    graphe.SetMonde(0, 0, 10, 1);
    Dessine();
    graphe.TracePointBeer(5, 0.5);
    const QPoint p = Pixel(5, 0.5);
    // The square reaches from 5 pixels before the point to 4 after it in both directions, which
    // makes 10 × 10.
    EXPECT_EQ(CompteZone(QRect(p.x() - 5, p.y() - 5, 10, 10), Rouge), 100);
    EXPECT_EQ(CompteZone(image.rect(), Rouge), 100);
    const QImage avant = image;
    graphe.TracePointBeer(NaN, 0.5);
    EXPECT_EQ(image, avant);
}

TEST_F(Dessin, OnPaperAxesAndLabelsAreBlack) {
    graphe.SetMonde(380, 0, 660, 1);
    graphe.Impression = true;
    Dessine();
    EXPECT_EQ(CompteZone(image.rect(), Gris), 0);
    EXPECT_GT(CompteColonne(Pixel(450, 0).x(), 22, 520, qRgb(0, 0, 0)), 100);
    // The helper looks for the label in its usual colour, so it must fail here. The next line
    // finds the text in black.
    EXPECT_TRUE(EtiquetteY(0.4, "0,4") == false);
    EXPECT_TRUE(TexteEn(5, Pixel(380, 0.4).y() - 8, "0,4", qRgb(0, 0, 0)));
}

TEST_F(Dessin, IndicesBeyondTheStoreAreIgnored) {
    graphe.SetMonde(0, 0, 1100, 1);
    for (int i = 0; i < TailleVecteur; ++i) {
        graphe.valeurX[i] = i;
        graphe.valeurY[1][i] = 0.5;
    }
    // Both counts go beyond what the graph stores, so drawing has to stop at the store's own
    // limits in each of the three modes.
    graphe.nbrePoints = 65535;
    graphe.NbreCourbe = 12;
    for (const Ttrace trace : {tLigne, tPoint, tSpectre}) {
        graphe.Trace = trace;
        Dessine();
        EXPECT_GT(CompteZone(image.rect(), Bleu), 0);
        const QImage avant = image;
        graphe.TraceUnPoint(1025, 1);
        graphe.TraceUnPoint(65535, 1);
        // Here the point is valid and the curve is not: 0 and 9 lie just outside the accepted
        // numbers.
        graphe.TraceUnPoint(10, 0);
        graphe.TraceUnPoint(10, 9);
        graphe.TraceSpectre(0);
        graphe.TraceSpectre(9);
        EXPECT_EQ(image, avant) << trace;
    }
}

TEST(DessinSansSurface, NoCanvasDrawsNothing) {
    Tgraphe graphe;
    graphe.LimiteFenetre = {0, 0, 400, 300};
    graphe.Draw();
    graphe.TraceUnPoint(1, 1);
    graphe.TraceReticule();
    graphe.AjouteRepere(4, "t");
    // The marker is stored even though there is nothing to draw on.
    EXPECT_EQ(graphe.ListeRepere.size(), 1);
}

} // namespace

namespace {

// The last graduation of these axes falls under the axis title or past the window's edge: its
// label goes, its grid line and the other labels stay, and the title reads whole.
struct CasTitre {
    double mini;
    double maxi;
    const char* nom;
    const char* unite;
    QStringList dessines;
    QString cache;
    double valeurCachee;
};

TEST_F(Dessin, NoLabelOverTheAxisTitleOrPastTheEdge) {
    const CasTitre cas[] = {
        {0, 2040, "t", "s", {"500", "1E3", "1,5E3"}, "2E3", 2000},              // 34 minutes
        {380, 660, "λ", "nm", {"400", "450", "500", "550", "600"}, "650", 650}, // a spectrum
        {0, 14400, "t", "s", {"2E3", "6E3", "1E4", "1,2E4"}, "1,4E4", 14000},   // 4 hours
    };
    for (const CasTitre& c : cas) {
        graphe.SetMonde(c.mini, 0, c.maxi, 1);
        graphe.mondeX.nom = c.nom;
        graphe.mondeX.unite = c.unite;
        Dessine();
        const QString titre = QString::fromUtf8(c.nom) + "(" + c.unite + ")";
        const QPoint place = TitreX(titre);
        EXPECT_TRUE(TexteEn(place.x(), place.y(), titre, Gris, 1)) << c.maxi;
        for (const QString& texte : c.dessines)
            EXPECT_TRUE(EtiquetteX(QLocale().toDouble(texte), texte)) << texte.toStdString();
        const int x = Pixel(c.valeurCachee, 0).x();
        EXPECT_FALSE(EtiquetteX(c.valeurCachee, c.cache)) << c.cache.toStdString();
        // Nothing of the label between its grid line and the title.
        EXPECT_EQ(NonBlancs(QRect(x + 1, 526, graphe.BoiteTitreX().Left - x - 2, 14)), 0)
            << c.cache.toStdString();
        EXPECT_GT(GrisDansColonne(x), LignesCourbe() / 4) << c.cache.toStdString();
    }
}

} // namespace
