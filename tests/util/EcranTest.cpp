// Windows and boxes open in the middle of the screen's work area.
#include "util/Ecran.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(CentreSurEcran, PutsTheWindowInTheMiddleOfTheWorkAreaAtItsSize) {
    const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QSize taille : {QSize(692, 313), QSize(301, 200)}) {
        QWidget fenetre;
        fenetre.resize(taille);
        CentreSurEcran(&fenetre);
        EXPECT_EQ(fenetre.size(), taille);
        EXPECT_LE((fenetre.geometry().center() - zone.center()).manhattanLength(), 1)
            << taille.width();
    }
}

} // namespace
