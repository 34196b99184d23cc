// What the two spectrum windows share: the curve a new scan fills, the eight-curve limit, the
// vertical range, undo and clear-all with their confirmations, and the names grid.
#include "modes/commun/Spectres.h"

#include "plot/Graphker.h"
#include "util/Interactions.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Message boxes recorded, answered with `reponse`.
struct Boites {
    QStringList textes;
    QMessageBox::StandardButton reponse = QMessageBox::Ok;
    TInteractions interactions;

    Boites() {
        interactions.Boite = [this](QWidget*, QMessageBox::Icon, const QString&,
                                    const QString& texte, QMessageBox::StandardButtons) {
            textes << texte;
            return reponse;
        };
    }
};

// A spectrum peaking at `pic` over 380..660 on curve c.
void Spectre(Tgraphe& graphe, indiceCourbe c, double pic) {
    for (int l = 380; l <= 660; ++l) {
        graphe.valeurX[l] = l;
        graphe.valeurY[c][l] = pic * std::exp(-std::pow((l - 520) / 40.0, 2));
    }
}

TEST(Spectres, ANewScanReplacesTheOnlyHandedOverCurveElseAddsOneUpToEight) {
    const struct {
        int avant;
        bool sauve;
        indiceCourbe courbe;
        int apres;
    } cas[] = {{0, false, 1, 1}, {0, true, 1, 1},  {1, true, 1, 1},  {1, false, 2, 2},
               {2, true, 3, 3},  {7, false, 8, 8}, {8, false, 0, 8}, {8, true, 0, 8}};
    for (const auto& c : cas) {
        Tgraphe graphe;
        graphe.NbreCourbe = c.avant;
        EXPECT_EQ(CourbeDuNouveauSpectre(graphe, c.sauve), c.courbe) << c.avant << c.sauve;
        EXPECT_EQ(graphe.NbreCourbe, c.apres) << c.avant << c.sauve;
    }
}

TEST(Spectres, TheNinthScanIsRefusedWithTheMessageAndNothingElse) {
    Boites boites;
    Tgraphe graphe;
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(ChoisitCourbe(graphe, false, boites.interactions, nullptr), k);
    EXPECT_TRUE(boites.textes.isEmpty());
    EXPECT_EQ(ChoisitCourbe(graphe, false, boites.interactions, nullptr), 0);
    EXPECT_EQ(boites.textes, QStringList{"Nombre maximal de courbes atteint"});
    EXPECT_EQ(graphe.NbreCourbe, 8);
}

TEST(Spectres, TheAxisTopFollowsTheNewestCurveAndNeverShrinksWithSeveral) {
    const TRegleHauteur automatique{3, 1.05};
    Tgraphe graphe;
    AjusteHauteur(graphe, 3, automatique);
    EXPECT_DOUBLE_EQ(graphe.mondeY.maxi, 3);
    const struct {
        double pic;
        double maxi;
    } suite[] = {{1.2, 1.26}, {0.8, 1.26}, {2.0, 2.1}, {0.5, 2.1}};
    for (const auto& s : suite) {
        Spectre(graphe, ++graphe.NbreCourbe, s.pic);
        AjusteHauteur(graphe, 3, automatique);
        EXPECT_NEAR(graphe.mondeY.maxi, s.maxi, 1e-12) << s.pic;
    }

    Tgraphe bas;
    bas.NbreCourbe = 1;
    Spectre(bas, 1, 0.05);
    AjusteHauteur(bas, 3, automatique);
    EXPECT_NEAR(bas.mondeY.maxi, 3.15, 1e-12);
    AjusteHauteur(bas, 3, TRegleHauteur{1, 1});
    EXPECT_DOUBLE_EQ(bas.mondeY.maxi, 1);

    // A newest curve whose last slot was not measured counts by its measured peak (1.0, under the
    // top of the other curve), never as full scale; an axis top that is not a number.
    Tgraphe trou;
    trou.NbreCourbe = 2;
    trou.mondeY.maxi = 2.5;
    Spectre(trou, 2, 1.0);
    trou.valeurY[2][660] = std::numeric_limits<double>::quiet_NaN();
    AjusteHauteur(trou, 3, automatique);
    EXPECT_DOUBLE_EQ(trou.mondeY.maxi, 2.5);
    trou.mondeY.maxi = std::numeric_limits<double>::quiet_NaN();
    AjusteHauteur(trou, 3, TRegleHauteur{1, 1});
    EXPECT_DOUBLE_EQ(trou.mondeY.maxi, 1);
}

TEST(Spectres, UndoAsksAndRemovesTheLastCurveOnlyOnOK) {
    Boites boites;
    Tgraphe graphe;
    graphe.NbreCourbe = 2;
    boites.reponse = QMessageBox::Cancel;
    EXPECT_FALSE(DefaitSpectre(graphe, boites.interactions, nullptr));
    EXPECT_EQ(graphe.NbreCourbe, 2);
    boites.reponse = QMessageBox::Ok;
    EXPECT_TRUE(DefaitSpectre(graphe, boites.interactions, nullptr));
    EXPECT_TRUE(DefaitSpectre(graphe, boites.interactions, nullptr));
    EXPECT_EQ(graphe.NbreCourbe, 0);
    EXPECT_EQ(boites.textes, QStringList(3, "Suppression du dernier spectre"));
    EXPECT_FALSE(DefaitSpectre(graphe, boites.interactions, nullptr));
    EXPECT_EQ(boites.textes.size(), 3); // nothing left to remove: no question
}

TEST(Spectres, ClearAllAsksThenLeavesNoCurveAndEmptiesTheTableWhenAsked) {
    for (const bool videTable : {false, true}) {
        Boites boites;
        Tgraphe graphe;
        graphe.NbreCourbe = 3;
        Spectre(graphe, 1, 1.0);
        bool sauve = false;
        boites.reponse = QMessageBox::Cancel;
        EXPECT_FALSE(EffaceSpectres(graphe, sauve, videTable, boites.interactions, nullptr));
        EXPECT_EQ(graphe.NbreCourbe, 3);
        EXPECT_FALSE(sauve);
        boites.reponse = QMessageBox::Ok;
        EXPECT_TRUE(EffaceSpectres(graphe, sauve, videTable, boites.interactions, nullptr));
        EXPECT_EQ(graphe.NbreCourbe, 0);
        EXPECT_TRUE(sauve);
        EXPECT_EQ(graphe.NbreSpectre(), videTable ? 0 : 281);
        EXPECT_EQ(graphe.valeurY[1][520], 1.0); // the values themselves stay
        EXPECT_EQ(boites.textes, QStringList(2, "Suppression de tous les spectres"));
    }
}

TEST(Spectres, TheGridShowsOneRowPerCurveInItsColourAndStoresTypedNamesAtOnce) {
    Tgraphe graphe;
    graphe.Titre[1] = "eau";
    graphe.Titre[2] = "cobalt";
    TSpectreGrid grille(&graphe, nullptr);
    EXPECT_EQ(grille.rowCount(), 1);
    grille.MontreCourbes(3);
    ASSERT_EQ(grille.rowCount(), 4);
    EXPECT_TRUE(grille.item(0, 0)->text().isEmpty());
    EXPECT_FALSE(grille.item(0, 0)->flags() & Qt::ItemIsEditable);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(grille.item(r, 0)->text(), graphe.Titre[r]);
        EXPECT_EQ(grille.item(r, 0)->foreground().color(), CouleurCourbe(r)) << r;
        EXPECT_TRUE(grille.item(r, 0)->flags() & Qt::ItemIsEditable);
    }

    grille.show();
    grille.editItem(grille.item(3, 0));
    auto* editeur = grille.findChild<QLineEdit*>();
    ASSERT_NE(editeur, nullptr);
    EXPECT_EQ(editeur->palette().color(QPalette::Text), CouleurCourbe(3));
    for (const QChar lettre : QStringLiteral("Ni²⁺")) {
        QKeyEvent appui(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(lettre));
        QApplication::sendEvent(editeur, &appui);
    }
    EXPECT_EQ(graphe.Titre[3], "Ni²⁺"); // before the editor is even closed

    grille.MontreCourbes(1); // after an undo, then a new curve 2 shows its own name again
    graphe.Titre[2] = "fer";
    grille.MontreCourbes(2);
    EXPECT_EQ(grille.item(2, 0)->text(), "fer");
    EXPECT_EQ(graphe.Titre[3], "Ni²⁺");
}

} // namespace
