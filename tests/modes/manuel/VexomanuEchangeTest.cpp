// Parametrised spectrum: while a scan is in flight, the steps, clearing, saving and the main
// window's mode and link controls wait; the space bar starts nothing.
#include "../commun/Gestes.h"
#include "../commun/Pendant.h"
#include "VexomanuFixture.h"

#include <algorithm>
#include <cmath>

namespace {

class ManuelEchange : public ManuelInstrumentTest {};

TEST_F(ManuelEchange, DuringAScanWhatWouldStartAnotherOrChangeTheCurvesWaits) {
    Gamme(500, 800, 10);
    Balaie(form->BlancBtn);
    Balaie(form->SpectreBtn);
    const QList<QWidget*> tenus{form->BlancBtn, form->SpectreBtn, form->ResetBtn,
                                form->SaveBtn,  FormMain->ComBtn, FormMain->SpectreMinMaxBtn};
    const qsizetype debut = instrument->commands().size();
    form->SpectreBtn->click();
    bool vu = false;
    QuandLambda(530, [&] {
        vu = true;
        EXPECT_EQ(Actifs(tenus), QList<bool>(tenus.size(), false));
        Espace();
        FormMain->ComBtnClick();
        EXPECT_EQ(FormMain->AcquisitionEnCours, mSpectreMinMax);
    });
    ASSERT_TRUE(WaitFor([this] { return form->Etat == esAttente; }));
    EXPECT_TRUE(vu);
    // One scan went out, wavelength after wavelength, and nothing else.
    const QList<int> deplacements = Deplacements(debut);
    EXPECT_EQ(deplacements.value(0), 500);
    EXPECT_TRUE(std::is_sorted(deplacements.cbegin(), deplacements.cend()));
    EXPECT_EQ(instrument->commands().size() - debut, 3 * deplacements.size());
    EXPECT_EQ(form->graphe->NbreCourbe, 2);
    EXPECT_EQ(Actifs(tenus), QList<bool>(tenus.size(), true));
}

} // namespace

namespace {

// The fourth move gets no answer at all.
class ManuelMuetUneFois : public ManuelInstrumentTest {
protected:
    QStringList OptionsInstrument() const override {
        return ManuelInstrumentTest::OptionsInstrument()
               << QStringList{"--fault",       "silence", "--fault-on",    "move",
                              "--fault-after", "3",       "--fault-count", "1"};
    }
};

TEST_F(ManuelMuetUneFois, AScanStoppedDuringASilentMoveStartsAgainASecondLaterWithItsOwnPoints) {
    const auto horloge = HorlogeManuelle();
    Gamme(500, 560, 20);
    form->BlancBtn->click();
    ASSERT_TRUE(WaitFor([this] { return instrument->commandNames().count("move") == 4; }));
    ASSERT_NE(form->HLambda, 0u);
    form->StopBtn->click();
    const qsizetype debut = instrument->commands().size();
    // A silent line holds the next scan back for a second, not until a second Stop.
    horloge->Advance(TEchangeur::SilenceDrainMs - 1);
    EXPECT_FALSE(form->BlancBtn->isEnabled());
    horloge->Advance(1);
    ASSERT_TRUE(form->BlancBtn->isEnabled());
    form->BlancBtn->click();
    ASSERT_TRUE(WaitFor([this] { return form->Etat == esAttente; }));
    EXPECT_TRUE(form->BlancFait);
    EXPECT_EQ(Deplacements(int(debut)), (QList<int>{500, 520, 540, 560}));
    EXPECT_EQ(instrument->commandNames().mid(debut).count("read"), 4);
    for (const int lambda : {500, 520, 540, 560})
        EXPECT_FALSE(std::isnan(form->graphe->AbsRef[lambda])) << lambda;
    EXPECT_TRUE(Boites.isEmpty()) << Boites.join("\n").toStdString();
}

} // namespace
