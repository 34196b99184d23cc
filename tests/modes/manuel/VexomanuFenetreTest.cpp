// The parametrised spectrum window without an instrument: its controls, captions, hints, the
// range rules, the estimate and the space bar.
#include "VexomanuFixture.h"
#include "modes/manuel/VexomanuPlan.h"
#include "plot/PaintBox.h"
#include "support/Accessibilite.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

namespace {

// Checks the window at rest: its starting values, texts and accessibility, then how the three
// range boxes, the time estimate, the blank flag and the keyboard act on one another. A change in
// a range box moves the limits of the other end, recomputes the duration and voids the blank,
// which in turn disables the sample button. Limits and seconds per point come from the shared
// Spectro object, so some tests alter it to see the window follow. Where a blank is needed,
// BlancFait is set by hand instead of scanning.
class ManuelFenetre : public ManuelTest {};

// Sends the key straight to the widget, whatever has the focus, and returns once it is handled, so
// checks can follow at once. The text matters: it is what a line edit would insert if the key were
// not discarded.
void Tape(QWidget* cible, Qt::Key touche, const QString& texte) {
    QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier, texte);
    QApplication::sendEvent(cible, &appui);
}

TEST_F(ManuelFenetre, ANewWindowOffersTheBlankOverFiveHundredToEightHundredAtOneNanometre) {
    EXPECT_EQ(form->windowTitle(), "Tracé de spectre avec le Rivorid V.exoPC");
    EXPECT_EQ(form->DebutSE->value(), 500);
    EXPECT_EQ(form->FinSE->value(), 800);
    EXPECT_EQ(form->pasSE->value(), 1);
    // 300 nm in steps of 1 nm at 7 seconds each make 2100 seconds, or 35 minutes.
    EXPECT_EQ(form->PanelDuree->text(), "00:35:00");
    EXPECT_EQ(NomAccessible(form->PanelDuree), "00:35:00");
    EXPECT_EQ(DescriptionAccessible(form->PanelDuree), "Durée estimée du balayage");
    EXPECT_TRUE(form->BlancBtn->isEnabled());
    EXPECT_FALSE(form->SpectreBtn->isEnabled());
    EXPECT_FALSE(form->SaveBtn->isEnabled());
    // The element type is spelled out because the controls have different pointer types, from
    // which a plain braced list could not deduce one.
    for (QWidget* cache :
         std::initializer_list<QWidget*>{form->SpectreGB, form->StopBtn, form->PanelLambda,
                                         form->ResetBtn, form->UndoBtn, form->ReticuleBtn})
        EXPECT_FALSE(cache->isVisible()) << cache->accessibleName().toStdString();
    EXPECT_EQ(form->Etat, esAttente);
    EXPECT_FALSE(form->BlancFait);
    EXPECT_EQ(form->graphe->NbreCourbe, 0);
    EXPECT_EQ(form->graphe->Trace, tSpectre);
    EXPECT_EQ(form->graphe->mondeX.nom, "λ");
    EXPECT_EQ(form->graphe->mondeX.unite, "nm");
    EXPECT_EQ(form->graphe->mondeX.signif, "Longueur d'onde");
    EXPECT_EQ(form->graphe->mondeY.nom, "A");
    EXPECT_EQ(form->graphe->mondeY.signif, "Absorbance");
    EXPECT_EQ(form->graphe->mondeY.maxi, Spectro->MaxiAbs);
    // The axis spans the whole range of the instrument, not the 500 to 800 chosen in the boxes.
    EXPECT_EQ(form->graphe->mondeX.mini, Spectro->MiniLambda);
    EXPECT_EQ(form->graphe->mondeX.maxi, Spectro->MaxiLambda);
}

// What a screen reader gets walking the window: every control named, every text shown said, every
// hint heard, the range, the duration and the plot in words.
TEST_F(ManuelFenetre, AScreenReaderGetsEveryNameValueAndDescription) {
    // Each helper returns the offenders, so comparing with an empty list prints their names when
    // the check fails.
    EXPECT_EQ(ControlesSansNom(form), QStringList());
    EXPECT_EQ(TextesCaches(form), QStringList());
    EXPECT_EQ(IndicesNonDits(form), QStringList());
    EXPECT_EQ(NomAccessible(form->DebutSE) + " " + ValeurAccessible(form->DebutSE), "Mini 500");
    EXPECT_EQ(NomAccessible(form->FinSE) + " " + ValeurAccessible(form->FinSE), "Maxi 800");
    EXPECT_EQ(NomAccessible(form->pasSE) + " " + ValeurAccessible(form->pasSE), "Pas 1");
    EXPECT_EQ(NomAccessible(form->PaintBox) + " : " + DescriptionAccessible(form->PaintBox),
              "Graphe : Aucun spectre");
    EXPECT_EQ(NomAccessible(form->Header), "Lecture du réticule");
    // Gives the next change of step a blank to void, so the hints are read again after the state
    // has switched.
    form->BlancFait = true;
    form->pasSE->setValue(2); // a change of the range: the hints follow the blank's state
    EXPECT_EQ(IndicesNonDits(form), QStringList());
}

TEST_F(ManuelFenetre, ControlsCarryTheirCaptionsHintsAndNames) {
    const std::pair<QWidget*, const char*> textes[] = {{form->SaveBtn, "Sauver"},
                                                       {form->BlancBtn, "Blanc"},
                                                       {form->SpectreBtn, "Spectre"},
                                                       {form->StopBtn, "Stop"},
                                                       {form->ReticuleBtn, "Réticule"},
                                                       {form->ResetBtn, "RàZ"},
                                                       {form->UndoBtn, "Défaire"},
                                                       {form->PrintBtn, "Imprimer"},
                                                       {form->ExitBtn, "Quitter"},
                                                       {form->Mini, "Mini"},
                                                       {form->Maxi, "Maxi"},
                                                       {form->Pas, "Pas"},
                                                       {form->LambdaGB, "Longueur d'onde (nm)"},
                                                       {form->SpectreGB, "Spectres"}};
    for (const auto& [controle, texte] : textes) {
        QString lu = controle->property("text").toString();
        // A group box has no text property and would read as empty, so its title is taken instead.
        if (auto* groupe = qobject_cast<QGroupBox*>(controle))
            lu = groupe->title();
        EXPECT_EQ(lu, QString::fromUtf8(texte));
        // A label may go without an accessible name, since its text is already readable; other
        // controls must have one.
        EXPECT_FALSE(controle->accessibleName().isEmpty() && !qobject_cast<QLabel*>(controle))
            << texte;
    }
    const std::pair<QWidget*, const char*> hints[] = {
        {form->BlancBtn, "|Mettre la cuve avec le solvant puis cliquer ici"},
        {form->SpectreBtn, "|Mettre la cuve avec l'échantillon puis cliquer ici"},
        {form->StopBtn, "|Arrêt de l'acquisition"},
        {form->ResetBtn, "|Supprimer tous les spectres"},
        {form->UndoBtn, "|Supprimer|Supprimer le dernier spectre"},
        {form->PrintBtn, "|Impression du graphe"}};
    for (const auto& [controle, hint] : hints)
        EXPECT_EQ(controle->property("hint").toString(), QString::fromUtf8(hint));
    EXPECT_EQ(form->DebutSE->accessibleName(), "Mini");
    EXPECT_EQ(form->FinSE->accessibleName(), "Maxi");
    EXPECT_EQ(form->pasSE->accessibleName(), "Pas");
    EXPECT_FALSE(form->Edit1->accessibleName().isEmpty());
    // With no width the box stays out of sight yet can still hold the focus and receive the space
    // bar.
    EXPECT_EQ(form->Edit1->width(), 0);
    EXPECT_EQ(ControlesSansNom(form), QStringList());
    ASSERT_EQ(form->SaveBtn->menu(), form->SavePopupMenu);
    QStringList items;
    for (QAction* item : form->SavePopupMenu->actions())
        items << item->text() + (item->isChecked() ? "*" : "");
    // The star marks a checked entry, so this also proves that only the first one is checked at
    // the start.
    EXPECT_EQ(items, (QStringList{"vers Kurvana*", "vers presse papiers", "vers fichier"}));
    EXPECT_TRUE(form->ReticuleBtn->isCheckable());
}

TEST_F(ManuelFenetre, TheRangeSpansAtLeastFiftyNanometresWithinTheInstrument) {
    EXPECT_EQ(form->DebutSE->minimum(), Spectro->MiniLambda);
    // Each end is limited by the other, 50 nm away: 800 - 50 gives 750 here, and 500 + 50 gives
    // 550 for the lower bound of FinSE.
    EXPECT_EQ(form->DebutSE->maximum(), 750);
    EXPECT_EQ(form->FinSE->minimum(), 550);
    EXPECT_EQ(form->FinSE->maximum(), Spectro->MaxiLambda);
    EXPECT_EQ(form->pasSE->minimum(), 1);
    EXPECT_EQ(form->pasSE->maximum(), 20);
    EXPECT_EQ(form->DebutSE->singleStep(), 10);
    EXPECT_EQ(form->FinSE->singleStep(), 10);
    form->FinSE->setValue(600);
    // The limits follow each change at once: 600 - 50 = 550, then 520 + 50 = 570 below.
    EXPECT_EQ(form->DebutSE->maximum(), 550);
    form->DebutSE->setValue(520);
    EXPECT_EQ(form->FinSE->minimum(), 570);
    // Past its bound a value stops at the bound.
    form->DebutSE->setValue(590);
    EXPECT_EQ(form->DebutSE->value(), 550);
    // The step is changed with the arrows, not typed.
    auto* texte = form->pasSE->findChild<QLineEdit*>();
    // The line edit is the spin box's own inner editor; the assertion stops the test before a null
    // pointer is used.
    ASSERT_NE(texte, nullptr);
    EXPECT_TRUE(texte->isReadOnly());
    form->pasSE->stepUp();
    EXPECT_EQ(form->pasSE->value(), 2);
}

TEST_F(ManuelFenetre, OnActivationTheRangeKeepsWithinTheInstrumentInUse) {
    const qint32 maxi = Spectro->MaxiLambda;
    Spectro->MaxiLambda = 700;
    form->FormActivate();
    // The real limit is put back before the checks, so the 700 seen below can only have been taken
    // over during FormActivate.
    Spectro->MaxiLambda = maxi;
    EXPECT_EQ(form->FinSE->maximum(), 700);
    // The old value of 800 is pulled down to the new maximum. The start limit becomes 700 - 50 =
    // 650, and 200 steps of 7 seconds give 00:23:20.
    EXPECT_EQ(form->FinSE->value(), 700);
    EXPECT_EQ(form->DebutSE->maximum(), 650);
    EXPECT_EQ(form->PanelDuree->text(), "00:23:20");
}

TEST_F(ManuelFenetre, TheEstimateFollowsTheRangeTheStepAndTheSecondsPerPoint) {
    form->pasSE->setValue(10);
    // 300 nm by 10 is 30 steps, and 30 times 7 seconds is 210 seconds.
    EXPECT_EQ(form->PanelDuree->text(), "00:03:30");
    Spectro->IntervalGOTO = 31;
    // Changing IntervalGOTO does not refresh the estimate by itself, and setting a spin box to the
    // value it already has emits no signal. Going through 20 and back to 10 forces the
    // recalculation: 30 times 31 is 930 seconds.
    form->pasSE->setValue(20);
    form->pasSE->setValue(10);
    EXPECT_EQ(form->PanelDuree->text(), "00:15:30");
    // A whole day or more shows as hours beyond 24.
    Spectro->IntervalGOTO = 400;
    form->pasSE->setValue(1);
    // 300 steps of 400 seconds make 120000 seconds, which is 33 hours and 20 minutes.
    EXPECT_EQ(form->PanelDuree->text(), "33:20:00");
}

TEST_F(ManuelFenetre, AnyChangeOfTheRangeVoidsTheBlank) {
    for (QSpinBox* boite : {form->DebutSE, form->FinSE, form->pasSE}) {
        // The flag is raised again for each box, otherwise the first change would hide a box that
        // fails to clear it.
        form->BlancFait = true;
        // The step must really change the value, as a box already at its maximum would signal
        // nothing.
        boite->stepUp();
        EXPECT_FALSE(form->BlancFait);
        EXPECT_FALSE(form->SpectreBtn->isEnabled());
    }
}

TEST_F(ManuelFenetre, TheSpaceBarStartsTheBlankAndOtherKeysAreDiscarded) {
    Tape(form->Edit1, Qt::Key_A, "a");
    EXPECT_EQ(form->Edit1->text(), "");
    EXPECT_EQ(form->Etat, esAttente);
    Tape(form->Edit1, Qt::Key_Space, " ");
    // Without a blank only the blank button is enabled, so the space bar starts that scan and not
    // a sample.
    EXPECT_EQ(form->Etat, esBlancEnCours);
    EXPECT_EQ(form->Edit1->text(), "");
    // During the scan neither button is enabled: the space does nothing.
    Tape(form->Edit2, Qt::Key_Space, " ");
    EXPECT_EQ(form->Etat, esBlancEnCours);
    // Stop returns the window to waiting, so the test does not end with a scan under way.
    form->StopBtn->click();
    EXPECT_EQ(form->Etat, esAttente);
}

TEST_F(ManuelFenetre, TheZeroWidthBoxHoldsTheFocusFromTheStart) {
    EXPECT_TRUE(form->Edit1->hasFocus());
    form->BlancBtn->click();
    // Starting a scan must not take the focus away, or the space bar would no longer reach this
    // box.
    EXPECT_TRUE(form->Edit1->hasFocus());
    form->StopBtn->click();
}

} // namespace
