// The automatic spectrum window when the instrument hangs up during its blank or a scan: the wait
// ends and says why, and the window offers its steps again; a block cut short says so.
#include "VexoautoFixture.h"
#include "modes/commun/Annonces.h"
#include "support/Accessibilite.h"

#include <cmath>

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

namespace {

// A line of 4800 bauds: the block takes more than a second.
class BlocCoupe : public SpectreTest {
protected:
    QStringList OptionsScan() const override { return {"--baud", "4800", "--line-scale", "1"}; }
};

// The port closed a third of the way into the block (the adapter unplugged): the points that came
// are kept as a spectrum, and the status line says it is incomplete, how many points it holds and
// why, not "Spectre reçu".
TEST_F(BlocCoupe, ABlockCutByClosingThePortKeepsItsPointsAndSaysItIsIncomplete) {
    ASSERT_NO_FATAL_FAILURE(Blanc());
    spectre->SpectreBtnClick();
    ASSERT_TRUE(Attend([this] { return spectre->Decodeur.compteur >= 200; }));
    FermeLaLigne();
    ASSERT_TRUE(Attend([this] { return !spectre->ScanEnCours(); }));
    int points = 0;
    for (int l = 380; l <= 660; ++l)
        points += !std::isnan(spectre->Graphe->valeurY[1][l]);
    ASSERT_GT(points, 90);
    ASSERT_LT(points, 281);
    EXPECT_EQ(points, spectre->Decodeur.PointsRanges());
    EXPECT_EQ(spectre->Graphe->NbreCourbe, 1);
    EXPECT_TRUE(spectre->spectreFait);
    EXPECT_TRUE(Visible(spectre->SaveBtn));
    EXPECT_EQ(
        NomAccessible(spectre->LigneEtat),
        QStringLiteral("Spectre incomplet : %1 points (la liaison série est coupée)").arg(points));
    EXPECT_EQ(temoin.Messages, QStringList{Coupee});
}

} // namespace
