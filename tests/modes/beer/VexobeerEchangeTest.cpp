// Beer-Lambert: while a reading, a zero or a move is in flight, nothing the user does starts
// another exchange or lands data in the window; closing gives the reading up at once.
#include "../commun/Gestes.h"
#include "../commun/Pendant.h"
#include "VexobeerFixture.h"

#include <cmath>

namespace {

// Readings that take 0.4 s, time enough to act during them.
class BeerLent : public BeerInstrumentTest {
protected:
    QStringList OptionsInstrument() const override {
        return {"--time-scale", "0.5", "--baud", "0", "--noise", "0", "--sample", "series"};
    }

    // To be called before the click that starts the reading: it arranges for pendant to run when
    // the instrument gets its "measure" command, so the function acts while the form waits.
    void PendantLaMesure(const std::function<void()>& pendant) {
        QuandCommande(form, *instrument, "measure", pendant);
    }

    // Names of the commands received since position debut, which leaves out what Prepare
    // exchanged.
    QStringList NomsDepuis(int debut) const { return instrument->commandNames().mid(debut); }
};

TEST_F(BeerLent, MajAndTheWavelengthBoxWaitWhileAReadingIsInFlight) {
    Prepare();
    form->LambdaSE->setValue(600);
    ASSERT_TRUE(form->MajBtn->isVisible());
    const int debut = instrument->commands().size();
    // Set inside the function and asserted afterwards: if no reading had started, the expectations
    // in it would be skipped without a failure.
    bool vu = false;
    PendantLaMesure([&] {
        vu = true;
        EXPECT_FALSE(form->MajBtn->isEnabled());
        EXPECT_FALSE(form->LambdaSE->isEnabled());
        Clic(form->MajBtn);
        // Sent straight to the box, as a key press would arrive. If it were taken, the value would
        // move off 600, which the last check would show.
        QKeyEvent monte(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
        QApplication::sendEvent(form->LambdaSE, &monte);
        Espace();
    });
    // The click comes back once the reading is over, so the results can be checked on the next
    // lines without waiting.
    form->EnregistreBtn->click();
    ASSERT_TRUE(vu);
    // One reading and nothing else: a wavelength move or a second reading would add names to this
    // list.
    EXPECT_EQ(NomsDepuis(debut), (QStringList{"measure", "read"}));
    EXPECT_EQ(form->Graphe->nbrePoints, 1);
    EXPECT_FALSE(std::isnan(form->Graphe->valeurY[1][0]));
    EXPECT_TRUE(form->MajBtn->isEnabled());
    EXPECT_TRUE(form->LambdaSE->isEnabled());
    EXPECT_EQ(form->LambdaSE->value(), 600);
}

TEST_F(BeerLent, EveryControlThatWouldChangeTheSeriesWaitsAndComesBackAfter) {
    Prepare();
    // With points in the series, undoing, resetting and saving have something to act on, so those
    // buttons are usable before the reading holds them.
    for (int i = 0; i < 3; ++i)
        form->EnregistreBtn->click();
    ASSERT_EQ(form->Graphe->nbrePoints, 3);
    const QList<QWidget*> tenus{form->LambdaSE, form->ZeroBtn,    form->EnregistreBtn,
                                form->ModeBtn0, form->ResetBtn,   form->UndoBtn,
                                form->SaveBtn,  form->BeerCalcCB, FormMain->ComBtn};
    // Printing does not change the series, and leaving must stay possible at any time.
    const QList<QWidget*> libres{form->PrintBtn0, form->ExitBtn0};
    PendantLaMesure([&] {
        EXPECT_EQ(Actifs(tenus), QList<bool>(tenus.size(), false));
        EXPECT_EQ(Actifs(libres), QList<bool>(libres.size(), true));
        // The window refreshing its controls meanwhile does not free them.
        form->InitAttente();
        EXPECT_FALSE(form->UndoBtn->isEnabled());
    });
    form->EnregistreBtn->click();
    EXPECT_EQ(form->Graphe->nbrePoints, 4);
    EXPECT_EQ(Actifs(tenus), QList<bool>(tenus.size(), true));
}

TEST_F(BeerLent, QuitterDuringAReadingGivesItUpAndNoPointLandsInTheHiddenWindow) {
    Prepare();
    for (int i = 0; i < 3; ++i)
        form->EnregistreBtn->click();
    ASSERT_EQ(form->Graphe->nbrePoints, 3);
    PendantLaMesure([this] { Clic(form->ExitBtn0); });
    form->EnregistreBtn->click();
    EXPECT_FALSE(form->isVisible());
    // The three earlier points are unsaved, so closing asks about them even though a reading was
    // under way.
    EXPECT_EQ(temoin.Questions, QStringList{"Sauvegarde"});
    EXPECT_EQ(FormMain->AcquisitionEnCours, mNone);
    // Longer than the reading's 0.4 s, so an answer arriving after the window closed would have
    // had time to add a fourth point.
    RunEventsFor(600);
    EXPECT_EQ(form->Graphe->nbrePoints, 3);
    EXPECT_TRUE(temoin.Messages.isEmpty()) << temoin.Messages.join("\n").toStdString();
}

} // namespace
