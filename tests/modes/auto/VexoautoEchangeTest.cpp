// Automatic spectrum: while a blank or a scan is in flight, the steps, saving, undoing, clearing
// and the main window's mode and link controls wait; the space bar starts nothing. A block sent
// slowly, or cut short by a silent instrument, or coming while a modal box is open; the time
// limits of a silent instrument; a blank or a scan closed before its reply.
#include "../commun/Gestes.h"
#include "../commun/Pendant.h"
#include "VexoautoFixture.h"
#include "modes/commun/Annonces.h"
#include "support/Accessibilite.h"

#include <QMessageBox>
#include <QTimer>
#include <cmath>
#include <memory>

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
    ASSERT_TRUE(Attend([this] { return !spectre->ScanEnCours(); }));
    EXPECT_EQ(instrument->commandNames().mid(avant), QStringList{"scan"});
    EXPECT_EQ(spectre->Graphe->NbreCourbe, 2);
    EXPECT_EQ(Actifs(tenus), QList<bool>(tenus.size(), true));
}

} // namespace

namespace {

// The line at 9600 bauds, and a block lasting 6.8 s on the engine's clock (one byte every 12 ms).
// The scans alternate between the sample and the sample diluted by half.
class BlocLent : public SpectreTest {
protected:
    QStringList OptionsScan() const override {
        return {"--baud", "9600", "--line-scale", "1", "--scan-factors", "1,0.5"};
    }
};

TEST_F(BlocLent, ANewScanAfterClosingTwoSecondsIntoABlockReadsItsOwnBlockWhole) {
    const auto horloge = HorlogeManuelle();
    Blanc();
    Scan();
    const Vecteur echantillon = spectre->Graphe->valeurY[1];
    spectre->KurvanaMClick(spectre->ClipM); // handed over: the next scan replaces it
    LigneLente lente(*horloge, 12);
    spectre->SpectreBtnClick(); // the diluted sample
    ASSERT_TRUE(Attend([&] { return horloge->NowMs() >= 2000; }));
    const qint32 lus = spectre->Decodeur.compteur;
    ASSERT_GT(lus, 0);
    ASSERT_LT(lus, 569);
    spectre->ExitBtn0->click();
    FormMain->SpectreAutoBtnClick();
    // The steps come back once the rest of the block given up has passed, however slowly.
    EXPECT_FALSE(spectre->SpectreBtn->isEnabled());
    qint64 octetsRendus = 0;
    ASSERT_TRUE(Attend([&] {
        octetsRendus = lente.Octets();
        return spectre->SpectreBtn->isEnabled();
    }));
    EXPECT_EQ(octetsRendus, 569);
    Clic(spectre->SpectreBtn); // the sample again
    ASSERT_TRUE(Attend([this] { return !spectre->ScanEnCours(); }));
    EXPECT_EQ(lente.Octets(), 2 * 569);
    EXPECT_EQ(instrument->commandNames(), (QStringList{"blank", "scan", "scan", "scan"}));
    EXPECT_EQ(spectre->Decodeur.Lambda0, 380);
    EXPECT_EQ(spectre->Decodeur.NbreTotal, 281);
    EXPECT_EQ(spectre->Graphe->NbreCourbe, 1);
    EXPECT_EQ(spectre->Graphe->valeurY[1], echantillon); // nothing of the diluted block in it
    EXPECT_EQ(NomAccessible(spectre->LigneEtat), "Spectre reçu");
    EXPECT_TRUE(temoin.Messages.isEmpty());
}

// A box the user opens while a block comes in is modal: the block is read whole meanwhile.
TEST_F(BlocLent, ABlockIsReadWholeWhileAModalBoxIsOpen) {
    Blanc();
    Scan();
    const Vecteur echantillon = spectre->Graphe->valeurY[1];
    struct TVu {
        bool ouverte = false;
        bool spectreRecu = false; // when the box closed
    };
    const auto vu = std::make_shared<TVu>();
    temoin.Objet->Boite = [this, vu](QWidget* parent, QMessageBox::Icon icone, const QString& titre,
                                     const QString& texte, QMessageBox::StandardButtons boutons) {
        QMessageBox boite(icone, titre, texte, boutons, parent);
        // The user reads the box until the spectrum is in, and gives up after 5 s.
        QTimer regard;
        QObject::connect(&regard, &QTimer::timeout, &boite, [this, &boite] {
            if (!spectre->ScanEnCours())
                boite.reject();
        });
        regard.start(10);
        QTimer::singleShot(5000, &boite, &QMessageBox::reject);
        vu->ouverte = true;
        boite.exec();
        vu->spectreRecu = !spectre->ScanEnCours();
        temoin.Questions << texte;
        return QMessageBox::Cancel;
    };
    spectre->SpectreBtnClick(); // the diluted sample
    ASSERT_TRUE(Attend([this] { return spectre->Decodeur.compteur > 50; }));
    ASSERT_LT(spectre->Decodeur.compteur, 569);
    Clic(spectre->PrintBtn);
    EXPECT_TRUE(vu->ouverte);
    EXPECT_TRUE(vu->spectreRecu);
    EXPECT_EQ(temoin.Questions, QStringList{"Impression ?"});
    EXPECT_EQ(spectre->Decodeur.compteur, 569);
    ASSERT_EQ(spectre->Graphe->NbreCourbe, 2);
    for (int l = 380; l <= 660; ++l)
        ASSERT_NEAR(spectre->Graphe->valeurY[2][l], echantillon[l] / 2, 2e-4) << l;
    EXPECT_EQ(NomAccessible(spectre->LigneEtat), "Spectre reçu");
}

} // namespace

namespace {

// The engine on the test's clock: its time limits pass only when the test moves it.
class SpectreMuet : public SpectreTest {
protected:
    void SetUp() override {
        SpectreTest::SetUp();
        horloge = HorlogeManuelle();
    }

    std::shared_ptr<ManualClock> horloge;
};

// The limits: the sweep over 380..660 nm at speed code 5 (134 s), the block at the line's speed,
// a quarter more and 5 s: 173 s for the blank, 174 s for the scan.
TEST_F(SpectreMuet, ASilentBlankEndsWithAMessageAndTheWindowReadyForAnother) {
    Relance({"--fault", "silence", "--fault-on", "blank", "--fault-count", "1"});
    spectre->BlancBtnClick();
    ASSERT_TRUE(instrument->waitForCommands(1));
    horloge->Advance(172'000);
    EXPECT_TRUE(temoin.Messages.isEmpty());
    EXPECT_FALSE(spectre->BlancBtn->isEnabled());
    horloge->Advance(2'000);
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
    ASSERT_TRUE(instrument->waitForCommands(1));
    horloge->Advance(174'000);
    EXPECT_TRUE(temoin.Messages.isEmpty());
    EXPECT_TRUE(spectre->ScanEnCours());
    horloge->Advance(1'000);
    EXPECT_EQ(temoin.Messages, QStringList{"Le spectro ne répond plus : pas de spectre en 174 s."});
    EXPECT_FALSE(spectre->ScanEnCours());
    EXPECT_EQ(spectre->Graphe->NbreCourbe, 1);
    EXPECT_EQ(spectre->Graphe->valeurY[1], spectre1);
    EXPECT_TRUE(spectre->SpectreBtn->isEnabled());
    EXPECT_TRUE(spectre->BlancBtn->isEnabled());
    EXPECT_EQ(spectre->cursor().shape(), Qt::ArrowCursor);
}

// Once a block has begun, 5 s without a byte end it.
TEST_F(SpectreMuet, ABlockThatStopsHalfWayKeepsItsPointsAndSaysWhere) {
    Blanc();
    Relance({"--scan-bytes", "300"});
    spectre->SpectreBtnClick();
    ASSERT_TRUE(Attend([this] { return spectre->Decodeur.compteur == 300; }));
    horloge->Advance(4'900);
    EXPECT_TRUE(temoin.Messages.isEmpty());
    horloge->Advance(200);
    EXPECT_EQ(temoin.Messages, QStringList{"Le spectro ne répond plus : le spectre s'est arrêté "
                                           "après 300 octets sur 569."});
    EXPECT_EQ(spectre->Graphe->NbreCourbe, 1);
    EXPECT_FALSE(std::isnan(spectre->Graphe->valeurY[1][380]));
    EXPECT_TRUE(std::isnan(spectre->Graphe->valeurY[1][660]));
    EXPECT_EQ(NomAccessible(spectre->LigneEtat),
              "Spectre incomplet : 146 points (le spectre s'est arrêté après 300 octets sur 569)");
    // The line has been silent for 5 s: the rest of the block is taken as lost at once.
    EXPECT_TRUE(spectre->SpectreBtn->isEnabled());
}

// The first block comes one byte short: the instrument falls silent before its end.
class BlocMuet : public SpectreMuet {
protected:
    QStringList OptionsScan() const override {
        return {"--fault", "missing-byte", "--fault-on", "scan", "--fault-count", "1"};
    }
};

TEST_F(BlocMuet, AScanClosedAfterTheInstrumentFellSilentLeavesTheNextScanItsWholeBlock) {
    Blanc();
    spectre->SpectreBtnClick();
    ASSERT_TRUE(Attend([this] { return spectre->Decodeur.compteur == 568; }));
    horloge->Advance(3'000);
    EXPECT_TRUE(temoin.Messages.isEmpty());
    spectre->ExitBtn0->click();
    FormMain->SpectreAutoBtnClick();
    EXPECT_EQ(spectre->Graphe->NbreCourbe, 0);
    // The line has been silent for 3 s: what the block still owed is taken as lost at once.
    horloge->Advance(0);
    ASSERT_TRUE(spectre->SpectreBtn->isEnabled());
    Clic(spectre->SpectreBtn);
    ASSERT_TRUE(Attend([this] { return !spectre->ScanEnCours(); }));
    EXPECT_EQ(spectre->Decodeur.compteur, 569);
    EXPECT_EQ(spectre->Decodeur.Lambda0, 380);
    EXPECT_EQ(spectre->Decodeur.NbreTotal, 281);
    ASSERT_EQ(spectre->Graphe->NbreCourbe, 1);
    EXPECT_EQ(spectre->Graphe->NbreSpectre(), 281);
    EXPECT_TRUE(spectre->spectreFait);
    EXPECT_EQ(NomAccessible(spectre->LigneEtat), "Spectre reçu");
    EXPECT_TRUE(temoin.Messages.isEmpty());
}

} // namespace

namespace {

// Sweeps of 0.3 s, and the engine on the test's clock: the line's silence after a scan closed
// before its block lasts as long as the test says, so that the block comes after the next
// command.
class BalayageLong : public SpectreTest {
protected:
    QStringList OptionsScan() const override { return {"--sweep-ms", "100"}; }

    void SetUp() override {
        SpectreTest::SetUp();
        horloge = HorlogeManuelle();
    }

    // A first spectrum handed over, then a scan closed before its block and the line silent for
    // the second that ends its drain: the window opened again.
    void FermeAvantLeBloc() {
        Blanc();
        Scan();
        spectre1 = spectre->Graphe->valeurY[1];
        spectre->KurvanaMClick(spectre->ClipM); // handed over: the next scan replaces it
        spectre->SpectreBtnClick();
        spectre->ExitBtn0->click();
        ASSERT_EQ(spectre->Decodeur.compteur, 0);
        horloge->Advance(TEchangeur::SilenceDrainMs);
        FormMain->SpectreAutoBtnClick();
        ASSERT_TRUE(spectre->SpectreBtn->isEnabled());
    }

    // The last exchange ended on its own reply, the former block dropped: nothing is left on the
    // line for the next command, a sweep later.
    void RienNeResteSurLaLigne() {
        FormMain->ChaineLue.clear();
        RunEventsFor(500);
        EXPECT_TRUE(FormMain->ChaineLue.isEmpty()) << FormMain->ChaineLue.size() << " bytes";
    }

    std::shared_ptr<ManualClock> horloge;
    Vecteur spectre1{};
};

TEST_F(BalayageLong, AScanClosedBeforeItsBlockLeavesThatBlockOutOfTheNextScan) {
    ASSERT_NO_FATAL_FAILURE(FermeAvantLeBloc());
    spectre->SpectreBtnClick();
    ASSERT_TRUE(Attend([this] { return !spectre->ScanEnCours(); }));
    EXPECT_EQ(instrument->commandNames().mid(1), (QStringList{"scan", "scan", "scan"}));
    EXPECT_EQ(spectre->Decodeur.Lambda0, 380);
    EXPECT_EQ(spectre->Decodeur.compteur, 569);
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
    ASSERT_TRUE(Attend([this] { return spectre->blancFait; }));
    Scan();
    EXPECT_EQ(instrument->commandNames().mid(1), (QStringList{"scan", "scan", "blank", "scan"}));
    EXPECT_EQ(spectre->Decodeur.Lambda0, 380);
    EXPECT_EQ(spectre->Decodeur.NbreTotal, 281);
    EXPECT_EQ(spectre->Graphe->valeurY[1], spectre1);
    EXPECT_TRUE(temoin.Messages.isEmpty());
    RienNeResteSurLaLigne();
}

} // namespace
