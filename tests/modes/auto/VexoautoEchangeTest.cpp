// Automatic spectrum: while a blank or a scan is in flight, the steps, saving, undoing, clearing
// and the main window's mode and link controls wait; the space bar starts nothing.
#include "../commun/Gestes.h"
#include "../commun/Pendant.h"
#include "VexoautoFixture.h"

namespace {

// Sweeps of about half a second.
class EchangeSpectre : public SpectreTest {
protected:
    QStringList OptionsScan() const override { return {"--sweep-ms", "200"}; }
};

TEST_F(EchangeSpectre, DuringAScanWhatWouldStartAnotherOrChangeTheSpectraWaits) {
    Blanc();
    Scan();
    const QList<QWidget*> tenus{spectre->BlancBtn, spectre->SpectreBtn, spectre->SaveBtn,
                                spectre->UndoBtn,  spectre->ResetBtn,   FormMain->ComBtn};
    ASSERT_EQ(Actifs(tenus), QList<bool>(tenus.size(), true));
    const qsizetype avant = instrument->commands().size();
    spectre->SpectreBtnClick();
    EXPECT_EQ(Actifs(tenus), QList<bool>(tenus.size(), false));
    EXPECT_TRUE(spectre->ExitBtn0->isEnabled());
    Espace();
    FormMain->ComBtnClick();
    ASSERT_TRUE(Attend([this] { return !spectre->scanEnCours; }));
    EXPECT_EQ(instrument->commandNames().mid(avant), QStringList{"scan"});
    EXPECT_EQ(spectre->Graphe->NbreCourbe, 2);
    EXPECT_EQ(Actifs(tenus), QList<bool>(tenus.size(), true));
}

} // namespace
