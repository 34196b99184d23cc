// The axis titles stay whole inside the plot's rectangle at every size the windows give it; the
// legend names the curves in their colours; a canvas made for a report leaves out the reticule
// and the cursor.
#include "PlotFixture.h"

#include <QFontMetrics>

namespace {

constexpr QRgb Bordure = qRgb(255, 0, 255); // around the plot's rectangle, never drawn on

// The graph's rectangle inside a larger image: whatever it paints past its edges shows.
class Titres : public GrapheSurImage {
protected:
    static constexpr int Marge = 20;

    void DessineDans(int largeur, int hauteur) {
        image = QImage(largeur + 2 * Marge, hauteur + 2 * Marge, QImage::Format_RGB32);
        image.fill(Bordure);
        canvas = std::make_unique<TCanvas>(&image);
        canvas->SetFont(QFont(QStringLiteral("Calibri")));
        graphe.canvas = canvas.get();
        graphe.LimiteFenetre = {Marge, Marge, Marge + largeur, Marge + hauteur};
        graphe.Draw();
    }

    QRect Fenetre() const {
        const TRect& f = graphe.LimiteFenetre;
        return {f.Left, f.Top, f.Right - f.Left, f.Bottom - f.Top};
    }

    // Pixels other than the border's outside the plot's rectangle.
    int Debordes() const {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += !Fenetre().contains(x, y) &&
                     (image.pixel(x, y) & 0xffffff) != (Bordure & 0xffffff);
        return n;
    }

    // The title's grey pixels in its row band past `boite`.
    int GrisHors(const TRect& boite) const {
        int n = 0;
        const QRect b(boite.Left, boite.Top, boite.Right - boite.Left, boite.Bottom - boite.Top);
        for (int y = b.top(); y <= b.bottom(); ++y)
            for (int x = b.right() + 1; x < image.width(); ++x)
                n += (image.pixel(x, y) & 0xffffff) == (Gris & 0xffffff);
        return n;
    }
};

TRect Dans(const TRect& r, int marge) {
    return {r.Left + marge, r.Top + marge, r.Right - marge, r.Bottom - marge};
}

bool Contient(const TRect& grand, const TRect& petit) {
    return petit.Left >= grand.Left && petit.Top >= grand.Top && petit.Right <= grand.Right &&
           petit.Bottom <= grand.Bottom && petit.Right > petit.Left;
}

TEST_F(Titres, EveryAxisTitleStaysWholeInsideThePlotAtEverySize) {
    const struct {
        const char* nom;
        const char* unite;
    } titres[] = {{"t", "s"}, {"λ", "nm"}, {"n", ""}, {"c", "mol/L"}};
    // The plots of the windows: opening sizes, panels open, made small, a saved picture.
    const QSize tailles[] = {{600, 493}, {740, 601}, {460, 300}, {300, 130}, {1600, 1300}};
    for (const auto& t : titres) {
        for (const QSize taille : tailles) {
            SCOPED_TRACE(QStringLiteral("%1(%2) %3 x %4")
                             .arg(QString::fromUtf8(t.nom), QString::fromUtf8(t.unite))
                             .arg(taille.width())
                             .arg(taille.height())
                             .toStdString());
            graphe.mondeX.nom = QString::fromUtf8(t.nom);
            graphe.mondeX.unite = QString::fromUtf8(t.unite);
            graphe.mondeY.nom = QStringLiteral("A");
            graphe.SetMonde(0, 0, 128, 1.2);
            DessineDans(taille.width(), taille.height());
            ASSERT_TRUE(graphe.mondeX.avecAxe);
            EXPECT_EQ(Debordes(), 0);
            const TRect x = graphe.BoiteTitreX();
            const TRect y = graphe.BoiteTitreY();
            // A margin from the right edge, so that it never touches what stands beside the plot.
            EXPECT_TRUE(Contient(Dans(graphe.LimiteFenetre, 0), x));
            EXPECT_LE(x.Right, graphe.LimiteFenetre.Right - graphe.Marge);
            EXPECT_TRUE(Contient(graphe.LimiteFenetre, y));
            // The title is drawn there, and nothing of it past its box.
            EXPECT_EQ(GrisHors(x), 0);
            EXPECT_GT(NonBlancs(QRect(x.Left, x.Top, x.Right - x.Left, x.Bottom - x.Top)), 0);
        }
    }
}

TEST_F(Titres, TheTitlesBoxHoldsItsGlyphsInk) {
    graphe.mondeX.nom = QStringLiteral("t");
    graphe.mondeX.unite = QStringLiteral("s");
    graphe.SetMonde(0, 0, 128, 1.2);
    DessineDans(692, 205);
    const QString titre = QStringLiteral("t(s)");
    const QFontMetrics mesure(canvas->Font(), &image);
    const TRect boite = graphe.BoiteTitreX();
    EXPECT_GE(boite.Right - boite.Left, mesure.horizontalAdvance(titre));
    EXPECT_GE(boite.Right - boite.Left, mesure.boundingRect(titre).width());
    EXPECT_GE(boite.Bottom - boite.Top, mesure.height());
}

class Legende : public GrapheSurImage {
protected:
    void Spectres(int n) {
        graphe.Trace = tSpectre;
        graphe.NbreCourbe = n;
        for (int l = 380; l <= 660; ++l) {
            graphe.valeurX[l] = l;
            for (indiceCourbe c = 1; c <= n; ++c)
                graphe.valeurY[c][l] = 0.1 * c;
        }
        graphe.SetMonde(380, 0, 660, 1);
        Dessine();
    }
    // The name drawn in its colour at the left of the legend's line `rang`.
    bool Nom(int rang, const QString& nom, QRgb couleur) const {
        const int ligne = canvas->TextHeight(nom);
        const TRect& c = graphe.LimiteCourbe;
        const QRect zone(c.Left, c.Top + graphe.Marge + graphe.Marge + rang * ligne,
                         c.Right - c.Left, ligne);
        for (int x = zone.left(); x <= zone.right(); ++x)
            if (TexteEn(x, zone.top(), nom, couleur))
                return true;
        return false;
    }
};

TEST_F(Legende, NamesEachSpectrumInItsColour) {
    Spectres(3);
    graphe.Titre[1] = QStringLiteral("permanganate");
    graphe.Titre[3] = QStringLiteral("dilué");
    graphe.TraceLegende();
    EXPECT_TRUE(Nom(0, QStringLiteral("permanganate"), CouleurCourbe(1).rgb()));
    EXPECT_TRUE(Nom(1, QStringLiteral("Spectre 2"), CouleurCourbe(2).rgb()));
    EXPECT_TRUE(Nom(2, QStringLiteral("dilué"), CouleurCourbe(3).rgb()));
}

TEST_F(Legende, AnUnnamedSeriesOfPointsIsNamedByItsQuantity) {
    graphe.Trace = tPoint;
    graphe.NbreCourbe = 1;
    graphe.mondeY.nom = QStringLiteral("A");
    graphe.mondeY.signif = QStringLiteral("Absorbance");
    graphe.SetMonde(0, 0, 100, 1);
    Dessine();
    graphe.TraceLegende();
    EXPECT_TRUE(Nom(0, QStringLiteral("Absorbance"), CouleurCourbe(1).rgb()));
}

TEST_F(Legende, AReportsCanvasLeavesOutTheReticuleAndTheCursor) {
    Spectres(1);
    const QImage sans = image;
    graphe.XReticule = 300;
    graphe.YReticule = 200;
    canvas->SetSurimpressions(false);
    graphe.ModifCurseur(500, 0.5);
    graphe.TraceReticule();
    graphe.TraceCurseur();
    EXPECT_EQ(image, sans);
    canvas->SetSurimpressions(true);
    graphe.TraceReticule();
    EXPECT_NE(image, sans);
}

} // namespace
