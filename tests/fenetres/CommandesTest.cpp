// What a screen reader and a mouse wheel do to the windows' controls: a checkable control's
// accessible "Toggle" acts as a click does, and the wheel changes a list or a spin box only once
// it has the focus, scrolling the panel that holds it otherwise.
#include "FenetresEcran.h"
#include "modes/beer/VexobeerPanneau.h"
#include "modes/cinetique/VexocinetPanneau.h"
#include "modes/commun/PanneauMaxima.h"
#include "plot/PaintBox.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <functional>

namespace {

// The control's accessible action, as an assistive technology runs it; false when it has none.
bool Action(QWidget* controle, const QString& action) {
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(controle);
    QAccessibleActionInterface* actions = interface ? interface->actionInterface() : nullptr;
    if (!actions || !actions->actionNames().contains(action))
        return false;
    actions->doAction(action);
    return true;
}

// One notch of the wheel, downward, over the middle of `w`, as the window system delivers it:
// the toolkit hands such an event on to the parents of a control that leaves it.
void Molette(QWidget* w) {
    const QPointF ici(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent roule(ici, w->mapToGlobal(ici), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&roule);
    // Straight to the application, as the window system's events come: sendEvent would take
    // the event for one the program made.
    QApplication::instance()->notify(w, &roule);
}

// `w` takes the keyboard focus, its window made the active one.
void DonneFocus(QWidget* w) {
    w->window()->activateWindow();
    QApplication::setActiveWindow(w->window());
    w->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(w->hasFocus());
}

class Commandes : public EcranClasse {};

TEST_F(Commandes, TheAccessibleToggleOpensAndClosesWhatAClickDoes) {
    LesQuatreRemplies();
    const struct {
        const char* nom;
        QAbstractButton* bouton;
        std::function<bool()> ouvert;
    } cas[] = {
        {"Analyse", cinetique->AnalyseBtn,
         [this] { return cinetique->PanneauAnalyse->isVisible(); }},
        {"Maxima auto", spectreAuto->MaximaBtn,
         [this] { return spectreAuto->PanneauMaxima->isVisible(); }},
        {"Maxima manuel", spectreManuel->MaximaBtn,
         [this] { return spectreManuel->PanneauMaxima->isVisible(); }},
        {"Calcul de concentration", beer->BeerCalcCB,
         [this] { return beer->PanneauStatistiques->isVisible(); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const bool avant = c.ouvert();
        ASSERT_TRUE(Action(c.bouton, QAccessibleActionInterface::toggleAction()));
        Pose();
        EXPECT_NE(c.bouton->isChecked(), avant);
        EXPECT_NE(c.ouvert(), avant);
        ASSERT_TRUE(Action(c.bouton, QAccessibleActionInterface::toggleAction()));
        Pose();
        EXPECT_EQ(c.ouvert(), avant);
    }
}

// The reticule shows on its toggle as on a click: its lines invert the plot's pixels.
TEST_F(Commandes, TheAccessibleToggleShowsTheReticule) {
    OuvreSpectreAuto();
    DeuxSpectresAuto();
    OuvreSpectreManuel();
    DeuxSpectresManuels();
    for (auto [bouton, trace] : {std::pair{spectreAuto->ReticuleBtn, spectreAuto->PaintBox},
                                 std::pair{spectreManuel->ReticuleBtn, spectreManuel->PaintBox}}) {
        const QImage sans = trace->Image();
        ASSERT_TRUE(Action(bouton, QAccessibleActionInterface::toggleAction()));
        Pose();
        EXPECT_TRUE(bouton->isChecked());
        EXPECT_NE(trace->Image(), sans);
        ASSERT_TRUE(Action(bouton, QAccessibleActionInterface::toggleAction()));
        Pose();
        EXPECT_EQ(trace->Image(), sans);
    }
}

TEST_F(Commandes, TheWheelScrollsThePanelOverAListWithoutTheFocus) {
    OuvreCinetique();
    RunFini();
    cinetique->AnalyseBtn->click();
    Pose();
    // Made low by the user: the panel scrolls.
    cinetique->resize(cinetique->width(), 300);
    Pose();
    TPanneauAnalyse* p = cinetique->PanneauAnalyse;
    auto* zone = p->findChild<QScrollArea*>();
    ASSERT_NE(zone, nullptr);
    ASSERT_TRUE(zone->verticalScrollBar()->isVisible());
    p->DebutCB->setCurrentIndex(1);
    const int avant = p->DebutCB->currentIndex();
    ASSERT_FALSE(p->DebutCB->hasFocus());
    Molette(p->DebutCB);
    EXPECT_EQ(p->DebutCB->currentIndex(), avant);
    EXPECT_GT(zone->verticalScrollBar()->value(), 0);

    // Once the user is in the list, the wheel moves in it.
    DonneFocus(p->DebutCB);
    Molette(p->DebutCB);
    EXPECT_NE(p->DebutCB->currentIndex(), avant);
}

TEST_F(Commandes, TheWheelChangesNoSpinBoxWithoutTheFocus) {
    OuvreCinetique();
    OuvreBeer();
    OuvreSpectreManuel();
    DeuxSpectresManuels();
    spectreManuel->MaximaBtn->click();
    OuvreSpectreAuto();
    DeuxSpectresAuto();
    spectreAuto->MaximaBtn->click();
    QAbstractSpinBox* const boites[] = {cinetique->LambdaSE, beer->LambdaSE,
                                        spectreManuel->PanneauMaxima->SeuilSE,
                                        spectreAuto->PanneauMaxima->SeuilSE};
    for (QAbstractSpinBox* boite : boites) {
        SCOPED_TRACE(boite->accessibleName().toStdString());
        const QString avant = boite->text();
        ASSERT_FALSE(boite->hasFocus());
        Molette(boite);
        EXPECT_EQ(boite->text(), avant);
        EXPECT_EQ(boite->focusPolicy(), Qt::StrongFocus);
        DonneFocus(boite);
        Molette(boite);
        EXPECT_NE(boite->text(), avant);
    }
    // The range of a parametrised scan, before its blank holds it.
    OuvreSpectreManuel();
    for (QSpinBox* boite : {spectreManuel->DebutSE, spectreManuel->FinSE, spectreManuel->pasSE}) {
        const int avant = boite->value();
        Molette(boite);
        EXPECT_EQ(boite->value(), avant) << boite->accessibleName().toStdString();
        EXPECT_EQ(boite->focusPolicy(), Qt::StrongFocus);
    }
}

} // namespace
