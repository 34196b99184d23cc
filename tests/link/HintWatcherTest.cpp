// Application-wide hints: the tool tip is the short part, the watcher reports the long part of the
// control under the mouse.
#include "platform/HintWatcher.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

void Entre(QWidget* w) {
    const QPointF p(1, 1);
    QEnterEvent e(p, p, w->mapToGlobal(p));
    QApplication::sendEvent(w, &e);
}

void Sort(QWidget* w) {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST(HintWatcher, SplitsTheHintIntoToolTipAndLongPart) {
    struct Cas {
        QString hint, bulle, longue;
    };
    const Cas cas[] = {
        {"Voie série|Choix de la voie série", "Voie série", "Choix de la voie série"},
        {"|L'écran du Vexo est éteint", "", "L'écran du Vexo est éteint"},
        {"Quitter", "Quitter", "Quitter"},
        {"a|b|c", "a", "b|c"},
        {"", "", ""}};
    for (const Cas& c : cas) {
        QPushButton b;
        HintWatcher::setHint(&b, c.hint);
        EXPECT_EQ(b.toolTip(), c.bulle) << c.hint.toStdString();
        EXPECT_EQ(HintWatcher::longHint(HintWatcher::hintOf(&b)), c.longue);
    }
}

TEST(HintWatcher, ReportsTheLongHintOfTheControlUnderTheMouse) {
    QWidget fenetre;
    auto* rangee = new QHBoxLayout(&fenetre);
    auto* avecBulle = new QPushButton("a", &fenetre);
    auto* sansBulle = new QPushButton("b", &fenetre);
    auto* panneau = new QWidget(&fenetre);
    auto* dansPanneau = new QLabel("c", panneau);
    rangee->addWidget(avecBulle);
    rangee->addWidget(sansBulle);
    rangee->addWidget(panneau);
    HintWatcher::setHint(avecBulle, "Court|Long de a");
    HintWatcher::setHint(panneau, "|Long du panneau");

    HintWatcher watcher;
    QStringList rapportes;
    QObject::connect(&watcher, &HintWatcher::hintChanged,
                     [&](const QString& hint) { rapportes << hint; });
    Entre(&fenetre);
    Entre(avecBulle);
    Entre(avecBulle); // the same hint again is not reported twice
    Sort(avecBulle);
    Entre(sansBulle);
    Entre(dansPanneau); // a control without a hint shows the one it sits on
    Sort(dansPanneau);
    Sort(panneau);
    Entre(avecBulle);
    Sort(avecBulle);
    Sort(&fenetre);
    EXPECT_EQ(rapportes, QStringList({"Long de a", "", "Long du panneau", "", "Long de a", ""}));
    EXPECT_EQ(watcher.currentHint(), "");
}

// A progress text set as the hint of the control under the mouse, or of the one it sits on, is
// reported as it changes, without the mouse moving; another control's hint is not.
TEST(HintWatcher, ReportsAHintChangedUnderTheMouseAtOnce) {
    QWidget fenetre;
    auto* graphe = new QWidget(&fenetre);
    auto* dedans = new QLabel("c", graphe);
    auto* ailleurs = new QPushButton("a", &fenetre);
    HintWatcher watcher;
    QStringList rapportes;
    QObject::connect(&watcher, &HintWatcher::hintChanged,
                     [&](const QString& hint) { rapportes << hint; });
    Entre(dedans);
    HintWatcher::setHint(graphe, "Blanc en cours");
    HintWatcher::setHint(ailleurs, "|Autre chose");
    HintWatcher::setHint(graphe, "Récupération des données");
    HintWatcher::setHint(graphe, QString());
    EXPECT_EQ(rapportes, QStringList({"Blanc en cours", "Récupération des données", ""}));
    // The long part is what a screen reader hears of the control.
    HintWatcher::setHint(ailleurs, "Court|Long");
    EXPECT_EQ(ailleurs->accessibleDescription(), "Long");
    ailleurs->setAccessibleDescription("Décrit autrement");
    HintWatcher::setHint(ailleurs, "|Encore");
    EXPECT_EQ(ailleurs->accessibleDescription(), "Décrit autrement");
}
