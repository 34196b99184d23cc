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

namespace {

// The line paced at 4800 bauds: a block lasts about a second and a quarter.
class BlocLent : public SpectreTest {
protected:
    QStringList OptionsScan() const override { return {"--baud", "4800", "--line-scale", "1"}; }
};

TEST_F(BlocLent, ANewScanRightAfterClosingMidBlockDecodesItsOwnBlock) {
    Blanc();
    Scan();
    const Vecteur spectre1 = spectre->Graphe->valeurY[1];
    spectre->KurvanaMClick(spectre->ClipM); // handed over: the next scan replaces it
    spectre->SpectreBtnClick();
    ASSERT_TRUE(Attend([this] { return spectre->Decodeur.compteur > 100; }));
    spectre->ExitBtn0->click();
    FormMain->SpectreAutoBtnClick();
    spectre->SpectreBtnClick();
    ASSERT_TRUE(Attend([this] { return !spectre->scanEnCours; }));
    EXPECT_EQ(spectre->Decodeur.Lambda0, 380);
    EXPECT_EQ(spectre->Decodeur.NbreTotal, 281);
    EXPECT_EQ(spectre->Graphe->NbreCourbe, 1);
    EXPECT_EQ(spectre->Graphe->valeurY[1], spectre1);
    EXPECT_TRUE(temoin.Messages.isEmpty());
}

} // namespace

namespace {

// A second of the window's limits lasts 10 ms.
class SpectreMuet : public SpectreTest {
protected:
    void SetUp() override {
        SpectreTest::SetUp();
        temoin.Objet->MsParSeconde = 10;
    }
};

TEST_F(SpectreMuet, ASilentBlankEndsWithAMessageAndTheWindowReadyForAnother) {
    Relance({"--fault", "silence", "--fault-on", "blank", "--fault-count", "1"});
    spectre->BlancBtnClick();
    ASSERT_TRUE(Attend([this] { return !temoin.Messages.isEmpty(); }));
    EXPECT_EQ(temoin.Messages,
              QStringList{"Le spectro ne répond plus : pas de fin de blanc en 173 s."});
    EXPECT_FALSE(spectre->blancFait);
    EXPECT_EQ(spectre->triggerEsc, 0);
    EXPECT_TRUE(spectre->BlancBtn->isEnabled());
    EXPECT_FALSE(Visible(spectre->SpectreBtn));
    EXPECT_EQ(spectre->cursor().shape(), Qt::ArrowCursor);
    Blanc();
}

TEST_F(SpectreMuet, ASilentScanEndsWithAMessageAndKeepsTheSpectraHeldBeforeIt) {
    Blanc();
    Scan();
    const Vecteur spectre1 = spectre->Graphe->valeurY[1];
    Relance({"--fault", "silence", "--fault-on", "scan"});
    spectre->SpectreBtnClick();
    ASSERT_TRUE(Attend([this] { return !temoin.Messages.isEmpty(); }));
    EXPECT_EQ(temoin.Messages, QStringList{"Le spectro ne répond plus : pas de spectre en 174 s."});
    EXPECT_FALSE(spectre->scanEnCours);
    EXPECT_EQ(spectre->Graphe->NbreCourbe, 1);
    EXPECT_EQ(spectre->Graphe->valeurY[1], spectre1);
    EXPECT_TRUE(spectre->SpectreBtn->isEnabled());
    EXPECT_TRUE(spectre->BlancBtn->isEnabled());
}

TEST_F(SpectreMuet, ABlockThatStopsHalfWayKeepsItsPointsAndSaysWhere) {
    Blanc();
    Relance({"--scan-bytes", "300"});
    spectre->SpectreBtnClick();
    ASSERT_TRUE(Attend([this] { return !temoin.Messages.isEmpty(); }));
    EXPECT_EQ(temoin.Messages, QStringList{"Le spectro ne répond plus : le spectre s'est arrêté "
                                           "après 300 octets sur 569."});
    EXPECT_EQ(spectre->Graphe->NbreCourbe, 1);
    EXPECT_FALSE(std::isnan(spectre->Graphe->valeurY[1][380]));
    EXPECT_TRUE(std::isnan(spectre->Graphe->valeurY[1][660]));
    EXPECT_TRUE(spectre->SpectreBtn->isEnabled());
}

} // namespace

namespace {

// Sweeps of 1.7 s: longer than the line may stay silent before a new command goes.
class BalayageLong : public SpectreTest {
protected:
    QStringList OptionsScan() const override { return {"--sweep-ms", "600"}; }

    // A first spectrum handed over, then a scan closed before its block: the window opened again.
    void FermeAvantLeBloc() {
        Blanc();
        Scan();
        spectre1 = spectre->Graphe->valeurY[1];
        spectre->KurvanaMClick(spectre->ClipM); // handed over: the next scan replaces it
        spectre->SpectreBtnClick();
        RunEventsFor(200);
        ASSERT_EQ(spectre->Decodeur.compteur, 0);
        spectre->ExitBtn0->click();
        FormMain->SpectreAutoBtnClick();
    }

    // The last exchange ended on its own reply, the former block dropped: nothing is left on the
    // line for the next command.
    void RienNeResteSurLaLigne() {
        FormMain->ChaineLue.clear();
        RunEventsFor(2500);
        EXPECT_TRUE(FormMain->ChaineLue.isEmpty()) << FormMain->ChaineLue.size() << " bytes";
    }

    Vecteur spectre1{};
};

TEST_F(BalayageLong, AScanClosedBeforeItsBlockLeavesThatBlockOutOfTheNextScan) {
    ASSERT_NO_FATAL_FAILURE(FermeAvantLeBloc());
    spectre->SpectreBtnClick();
    ASSERT_TRUE(Attend([this] { return !spectre->scanEnCours; }, 10000));
    EXPECT_EQ(instrument->commandNames().mid(1), (QStringList{"scan", "scan", "scan"}));
    EXPECT_EQ(spectre->Decodeur.Lambda0, 380);
    EXPECT_EQ(spectre->Graphe->NbreCourbe, 1);
    EXPECT_EQ(spectre->Graphe->valeurY[1], spectre1);
    EXPECT_TRUE(temoin.Messages.isEmpty());
    RienNeResteSurLaLigne();
}

// The block of the scan given up comes before the blank's ESC, and may hold that byte itself: the
// blank is done on its own ESC only, and the scan after it reads its own block.
TEST_F(BalayageLong, ABlankRightAfterClosingAScanBeforeItsBlockEndsOnItsOwnEsc) {
    ASSERT_NO_FATAL_FAILURE(FermeAvantLeBloc());
    spectre->BlancBtnClick();
    ASSERT_TRUE(Attend([this] { return spectre->blancFait; }, 10000));
    Scan();
    EXPECT_EQ(instrument->commandNames().mid(1), (QStringList{"scan", "scan", "blank", "scan"}));
    EXPECT_EQ(spectre->Decodeur.Lambda0, 380);
    EXPECT_EQ(spectre->Decodeur.NbreTotal, 281);
    EXPECT_EQ(spectre->Graphe->valeurY[1], spectre1);
    EXPECT_TRUE(temoin.Messages.isEmpty());
    RienNeResteSurLaLigne();
}

} // namespace
