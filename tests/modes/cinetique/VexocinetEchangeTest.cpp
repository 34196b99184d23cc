// Kinetics: while a blank or a reading is in flight, the steps, the plan, clearing, saving and the
// main window's mode and link controls wait; the space bar takes no step.
#include "../commun/Gestes.h"
#include "../commun/Pendant.h"
#include "VexocinetFixture.h"

#include <QToolButton>

namespace {

// Blanks and measurements that take a while (150 and 80 ms), time enough to act during them.
class CinetiqueLente : public CinetiqueInstrumentTest {
protected:
    QStringList OptionsInstrument() const override {
        return {"--time-scale", "0.1", "--baud", "0", "--noise", "0", "--sample", "kinetics"};
    }

    QList<QWidget*> Tenus() const {
        return {form->StartBtn, form->ZeroBtnBis, form->ResetBtn,  form->SaveBtn,
                form->DureeSB,  form->NbreEdit,   FormMain->ComBtn};
    }
};

TEST_F(CinetiqueLente, DuringABlankNothingStartsTheRunNorChangesThePlan) {
    ASSERT_NO_FATAL_FAILURE(JusquAttente());
    const qsizetype avant = instrument->commands().size();
    bool vu = false;
    QuandCommande(form, *instrument, "zero", [&] {
        vu = true;
        EXPECT_EQ(Actifs(Tenus()), QList<bool>(Tenus().size(), false));
        Espace();
        Clic(form->StartBtn);
    });
    form->ZeroBtnBis->click();
    ASSERT_TRUE(Attend([&] { return vu; }));
    ASSERT_TRUE(LigneLibre());
    EXPECT_EQ(instrument->commandNames().mid(avant), (QStringList{"zero", "read"}));
    EXPECT_EQ(form->EtatAcq, eaAttente);
    EXPECT_EQ(Actifs(Tenus()), QList<bool>(Tenus().size(), true));
}

TEST_F(CinetiqueLente, DuringAReadingThePlanAndTheBlankWaitAndStopGivesItUp) {
    ASSERT_NO_FATAL_FAILURE(JusquAttente());
    bool vu = false;
    QuandCommande(form, *instrument, "measure", [&] {
        vu = true;
        EXPECT_FALSE(form->ZeroBtnBis->isEnabled());
        EXPECT_FALSE(form->DureeSB->isEnabled());
        EXPECT_FALSE(FormMain->ComBtn->isEnabled());
        EXPECT_TRUE(form->StopBtn->isEnabled());
        form->StopBtn->click();
    });
    form->StartBtn->click();
    ASSERT_TRUE(Attend([&] { return vu; }));
    EXPECT_EQ(form->EtatAcq, eaAttente);
    // The reading given up still ends on the line, unseen.
    ASSERT_TRUE(LigneLibre());
    EXPECT_EQ(form->Graphe->nbrePoints, 0);
    EXPECT_EQ(form->EtatAcq, eaAttente);
    EXPECT_TRUE(form->ZeroBtnBis->isEnabled());
    EXPECT_TRUE(form->DureeSB->isEnabled());
    EXPECT_TRUE(FormMain->ComBtn->isEnabled());
    EXPECT_TRUE(temoin.Messages.isEmpty());
}

} // namespace

namespace {

// The first value asked for never comes: not a byte after the "T". The value's limit passes on
// the test's clock.
class ValeurMuette : public CinetiqueInstrumentTest {
protected:
    // Adds to the base options, so the fast time scale stays. A fault count of 1 silences just the
    // first read, which lets the second blank succeed.
    QStringList OptionsInstrument() const override {
        return CinetiqueInstrumentTest::OptionsInstrument()
               << QStringList{"--fault", "silence", "--fault-on", "read", "--fault-count", "1"};
    }
};

TEST_F(ValeurMuette, ABlankWithNoValueAtAllSaysSoAndTheNextOneWorks) {
    HorlogeManuelle();
    form->LambdaBtnClick();
    ASSERT_TRUE(Attend([this] { return form->EtatAcq == eaReglageZero; }));
    form->ZeroBtnClick();
    ASSERT_TRUE(Attend([this] { return instrument->commandNames().count("read") == 1; }));
    horloge->Advance(600);
    EXPECT_EQ(temoin.Messages,
              QStringList{"Le blanc n'a pas pu être fait : pas de valeur après la fin de mesure. "
                          "Le zéro précédent est gardé ; refaire le blanc."});
    EXPECT_EQ(form->EtatAcq, eaReglageZero);
    // What the value still owes is waited for a second after "E" at most.
    horloge->Advance(TEchangeur::SilenceDrainMs - 600);
    EXPECT_FALSE(FormMain->Echanges->Occupe());
    form->ZeroBtnClick();
    ASSERT_TRUE(Attend([this] { return form->EtatAcq == eaAttente; }));
    EXPECT_EQ(temoin.Messages.size(), 1);
}

} // namespace
