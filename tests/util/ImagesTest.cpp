// The pictures of the tool buttons, the save destinations and the port button, from the program's
// resources.
#include "util/Images.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

constexpr int Cote = 24;

// Pixels of the picture drawn at the tool bar's size that are not transparent.
int PixelsVisibles(const QIcon& icone) {
    const QImage image = icone.pixmap(Cote, Cote).toImage();
    int visibles = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            visibles += qAlpha(image.pixel(x, y)) > 0;
    return visibles;
}

TEST(Image, EveryPictureIsInTheResourcesAndDrawsSomething) {
    const char* const noms[] = {"blanc",   "echantillon",    "stop",     "reticule",
                                "effacer", "defaire",        "imprimer", "quitter",
                                "repere",  "mode",           "maj",      "enregistrer",
                                "kurvana", "presse-papiers", "fichier",  "voie-serie"};
    for (const char* nom : noms) {
        const QIcon icone = Image(QString::fromLatin1(nom));
        EXPECT_FALSE(icone.isNull()) << nom;
        // At least a tenth of the square is drawn.
        EXPECT_GT(PixelsVisibles(icone), Cote * Cote / 10) << nom;
    }
}

TEST(Image, AnUnknownNameShowsNothing) {
    EXPECT_EQ(PixelsVisibles(Image(QStringLiteral("absente"))), 0);
}

TEST(Image, TheSolventAndTheSampleCuvettesDiffer) {
    EXPECT_NE(Image(QStringLiteral("blanc")).pixmap(Cote, Cote).toImage(),
              Image(QStringLiteral("echantillon")).pixmap(Cote, Cote).toImage());
}

} // namespace
