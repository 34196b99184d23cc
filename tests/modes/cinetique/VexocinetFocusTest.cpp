// The kinetics window's space bar works from the moment the window opens: the zero-width box
// holds the keyboard focus, and clicking a tool button leaves it there.
#include "../commun/Gestes.h"
#include "VexocinetFixture.h"

#include <QPushButton>
#include <QToolButton>

namespace {

class FocusCinetique : public CinetiqueInstrumentTest {};

TEST_F(FocusCinetique, TheSpaceBarTakesTheFirstStepAsSoonAsTheWindowOpens) {
    form->hide();
    FormMain->CinetiqueBtnClick();
    ASSERT_TRUE(Attend([this] { return QApplication::focusWidget() == form->EditBidon; }))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                        : "no focus");
    Clic(form->ZeroBtnBis); // a tool button: the instrument zeroes, the focus stays
    EXPECT_EQ(QApplication::focusWidget(), form->EditBidon);
    ASSERT_TRUE(LigneLibre());
    ASSERT_TRUE(Espace());
    ASSERT_TRUE(instrument->waitForCommands(3));
    EXPECT_EQ(instrument->commandNames(), (QStringList{"zero", "read", "move"}));
    EXPECT_EQ(QApplication::focusWidget(), form->EditBidon);
}

TEST_F(FocusCinetique, TheSpaceBarActsOnceTheApplicationComesBackToTheWindow) {
    form->hide();
    FormMain->CinetiqueBtnClick();
    ApplicationRevient();
    EspaceDans(form);
    ASSERT_TRUE(instrument->waitForCommands(1));
    EXPECT_EQ(instrument->commandNames(), QStringList{"move"});
}

} // namespace

namespace {

// A whole run with the keyboard alone, every value the user needs read as a screen reader reads
// it: the status line, the plan's duration, the plot.
TEST_F(FocusCinetique, AWholeRunWithTheKeysAloneReadThroughTheAccessibilityTree) {
    form->hide();
    FormMain->CinetiqueBtnClick();
    ApplicationRevient();
    const auto lu = [this](const char* nom) { return ControleNomme(form, nom); };
    ASSERT_NE(lu("Graphe"), nullptr);
    QWidget* etat = form->findChild<QWidget*>("LigneEtat");
    ASSERT_NE(etat, nullptr);
    EspaceDans(form); // the wavelength
    ASSERT_TRUE(Attend([&] { return NomAccessible(etat) == "Longueur d'onde réglée : 500 nm"; }))
        << NomAccessible(etat).toStdString();
    EspaceDans(form); // the blank
    ASSERT_TRUE(Attend([&] { return NomAccessible(etat) == "Blanc terminé"; }))
        << NomAccessible(etat).toStdString();

    ASSERT_TRUE(VaA(form, "Nbre"));
    ToucheDans(form, Qt::Key_A, Qt::ControlModifier);
    TapeDans(form, "1"); // the smallest plan, 15 intervals: the duration stays, Dt follows
    ASSERT_NE(lu("Durée"), nullptr);
    EXPECT_EQ(ValeurAccessible(lu("Durée")), "00:02:08");
    EXPECT_EQ(ValeurAccessible(lu("Nbre")), "15");
    EXPECT_EQ(NomAccessible(form->LabelDeltat) + " " + DescriptionAccessible(form->LabelDeltat),
              "8 s Intervalle Dt");
    ASSERT_TRUE(VaA(form, "Barre d'espace : étape suivante"));
    temoin.Maintenant = 0;
    EspaceDans(form); // the start
    ASSERT_TRUE(LigneLibre());
    for (qint32 secondes = 8; secondes <= 200 && NomAccessible(etat).startsWith("Acquisition en");
         secondes += 8)
        Tick(secondes);
    // Past the duration of 128 s: the point at 136 s ends the run.
    EXPECT_EQ(NomAccessible(etat), "Acquisition terminée : 18 points");
    EXPECT_TRUE(
        DescriptionAccessible(lu("Graphe")).startsWith("18 points ; dernier : t = 136 s, A = "))
        << DescriptionAccessible(lu("Graphe")).toStdString();
}

} // namespace
