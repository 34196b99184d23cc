// The automatic spectrum window when the instrument hangs up during its blank or a scan: the wait
// ends and says why, and the window offers its steps again.
#include "VexoautoFixture.h"

namespace {

const QString Coupee = QStringLiteral("Le spectro ne répond plus : la liaison série est coupée.");

class SpectreCoupe : public SpectreTest {};

TEST_F(SpectreCoupe, ABlankCutByTheLineEndsItsWaitAndSaysSo) {
    ASSERT_NO_FATAL_FAILURE(Relance({"--fault", "hangup", "--fault-on", "blank"}));
    spectre->BlancBtnClick();
    ASSERT_TRUE(Attend([this] { return spectre->triggerEsc == 0; }));
    EXPECT_FALSE(spectre->blancFait);
    EXPECT_TRUE(spectre->BlancBtn->isEnabled());
    EXPECT_FALSE(Visible(spectre->SpectreBtn));
    EXPECT_EQ(temoin.Messages, QStringList{Coupee});
}

TEST_F(SpectreCoupe, AScanCutByTheLineGivesThePortBackAndKeepsTheSpectraHeld) {
    ASSERT_NO_FATAL_FAILURE(
        Relance({"--fault", "hangup", "--fault-on", "scan", "--fault-after", "1"}));
    ASSERT_NO_FATAL_FAILURE(Blanc());
    ASSERT_NO_FATAL_FAILURE(Scan());
    const Vecteur premier = spectre->Graphe->valeurY[1];
    spectre->SpectreBtnClick();
    ASSERT_TRUE(Attend([this] { return !spectre->ScanEnCours(); }));
    EXPECT_EQ(spectre->Graphe->NbreCourbe, 1);
    EXPECT_EQ(spectre->Graphe->valeurY[1], premier);
    EXPECT_TRUE(Visible(spectre->SaveBtn));
    EXPECT_TRUE(spectre->BlancBtn->isEnabled());
    EXPECT_EQ(temoin.Messages, QStringList{Coupee});
}

} // namespace
