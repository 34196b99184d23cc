// Beer-Lambert: while a reading, a zero or a move is in flight, nothing the user does starts
// another exchange or lands data in the window; a reading whose value comes while a box is open is
// stored as it comes; a move ends on its ESC or on its 2 s bound; closing gives the reading up.
#include "../commun/Gestes.h"
#include "../commun/Pendant.h"
#include "VexobeerFixture.h"
#include "modes/commun/Annonces.h"

#include <QMessageBox>
#include <cmath>

namespace {

// Readings that take 80 ms, time enough to act during them.
class BeerLent : public BeerInstrumentTest {
protected:
    QStringList OptionsInstrument() const override {
        return {"--time-scale", "0.1", "--baud", "0", "--noise", "0", "--sample", "series"};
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
    bool vu = false;
    PendantLaMesure([&] {
        vu = true;
        EXPECT_FALSE(form->MajBtn->isEnabled());
        EXPECT_FALSE(form->LambdaSE->isEnabled());
        Clic(form->MajBtn);
        QKeyEvent monte(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
        QApplication::sendEvent(form->LambdaSE, &monte);
        Espace();
    });
    Enregistre();
    ASSERT_TRUE(vu);
    EXPECT_EQ(NomsDepuis(debut), (QStringList{"measure", "read"}));
    EXPECT_EQ(form->Graphe->nbrePoints, 1);
    EXPECT_FALSE(std::isnan(form->Graphe->valeurY[1][0]));
    EXPECT_TRUE(form->MajBtn->isEnabled());
    EXPECT_TRUE(form->LambdaSE->isEnabled());
    EXPECT_EQ(form->LambdaSE->value(), 600);
}

TEST_F(BeerLent, EveryControlThatWouldChangeTheSeriesWaitsAndComesBackAfter) {
    Prepare();
    for (int i = 0; i < 3; ++i)
        Enregistre();
    ASSERT_EQ(form->Graphe->nbrePoints, 3);
    const QList<QWidget*> tenus{form->LambdaSE, form->ZeroBtn,    form->EnregistreBtn,
                                form->ModeBtn0, form->ResetBtn,   form->UndoBtn,
                                form->SaveBtn,  form->BeerCalcCB, FormMain->ComBtn};
    const QList<QWidget*> libres{form->PrintBtn0, form->ExitBtn0};
    bool vu = false;
    PendantLaMesure([&] {
        vu = true;
        EXPECT_EQ(Actifs(tenus), QList<bool>(tenus.size(), false));
        EXPECT_EQ(Actifs(libres), QList<bool>(libres.size(), true));
        // The window refreshing its controls meanwhile does not free them.
        form->InitAttente();
        EXPECT_FALSE(form->UndoBtn->isEnabled());
    });
    Enregistre();
    EXPECT_TRUE(vu);
    EXPECT_EQ(form->Graphe->nbrePoints, 4);
    EXPECT_EQ(Actifs(tenus), QList<bool>(tenus.size(), true));
}

TEST_F(BeerLent, QuitterDuringAReadingGivesItUpAndNoPointLandsInTheHiddenWindow) {
    Prepare();
    for (int i = 0; i < 3; ++i)
        Enregistre();
    ASSERT_EQ(form->Graphe->nbrePoints, 3);
    PendantLaMesure([this] { Clic(form->ExitBtn0); });
    Enregistre();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(temoin.Questions, QStringList{"Sauvegarde"});
    EXPECT_EQ(FormMain->AcquisitionEnCours, mNone);
    // The reading given up has ended on the line, unseen.
    EXPECT_EQ(instrument->commandNames().count("measure"), 4);
    EXPECT_EQ(form->Graphe->nbrePoints, 3);
    EXPECT_TRUE(temoin.Messages.isEmpty()) << temoin.Messages.join("\n").toStdString();
}

// The value comes while the user has the print question open: it is stored then, not once the box
// is closed.
TEST_F(BeerLent, AReadingWhoseValueComesWhileABoxIsOpenIsStoredAsItComes) {
    Prepare();
    QStringList pendantLaBoite;
    const auto boite = temoin.Objet->Boite;
    temoin.Objet->Boite = [&, boite](QWidget* parent, QMessageBox::Icon icone, const QString& titre,
                                     const QString& texte, QMessageBox::StandardButtons boutons) {
        EXPECT_TRUE(WaitFor([this] { return form->Graphe->nbrePoints == 1; }));
        pendantLaBoite = Mesures();
        return boite(parent, icone, titre, texte, boutons);
    };
    form->EnregistreBtn->click();
    ASSERT_TRUE(form->PrintBtn0->isEnabled());
    form->PrintBtn0->click();
    EXPECT_EQ(temoin.Questions, QStringList{"Impression ?"});
    EXPECT_EQ(pendantLaBoite, QStringList{"0 0,15"});
    EXPECT_EQ(Mesures(), QStringList{"0 0,15"});
    EXPECT_TRUE(form->EnregistreBtn->isEnabled());
    EXPECT_TRUE(temoin.Messages.isEmpty());
}

class BeerDeplacement : public BeerInstrumentTest {
protected:
    // The controls a move holds, and what a move shows meanwhile.
    void PendantLeDeplacement() {
        EXPECT_NE(form->Hlambda, 0);
        EXPECT_FALSE(form->MajBtn->isVisible());
        EXPECT_FALSE(form->LambdaSE->isEnabled());
        EXPECT_FALSE(form->ClavierEdit->isEnabled());
        EXPECT_FALSE(form->ZeroBtn->isEnabled());
        EXPECT_FALSE(form->EnregistreBtn->isEnabled());
        EXPECT_EQ(form->Timer->interval(), TBeerForm::AttenteDeplacementMs);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // The space bar records nothing while the instrument moves.
        Tape(form->LambdaSE, Qt::Key_Space, " ");
        EXPECT_EQ(form->Graphe->nbrePoints, 0);
    }

    // The move over, the window as before it, MàJ no longer shown.
    void Fini() {
        EXPECT_EQ(form->Hlambda, 0);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(form->LambdaSE->isEnabled());
        EXPECT_TRUE(form->ZeroBtn->isEnabled());
        EXPECT_TRUE(form->EnregistreBtn->isEnabled());
        EXPECT_FALSE(form->Timer->isActive());
        EXPECT_EQ(form->Timer->interval(), TBeerForm::IntervalleClignotement);
        EXPECT_FALSE(form->MajBtn->isVisible());
    }
};

// The move ends on its own ESC, or on its 2 s bound (the timer's tick at that interval); given up
// on its bound, its ESC is taken off the line and the next reading is the next command's.
TEST_F(BeerDeplacement, AMoveEndsOnItsOwnEscOrOnItsBound) {
    for (const bool parEsc : {true, false}) {
        form->LambdaSE->setValue(parEsc ? 520 : 530);
        form->MajBtn->click();
        ASSERT_NO_FATAL_FAILURE(PendantLeDeplacement());
        if (parEsc)
            ASSERT_TRUE(WaitFor([this] { return form->Hlambda == 0; }));
        else
            form->TimerTimer();
        EXPECT_EQ(form->Hlambda, 0);
        ASSERT_TRUE(Lecture());
        Fini();
        EXPECT_EQ(form->LigneEtat->text(),
                  parEsc ? QStringLiteral("Longueur d'onde réglée : 520 nm") : QString());
    }
    EXPECT_EQ(instrument->commandNames(), (QStringList{"move", "move"}));
    Enregistre();
    EXPECT_EQ(instrument->commandNames(), (QStringList{"move", "move", "measure", "read"}));
    EXPECT_EQ(form->Graphe->nbrePoints, 1);
}

// The instrument never ends the move: on its bound the window is free, and the line a second
// later at most.
class BeerDeplacementMuet : public BeerDeplacement {
protected:
    QStringList OptionsInstrument() const override {
        return BeerInstrumentTest::OptionsInstrument()
               << QStringList{"--fault", "silence", "--fault-on", "move", "--fault-count", "1"};
    }
};

TEST_F(BeerDeplacementMuet, AMoveWithoutItsEscEndsOnItsBoundAndFreesTheLineASecondLater) {
    HorlogeManuelle();
    form->LambdaSE->setValue(520);
    form->MajBtn->click();
    ASSERT_TRUE(instrument->waitForCommands(1));
    ASSERT_NO_FATAL_FAILURE(PendantLeDeplacement());
    form->TimerTimer();
    EXPECT_EQ(form->Hlambda, 0);
    EXPECT_TRUE(FormMain->Echanges->Occupe()) << "the ESC it owes may still come";
    horloge->Advance(TEchangeur::SilenceDrainMs);
    EXPECT_FALSE(FormMain->Echanges->Occupe());
    Fini();
    Enregistre();
    EXPECT_EQ(instrument->commandNames(), (QStringList{"move", "measure", "read"}));
    EXPECT_EQ(form->Graphe->nbrePoints, 1);
}

TEST_F(BeerDeplacementMuet, ClosingDuringAMoveGivesItUpWithItsBoundAndItsHourglass) {
    HorlogeManuelle();
    form->MajBtn->click();
    ASSERT_NE(form->Hlambda, 0);
    form->close();
    EXPECT_EQ(form->Hlambda, 0);
    EXPECT_FALSE(form->Timer->isActive());
    horloge->Advance(TEchangeur::SilenceDrainMs);
    EXPECT_FALSE(FormMain->Echanges->Occupe());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(form->LambdaSE->isEnabled());
}

} // namespace
