// Parametrised spectrum: while a scan is in flight, the steps, clearing, saving and the main
// window's mode and link controls wait; the space bar starts nothing.
#include "../commun/Gestes.h"
#include "../commun/Pendant.h"
#include "VexomanuFixture.h"

#include <algorithm>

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
