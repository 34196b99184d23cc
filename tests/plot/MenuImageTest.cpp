// The picture menu of a plot: "Copier l'image" gives what the plot shows; "Enregistrer l'image…"
// gives a picture for a report, at the PNG width chosen (1600 pixels at first) in the plot's
// proportions, laid out at that size, with the curves' names and without the reticule.
#include "plot/MenuImage.h"

#include "plot/Graphker.h"
#include "plot/PaintBox.h"
#include "support/Temoin.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Menu : public ::testing::Test {
protected:
    void SetUp() override {
        graphe.Interactions = temoin.Objet;
        graphe.canvas = boite.Canvas();
        graphe.Trace = tSpectre;
        graphe.NbreCourbe = 2;
        graphe.mondeX.nom = QStringLiteral("λ");
        graphe.mondeX.unite = QStringLiteral("nm");
        for (int l = 380; l <= 660; ++l) {
            graphe.valeurX[l] = l;
            graphe.valeurY[1][l] = 0.5;
            graphe.valeurY[2][l] = 0.25;
        }
        graphe.Titre[1] = QStringLiteral("permanganate");
        graphe.SetMonde(380, 0, 660, 1);
        graphe.XReticule = 150;
        graphe.YReticule = 100;
        boite.OnPaint = [this] {
            graphe.LimiteFenetre = boite.ClientRect();
            graphe.Draw();
            graphe.TraceReticule(); // the window's reticule, switched on
        };
        boite.resize(600, 400);
        boite.Repaint();
        menu = DonneMenuImage(&boite, graphe, QStringLiteral("essai"));
    }

    // The picture saved as PNG through the menu's dialog.
    QImage Enregistree() {
        temoin.Fichier = dossier.filePath(QStringLiteral("image.png"));
        menu->EnregistrerImageItem->trigger();
        return QImage(temoin.Fichier).convertToFormat(QImage::Format_RGB32);
    }

    static int Pixels(const QImage& image, QColor couleur) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == couleur;
        return n;
    }

    Temoin temoin;
    TPaintBox boite;
    Tgraphe graphe;
    TMenuImage* menu = nullptr;
    QTemporaryDir dossier;
};

TEST_F(Menu, TheCopyIsWhatThePlotShows) {
    EXPECT_EQ(menu->Image(), boite.Image());
}

TEST_F(Menu, ThePngIs1600PixelsWideAtFirstInThePlotsProportionsLaidOutAtThatSize) {
    const QImage png = Enregistree();
    EXPECT_EQ(png.size(), QSize(1600, 1067));
    // The graph was laid out on the picture, then given back its screen layout.
    EXPECT_EQ(graphe.LimiteFenetre, (TRect{0, 0, 600, 400}));
    EXPECT_EQ(graphe.canvas, boite.Canvas());
    EXPECT_EQ(menu->LargeurItems.size(), 4);
    EXPECT_TRUE(menu->LargeurItems.first()->isChecked());
    EXPECT_EQ(menu->LargeurMenu->title(), QStringLiteral("Largeur de l'image PNG"));
}

TEST_F(Menu, TheWidthChosenIsTheOneSaved) {
    const struct {
        int item;
        QSize taille;
    } cas[] = {{1, {2400, 1600}}, {2, {3200, 2133}}, {3, {600, 400}}};
    for (const auto& c : cas) {
        menu->LargeurItems[c.item]->trigger();
        EXPECT_EQ(Enregistree().size(), c.taille) << c.item;
    }
}

TEST_F(Menu, ThePictureNamesTheCurvesAndLeavesOutTheReticule) {
    menu->LargeurItems[3]->trigger(); // the plot's own size: the same layout as on the screen
    const QImage png = Enregistree();
    const QImage ecran = boite.Image();
    // The reticule's full-height line is on the screen only.
    int colonneEcran = 0;
    int colonnePng = 0;
    for (int y = 0; y < ecran.height(); ++y) {
        colonneEcran += (ecran.pixel(150, y) & 0xffffff) != 0xffffffu;
        colonnePng += (png.pixel(150, y) & 0xffffff) != 0xffffffu;
    }
    EXPECT_GT(colonneEcran, 300);
    EXPECT_LT(colonnePng, 100);
    // The legend's lines and names in the curves' colours: more of each colour than the curves
    // alone.
    QImage sansLegende(boite.size(), QImage::Format_RGB32);
    sansLegende.fill(Qt::white);
    {
        TCanvas surface(&sansLegende);
        surface.SetFont(boite.Canvas()->Font());
        surface.SetSurimpressions(false);
        Tgraphe& g = graphe;
        TCanvas* ecranCanvas = g.canvas;
        g.canvas = &surface;
        g.LimiteFenetre = {0, 0, 600, 400};
        g.Draw();
        g.canvas = ecranCanvas;
    }
    for (indiceCourbe c : {1, 2})
        EXPECT_GT(Pixels(png, CouleurCourbe(c)), Pixels(sansLegende, CouleurCourbe(c)) + 10) << c;
}

} // namespace
