// What a screen reader reads of a measurement window: the words standing for a plot, the value
// panels and the reticule's read-out bar.
#include "modes/commun/Annonces.h"

#include "modes/commun/Spectres.h"
#include "plot/Graphker.h"
#include "support/Accessibilite.h"

#include <QAccessible>
#include <QLabel>
#include <QList>
#include <QPair>
#include <QtGui/private/qguiapplication_p.h>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

// Checks the words given to assistive technology, first as text built from plots filled by hand,
// then as accessible names and descriptions of widgets, and last as the events Qt sends when they
// change. Axes names both axes but gives a unit to x alone, so the expected sentences carry none
// after A. The event tests route Qt's update handler into the global list evenements, which has to
// be emptied between steps.
void Axes(Tgraphe& graphe, const QString& nomX, const QString& uniteX) {
    graphe.mondeX.nom = nomX;
    graphe.mondeX.unite = uniteX;
    graphe.mondeY.nom = "A";
}

TEST(Annonces, ASpectrumPlotSaysEachCurvesPeakAmongTheWavelengthsOfTheTable) {
    Tgraphe graphe;
    Axes(graphe, "λ", "nm");
    EXPECT_EQ(TexteMaxima(graphe), "Aucun spectre");
    // The arrays are indexed by wavelength. Curve 1 peaks at 520 with 1 - 0/100 = 1. Curve 2 rises
    // as l / 1000, but its value at 540 is not a number and is skipped, which leaves 0,53 at 530.
    // Curve 3 is zero throughout, and the tie goes to the first wavelength, 500.
    for (int l = 500; l <= 540; l += 10) {
        graphe.valeurX[l] = l;
        graphe.valeurY[1][l] = 1 - std::abs(l - 520) / 100.0;
        graphe.valeurY[2][l] = l == 540 ? std::numeric_limits<double>::quiet_NaN() : l / 1000.0;
    }
    graphe.valeurY[1][600] = 9; // outside the table: not a measured point
    graphe.NbreCourbe = 3;
    graphe.Titre[2] = "témoin";
    EXPECT_EQ(TexteMaxima(graphe),
              "Spectre 1 : maximum A = 1 à λ = 520 nm ; témoin : maximum "
              "A = 0,53 à λ = 530 nm ; Spectre 3 : maximum A = 0 à λ = 500 nm");
    // A wavelength of 0 marks an unused entry, so clearing valeurX leaves the curves with no
    // measured point although their values remain.
    graphe.valeurX.fill(0);
    EXPECT_EQ(TexteMaxima(graphe),
              "Spectre 1 : aucun point ; témoin : aucun point ; Spectre 3 : aucun point");
}

TEST(Annonces, APointSeriesSaysHowManyPointsAndTheLastOne) {
    Tgraphe graphe;
    Axes(graphe, "t", "s");
    EXPECT_EQ(TexteDernierPoint(graphe), "Aucun point");
    // Here nbrePoints decides what exists, so a first point at t = 0 counts, unlike a zero
    // wavelength in a spectrum.
    graphe.valeurX[0] = 0;
    graphe.valeurY[1][0] = 1.25;
    graphe.nbrePoints = 1;
    EXPECT_EQ(TexteDernierPoint(graphe), "1 point ; dernier : t = 0 s, A = 1,25");
    graphe.valeurX[1] = 30;
    // 0.3456 is read as 0,346, while 1.25 above needed no rounding.
    graphe.valeurY[1][1] = 0.3456;
    graphe.nbrePoints = 2;
    graphe.mondeX.unite.clear();
    graphe.mondeX.nom = "n";
    EXPECT_EQ(TexteDernierPoint(graphe), "2 points ; dernier : n = 30, A = 0,346");
}

TEST(Annonces, AValuePanelIsReadByItsValueAndTheReadOutBarByItsSections) {
    QLabel panneau;
    panneau.setAccessibleDescription("Temps écoulé");
    AfficheValeur(&panneau, "00:00:12");
    EXPECT_EQ(panneau.text(), "00:00:12");
    EXPECT_EQ(NomAccessible(&panneau), "00:00:12");
    EXPECT_EQ(DescriptionAccessible(&panneau), "Temps écoulé");

    // Of three sections only two are filled: the empty one is left out, and the others are trimmed
    // and joined by a comma. While there is a reading, the bar's label moves to the description;
    // Vide brings it back as the name.
    TEnTete barre(3, 100, nullptr);
    EXPECT_EQ(NomAccessible(&barre), "Lecture du réticule");
    barre.SetSection(0, " λ=453 nm");
    barre.SetSection(1, " A=0,52 ");
    EXPECT_EQ(NomAccessible(&barre), "λ=453 nm, A=0,52");
    EXPECT_EQ(DescriptionAccessible(&barre), "Lecture du réticule");
    barre.Vide();
    EXPECT_EQ(NomAccessible(&barre), "Lecture du réticule");
}

// The events assistive technology is told of, taken where the platform's bridge would take them.
// Qt tells nobody while no assistive technology listens, so the test says one does.
QList<QPair<QObject*, QAccessible::Event>> evenements;

// Qt takes a plain function pointer with no context, hence the global list. Only the object's
// address and the event type are kept, since the event belongs to the caller.
void Enregistre(QAccessibleEvent* evenement) {
    evenements.append({evenement->object(), evenement->type()});
}

class AnnoncesEcoutees : public ::testing::Test {
protected:
    void SetUp() override {
        plateforme = QGuiApplicationPrivate::platformIntegration()->accessibility();
        ASSERT_NE(plateforme, nullptr);
        evenements.clear();
        // The previous handler is kept for TearDown; without it, later tests would go on recording
        // into this list.
        precedent = QAccessible::installUpdateHandler(Enregistre);
        plateforme->setActive(true);
    }
    void TearDown() override {
        plateforme->setActive(false);
        QAccessible::installUpdateHandler(precedent);
    }
    QPlatformAccessibility* plateforme = nullptr;
    QAccessible::UpdateHandler precedent = nullptr;
};

TEST_F(AnnoncesEcoutees, AValueThatChangesIsAnnouncedOnceAndTheEndOfAWorkAsAnAlert) {
    QWidget fenetre;
    QLabel surface(&fenetre);
    TLigneEtat ligne(&fenetre, &surface);
    QLabel panneau(&fenetre);
    AfficheValeur(&panneau, "00:00:12");
    // The same text a second time must stay silent, otherwise a panel refreshed on a timer would
    // be read out over and over.
    AfficheValeur(&panneau, "00:00:12");
    EXPECT_EQ(evenements.count({&panneau, QAccessible::NameChanged}), 1);

    evenements.clear();
    ligne.Progression("Blanc en cours");
    EXPECT_TRUE(evenements.contains({&ligne, QAccessible::NameChanged}));
    EXPECT_FALSE(evenements.contains({&ligne, QAccessible::Alert}));
    // Without this, the name change from Progression would satisfy the check made after Fin.
    evenements.clear();
    ligne.Fin("Blanc terminé");
    EXPECT_TRUE(evenements.contains({&ligne, QAccessible::NameChanged}));
    EXPECT_TRUE(evenements.contains({&ligne, QAccessible::Alert}));
    EXPECT_EQ(NomAccessible(&ligne), "Blanc terminé");
}

} // namespace
