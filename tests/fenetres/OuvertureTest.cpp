// Each measurement window on a 1280 x 800 screen: it opens inside the screen with a plot that
// reads at a glance, and its panels (Analyse, Maxima, the statistics) open with every result and
// button in view, the plot keeping half the window or more.
#include "FenetresEcran.h"
#include "config/Vexocfg.h"
#include "modes/beer/VexobeerPanneau.h"
#include "modes/cinetique/VexocinetPanneau.h"
#include "modes/commun/PanneauMaxima.h"
#include "modes/commun/PlaceFenetre.h"
#include "platform/IniFile.h"
#include "plot/PaintBox.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <functional>

namespace {

struct Fenetre {
    const char* nom;
    QWidget* fenetre;
    QWidget* trace;
};

class Ouverture : public EcranClasse {
protected:
    // The four windows, each opened new and given its practical's data.
    std::vector<Fenetre> Fenetres() {
        LesQuatreRemplies();
        return {{"cinetique", cinetique, cinetique->Oscillo},
                {"beer", beer, beer->Oscillo},
                {"spectre-auto", spectreAuto, spectreAuto->PaintBox},
                {"spectre-manuel", spectreManuel, spectreManuel->PaintBox}};
    }

    void DansLEcranEtLisible(const Fenetre& f) {
        SCOPED_TRACE(f.nom);
        EXPECT_TRUE(Disponible().contains(Cadre(f.fenetre))) << Cadre(f.fenetre).right();
        EXPECT_GE(f.trace->width(), TracePlusPetit.width());
        EXPECT_GE(f.trace->height(), TracePlusPetit.height());
    }

    // The panel beside the plot shows whole, and the plot keeps at least half the window.
    static void PanneauEnEntier(const Fenetre& f, std::initializer_list<QWidget*> resultats) {
        SCOPED_TRACE(f.nom);
        EXPECT_TRUE(Disponible().contains(Cadre(f.fenetre))) << Cadre(f.fenetre).right();
        EXPECT_GE(2 * f.trace->width(), f.fenetre->width());
        for (QWidget* w : resultats)
            EXPECT_TRUE(VuEnEntier(w))
                << w->metaObject()->className() << " " << w->accessibleName().toStdString();
    }

    // Every row and column of a table in view, without a scroll bar.
    static void TableEnEntier(QTableWidget* table) {
        EXPECT_FALSE(table->verticalScrollBar()->isVisible());
        EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
        EXPECT_LE(table->horizontalHeader()->length(), table->viewport()->width());
        EXPECT_LE(table->verticalHeader()->length(), table->viewport()->height());
    }

    void AnalyseOuverte() {
        cinetique->AnalyseBtn->click();
        Pose();
    }
};

TEST_F(Ouverture, EachWindowOpensInsideTheScreenWithAPlotReadAtAGlance) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), TailleEcran);
    for (const Fenetre& f : Fenetres())
        DansLEcranEtLisible(f);
}

TEST_F(Ouverture, AnalyseShowsEveryResultAndButtonBesideAPlotOfHalfTheWindow) {
    OuvreCinetique();
    RunFini();
    AnalyseOuverte();
    const TPanneauAnalyse* p = cinetique->PanneauAnalyse;
    PanneauEnEntier({"cinetique", cinetique, cinetique->Oscillo},
                    {p->DebutCB, p->FinCB, p->AInfiniEdit, p->ResultatsGrid, p->MeilleurLabel,
                     p->OrdreCB, p->CopierBtn});
    TableEnEntier(p->ResultatsGrid);
    EXPECT_GE(cinetique->Oscillo->width(), LargeurTraceLisible);
    // The words under the table whole, however long the best order's line.
    EXPECT_GE(p->MeilleurLabel->height(),
              p->MeilleurLabel->heightForWidth(p->MeilleurLabel->width()));
}

TEST_F(Ouverture, AnalyseOpenedInANarrowLowWindowMakesItsRoomInsideTheScreen) {
    OuvreCinetique();
    RunFini();
    // The user made it small and put it against the right edge of the screen.
    cinetique->setGeometry(Disponible().right() - 650, 400, 650, 250);
    Pose();
    AnalyseOuverte();
    const TPanneauAnalyse* p = cinetique->PanneauAnalyse;
    PanneauEnEntier({"cinetique", cinetique, cinetique->Oscillo},
                    {p->ResultatsGrid, p->MeilleurLabel, p->OrdreCB, p->CopierBtn});
}

TEST_F(Ouverture, TheStatisticsShowWholeWithTheirButtonAtTheOpeningSize) {
    OuvreBeer();
    Etalonnage();
    const TPanneauStatistiques* s = beer->PanneauStatistiques;
    ASSERT_TRUE(s->Calculees());
    PanneauEnEntier({"beer", beer, beer->Oscillo}, {s->StatistiquesLabel, s->CopierBtn});
    EXPECT_GE(s->StatistiquesLabel->height(),
              s->StatistiquesLabel->heightForWidth(s->StatistiquesLabel->width()));
    EXPECT_GE(beer->Oscillo->width(), TracePlusPetit.width());
    EXPECT_GE(beer->Oscillo->height(), TracePlusPetit.height());
}

TEST_F(Ouverture, MaximaShowsItsWholeTableBesideAPlotOfHalfTheWindow) {
    OuvreSpectreAuto();
    DeuxSpectresAuto();
    OuvreSpectreManuel();
    DeuxSpectresManuels();
    const struct {
        Fenetre f;
        QToolButton* bouton;
        TPanneauMaxima* panneau;
    } cas[] = {
        {{"spectre-auto", spectreAuto, spectreAuto->PaintBox},
         spectreAuto->MaximaBtn,
         spectreAuto->PanneauMaxima},
        {{"spectre-manuel", spectreManuel, spectreManuel->PaintBox},
         spectreManuel->MaximaBtn,
         spectreManuel->PanneauMaxima},
    };
    for (const auto& c : cas) {
        c.bouton->click();
        Pose();
        ASSERT_EQ(c.panneau->MaximaGrid->rowCount(), 4) << c.f.nom;
        PanneauEnEntier(c.f, {c.panneau->SeuilSE, c.panneau->MaximaGrid, c.panneau->CopierBtn});
        TableEnEntier(c.panneau->MaximaGrid);
        EXPECT_GE(c.f.trace->width(), LargeurTraceLisible) << c.f.nom;
    }
}

TEST_F(Ouverture, ASavedSizeLargerThanTheScreenComesBackInsideIt) {
    for (const char* nom : {"CinetiqueForm", "BeerForm", "SpectreForm", "SpectreManuel"}) {
        QWidget grande;
        grande.setObjectName(nom);
        grande.setGeometry(300, 200, 1900, 1150);
        EcritPlace(&grande);
    }
    for (const Fenetre& f : Fenetres()) {
        SCOPED_TRACE(f.nom);
        EXPECT_TRUE(Disponible().contains(Cadre(f.fenetre)))
            << Cadre(f.fenetre).right() << "," << Cadre(f.fenetre).bottom();
        // A window the user made large stays large.
        EXPECT_GE(f.fenetre->width(), 1200);
    }
}

} // namespace
