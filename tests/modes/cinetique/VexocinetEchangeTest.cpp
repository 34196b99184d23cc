// Kinetics: while a blank or a reading is in flight, the steps, the plan, clearing, saving and the
// main window's mode and link controls wait; the space bar takes no step.
#include "../commun/Gestes.h"
#include "../commun/Pendant.h"
#include "VexocinetFixture.h"

#include <QToolButton>

namespace {

// Blanks and measurements that take 0.3 s or more.
class CinetiqueLente : public CinetiqueInstrumentTest {
protected:
    // Replaces the base class's options instead of adding to them: a time scale of 0.4 rather than
    // 0.01 keeps a command in flight long enough for the tests to press keys and click meanwhile.
    QStringList OptionsInstrument() const override {
        return {"--time-scale", "0.4", "--baud", "0", "--noise", "0", "--sample", "kinetics"};
    }

    QList<QWidget*> Tenus() const {
        return {form->LambdaSE, form->StartBtn, form->ZeroBtnBis, form->ResetBtn,
                form->SaveBtn,  form->DureeSB,  form->NbreEdit,   FormMain->ComBtn};
    }
};

TEST_F(CinetiqueLente, DuringABlankNothingStartsTheRunNorChangesThePlan) {
    JusquAttente();
    const qsizetype avant = instrument->commands().size();
    // Set inside the callback, whose expectations prove something only if it ran; without the
    // check on vu the test would pass even when no zero was seen.
    bool vu = false;
    QuandCommande(form, *instrument, "zero", [&] {
        vu = true;
        EXPECT_EQ(Actifs(Tenus()), QList<bool>(Tenus().size(), false));
        Espace();
        Clic(form->StartBtn);
    });
    // The checks below depend on this click returning only when the blank is over. The space bar
    // and the click tried during it must leave no trace: a step taken would show as an extra
    // command after zero and read.
    form->ZeroBtnBis->click();
    EXPECT_TRUE(vu);
    EXPECT_EQ(instrument->commandNames().mid(avant), (QStringList{"zero", "read"}));
    EXPECT_EQ(form->EtatAcq, eaAttente);
    EXPECT_EQ(Actifs(Tenus()), QList<bool>(Tenus().size(), true));
}

TEST_F(CinetiqueLente, DuringAReadingThePlanAndTheBlankWaitAndStopGivesItUp) {
    JusquAttente();
    bool vu = false;
    QuandCommande(form, *instrument, "measure", [&] {
        vu = true;
        EXPECT_FALSE(form->ZeroBtnBis->isEnabled());
        EXPECT_FALSE(form->DureeSB->isEnabled());
        EXPECT_FALSE(FormMain->ComBtn->isEnabled());
        EXPECT_TRUE(form->StopBtn->isEnabled());
        // Stop in mid-reading drops that reading: no point is stored and the window goes back to
        // eaAttente, not to a finished run, with its controls enabled again.
        form->StopBtn->click();
    });
    form->StartBtn->click();
    EXPECT_TRUE(vu);
    EXPECT_EQ(form->EtatAcq, eaAttente);
    EXPECT_EQ(form->Graphe->nbrePoints, 0);
    EXPECT_TRUE(form->ZeroBtnBis->isEnabled());
    EXPECT_TRUE(form->DureeSB->isEnabled());
    EXPECT_TRUE(FormMain->ComBtn->isEnabled());
}

} // namespace

namespace {

// The first value asked for never comes: not a byte after the "T".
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
    form->LambdaBtnClick();
    ASSERT_TRUE(Attend([this] { return form->EtatAcq == eaReglageZero; }));
    form->ZeroBtnClick();
    EXPECT_EQ(temoin.Messages,
              QStringList{"Le blanc n'a pas pu être fait : pas de valeur après la fin de mesure. "
                          "Le zéro précédent est gardé ; refaire le blanc."});
    EXPECT_EQ(form->EtatAcq, eaReglageZero);
    form->ZeroBtnClick();
    EXPECT_EQ(form->EtatAcq, eaAttente);
    EXPECT_EQ(temoin.Messages.size(), 1);
}

} // namespace
