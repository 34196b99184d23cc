// Blank and scans against the virtual instrument: the bytes on the line, the decoded spectrum,
// which curve a scan fills, the eight-curve limit, a new blank, replies the instrument shapes
// otherwise, closing during a block or a blank, and the instrument back to the main window.
#include "VexoautoFixture.h"
#include "modes/commun/Annonces.h"
#include "platform/HintWatcher.h"
#include "support/Accessibilite.h"
#include "support/Lectures.h"

#include <QPushButton>
#include <algorithm>
#include <cmath>

namespace {

// Drives the window through blanks and scans on a virtual instrument and checks both ends: the
// command bytes received and the curves, buttons and hints that result. A blank ends on its own
// trigger number, while a scan ends when the decoder has counted its whole block of 7 bytes plus 2
// per point. The curves share one wavelength table, valeurX, where 0 marks a slot with nothing to
// show. Relance restarts the instrument with other options, which lets one test mix several
// replies.
class ScanSpectre : public SpectreTest {};

TEST_F(ScanSpectre, TheBlankSendsItsTenBytesAndEndsOnTheInstrumentsEsc) {
    spectre->BlancBtnClick();
    EXPECT_NE(spectre->triggerEsc, 0u);
    EXPECT_FALSE(spectre->BlancBtn->isEnabled());
    EXPECT_EQ(spectre->cursor().shape(), Qt::WaitCursor);
    ASSERT_TRUE(Attend([this] { return spectre->blancFait; }));
    EXPECT_EQ(spectre->triggerEsc, 0u);
    EXPECT_TRUE(Visible(spectre->SpectreBtn));
    EXPECT_TRUE(spectre->SpectreBtn->isEnabled());
    EXPECT_EQ(NomAccessible(spectre->LigneEtat), TexteBlancTermine);
    ASSERT_TRUE(instrument->waitForCommands(1));
    EXPECT_EQ(instrument->commands().first().toHex(' '), "1b 34 01 7c 02 94 03 05 01 4a");

    const quint16 vitesse = Spectro->vitesse;
    Spectro->vitesse = 8;
    Blanc();
    Spectro->vitesse = vitesse;
    ASSERT_TRUE(instrument->waitForCommands(2));
    EXPECT_EQ(instrument->commands().at(1).toHex(' '), "1b 34 01 7c 02 94 03 08 01 4a");
}

TEST_F(ScanSpectre, AScanFillsOneSlotPerNanometreAndGivesThePortBackToTheMainWindow) {
    Blanc();
    FormMain->LambdaInstrument = 520;
    spectre->SpectreBtnClick();
    EXPECT_EQ(FormMain->LambdaInstrument, 0) << "the sweep leaves the instrument elsewhere";
    EXPECT_EQ(HintWatcher::hintOf(spectre->PaintBox), "Lecture du spectre en cours");
    EXPECT_EQ(spectre->cursor().shape(), Qt::WaitCursor);
    ASSERT_TRUE(Attend([this] { return !spectre->ScanEnCours(); }));
    ASSERT_TRUE(instrument->waitForCommands(2));
    EXPECT_EQ(instrument->commands().at(1).toHex(' '), "1b 35");
    EXPECT_EQ(spectre->Decodeur.compteur, 569);
    EXPECT_EQ(spectre->Decodeur.Lambda0, 380);
    EXPECT_EQ(spectre->Decodeur.NbreTotal, 281);
    const Tgraphe& g = *spectre->Graphe;
    EXPECT_EQ(g.NbreSpectre(), 281);
    double pic = 0;
    int lambdaPic = 0;
    for (int l = 380; l <= 660; ++l) {
        ASSERT_EQ(g.valeurX[l], l);
        const double a = g.valeurY[1][l];
        EXPECT_NEAR(a * 10000, std::round(a * 10000), 1e-6) << l; // whole instrument counts
        if (a > pic) {
            pic = a;
            lambdaPic = l;
        }
    }
    EXPECT_NEAR(lambdaPic, 520, 5);
    EXPECT_GT(pic, 0.8);
    EXPECT_LT(g.valeurY[1][470], g.valeurY[1][430]); // the trough under the blue band
    EXPECT_TRUE(spectre->spectreFait);
    EXPECT_FALSE(spectre->SpectreSauve);
    EXPECT_EQ(spectre->cursor().shape(), Qt::ArrowCursor);
    EXPECT_GT(PixelsCourbe(1), 100); // drawn at once
    EXPECT_TRUE(Visible(spectre->SaveBtn));
    EXPECT_TRUE(spectre->ReticuleBtn->isEnabled());
    EXPECT_TRUE(spectre->SpectreBtn->isEnabled()); // the blank stays valid
    // The main window reads the instrument again with its own handlers.
    EXPECT_FALSE(std::isnan(LitAbsorbance()));
}

TEST_F(ScanSpectre, ASavedOnlySpectrumIsReplacedAnUnsavedOneIsKept) {
    Blanc();
    Scan();
    Scan();
    EXPECT_EQ(spectre->Graphe->NbreCourbe, 2); // the first was not handed over
    // Confirms the reset, which empties the window so that the next scan gives a single curve.
    temoin.Accepte = true;
    spectre->ResetBtnClick();
    Scan();
    spectre->KurvanaMClick(spectre->ClipM);
    ASSERT_TRUE(spectre->SpectreSauve);
    Scan();
    EXPECT_EQ(spectre->Graphe->NbreCourbe, 1); // replaced
    EXPECT_FALSE(spectre->SpectreSauve);
    // The replacement is itself unsaved, so this scan adds a curve and does not overwrite it.
    Scan();
    EXPECT_EQ(spectre->Graphe->NbreCourbe, 2);
}

// A blank hands nothing over: the only spectrum, never handed over, stays beside the next one.
TEST_F(ScanSpectre, AfterABlankAnOnlySpectrumNeverHandedOverIsKept) {
    Blanc();
    Scan();
    const Vecteur premier = spectre->Graphe->valeurY[1];
    Blanc();
    Scan();
    ASSERT_EQ(spectre->Graphe->NbreCourbe, 2);
    EXPECT_EQ(spectre->Graphe->valeurY[1], premier);
    temoin.Accepte = true;
    spectre->UndoBtnClick();
    temoin.Accepte = false;
    spectre->KurvanaMClick(spectre->ClipM);
    Blanc();
    Scan();
    EXPECT_EQ(spectre->Graphe->NbreCourbe, 1); // handed over: replaced
}

// Words of 3.2767 and above read as negative absorbances, by a subtraction: the points keep the
// instrument's four decimals, not its binary rounding.
TEST_F(ScanSpectre, NegativePointsKeepTheInstrumentsFourDecimals) {
    Relance({"--raw", "FDE8"}); // 6.5 - 6.5535
    Blanc();
    Scan();
    for (int l = 380; l <= 660; ++l)
        ASSERT_EQ(spectre->Graphe->valeurY[1][l], -0.0535) << l;
}

TEST_F(ScanSpectre, TheNinthScanIsRefusedWithoutAByteSent) {
    Blanc();
    for (int k = 1; k <= 8; ++k)
        Scan();
    ASSERT_EQ(spectre->Graphe->NbreCourbe, 8);
    spectre->SpectreBtnClick();
    EXPECT_EQ(temoin.Messages, QStringList{"Nombre maximal de courbes atteint"});
    EXPECT_FALSE(spectre->ScanEnCours());
    EXPECT_TRUE(spectre->SpectreBtn->isEnabled());
    EXPECT_EQ(spectre->Graphe->NbreCourbe, 8);
    ASSERT_TRUE(instrument->waitForCommands(9));
    EXPECT_FALSE(instrument->waitForCommands(10, std::chrono::milliseconds(200)));
}

TEST_F(ScanSpectre, ANewBlankHidesTheStoredCurvesUntilTheNextScanCompletes) {
    // Flat spectra at 0.8, 0.5 and then 1.2, so that no curve hides another.
    Relance({"--raw", "1F40"});
    // The raw values are hexadecimal counts, 10000 to the unit: 1F40 is 8000 or 0.8, 1388 is 5000
    // or 0.5, and 2EE0 is 12000 or 1.2.
    Blanc();
    Scan();
    Relance({"--raw", "1388"});
    Scan();
    ASSERT_GT(PixelsCourbe(1), 0);
    ASSERT_GT(PixelsCourbe(2), 0);
    spectre->BlancBtnClick();
    spectre->PaintBox->Repaint();
    EXPECT_EQ(PixelsCourbe(1), 0);
    EXPECT_EQ(PixelsCourbe(2), 0);
    // The shared wavelength table is emptied, which hides all the curves at once, but their values
    // and their number stay. The next complete scan fills the table again and the old curves
    // reappear beside the new one.
    EXPECT_EQ(spectre->Graphe->NbreSpectre(), 0);
    EXPECT_FALSE(Visible(spectre->SpectreBtn) && spectre->SpectreBtn->isEnabled());
    ASSERT_TRUE(Attend([this] { return spectre->blancFait; }));
    spectre->PaintBox->Repaint();
    // Checked again because the end of the blank must not bring the curves back; that is left to
    // the scan.
    EXPECT_EQ(PixelsCourbe(1), 0);
    Relance({"--raw", "2EE0"});
    Scan();
    EXPECT_EQ(spectre->Graphe->NbreCourbe, 3);
    for (int c = 1; c <= 3; ++c)
        EXPECT_GT(PixelsCourbe(c), 0) << c;
}

// The slots after the block's last point stay not measured: the axis follows the largest measured
// value, not the instrument's full scale.
TEST_F(ScanSpectre, ABlockEndingShortOfTheRangeScalesTheAxisToItsLargestValue) {
    // 100 points from 450 nm end at 549, so slot 660 holds NaN and must not count in the scaling.
    Relance({"--scan-first", "450", "--scan-count", "100"});
    Blanc();
    Scan();
    ASSERT_TRUE(std::isnan(spectre->Graphe->valeurY[1][660]));
    spectre->PaintBox->Repaint();
    double pic = 0;
    for (int l = 450; l <= 549; ++l)
        pic = std::max(pic, spectre->Graphe->valeurY[1][l]);
    ASSERT_GT(pic, 0.1); // a peak, not the fallback of a flat curve
    // The axis leaves 5% above the peak: a largest value of 0.8 would give a top of 0.84.
    EXPECT_DOUBLE_EQ(spectre->Graphe->mondeY.maxi, 1.05 * pic);
}

TEST_F(ScanSpectre, RepliesShapedOtherwiseNeverWriteOutsideTheVectorNorLeaveTheWindowWaiting) {
    // The byte counts follow 7 + 2 × points: 0 points give 7, 50 give 107 and 100 give 207. A
    // dropped block is still read to its end, as the 569 bytes starting at 900 nm show. A block
    // starting at 370 is kept whole, including its points below 380, because part of it lies in
    // the range.
    const struct {
        QStringList options;
        bool spectre;         // a spectrum is added
        int premier, dernier; // slots received
        int octets;           // bytes counted until the end
    } cas[] = {
        {{"--scan-count", "0"}, false, 0, -1, 7},
        {{"--scan-first", "370"}, true, 370, 650, 569},
        {{"--scan-first", "900"}, false, 0, -1, 569},
        {{"--scan-first", "700", "--scan-count", "50"}, false, 0, -1, 107},
        {{"--scan-count", "100"}, true, 380, 479, 207},
    };
    for (const auto& c : cas) {
        Relance(c.options);
        Blanc();
        // Copied after the blank, which may itself empty the table, so the comparison covers the
        // scan alone.
        const Vecteur avantX = spectre->Graphe->valeurX;
        temoin.Messages.clear();
        Scan();
        const std::string nom = c.options.join(' ').toStdString();
        // A block dropped for want of a point in the range says why.
        EXPECT_EQ(temoin.Messages,
                  c.spectre ? QStringList()
                            : QStringList{"Le spectre reçu n'a aucun point entre 380 et 660 nm : "
                                          "il n'est pas gardé."})
            << nom;
        EXPECT_EQ(spectre->Decodeur.compteur, c.octets) << nom;
        EXPECT_EQ(spectre->Graphe->NbreCourbe, c.spectre ? 1 : 0) << nom;
        EXPECT_EQ(spectre->spectreFait, c.spectre) << nom;
        EXPECT_TRUE(spectre->BlancBtn->isEnabled()) << nom;
        EXPECT_TRUE(spectre->SpectreBtn->isEnabled()) << nom;
        if (c.spectre) {
            // Goes through the entire vector, so a point written one slot too far at either end is
            // caught.
            for (int s = 0; s < TailleVecteur; ++s)
                EXPECT_EQ(spectre->Graphe->valeurX[s] != 0, s >= c.premier && s <= c.dernier)
                    << nom << " slot " << s;
        } else {
            EXPECT_EQ(spectre->Graphe->valeurX, avantX) << nom; // as before the scan
        }
        // Each row expects either 0 or 1 curve, so it must start with none held and with an empty
        // wavelength table.
        spectre->Graphe->NbreCourbe = 0;
        spectre->Graphe->valeurX.fill(0);
    }
}

TEST_F(ScanSpectre, ClosingDuringABlockCutShortKeepsTheSpectraHeldAndLeavesTheWindowUsable) {
    const auto horloge = HorlogeManuelle();
    Blanc();
    Scan();
    const Vecteur courbe1 = spectre->Graphe->valeurY[1];
    const Vecteur table = spectre->Graphe->valeurX;
    spectre->KurvanaMClick(spectre->ClipM); // handed over: closing will not ask
    Relance({"--scan-bytes", "300"});
    spectre->SpectreBtnClick();
    ASSERT_TRUE(Attend([this] { return spectre->Decodeur.compteur == 300; }));
    EXPECT_TRUE(spectre->ScanEnCours()); // silent half-way
    // Meanwhile nothing may change the spectra under the scan; quitting stays possible.
    for (QToolButton* attend : {spectre->SaveBtn, spectre->UndoBtn, spectre->ResetBtn})
        EXPECT_FALSE(attend->isEnabled());
    EXPECT_FALSE(spectre->SpectreBtn->isEnabled());
    EXPECT_FALSE(spectre->BlancBtn->isEnabled());
    EXPECT_TRUE(spectre->ExitBtn0->isEnabled());
    spectre->ExitBtn0->click();
    EXPECT_FALSE(spectre->isVisible());
    EXPECT_EQ(FormMain->AcquisitionEnCours, mNone);
    EXPECT_EQ(spectre->Graphe->NbreCourbe, 1);
    EXPECT_EQ(spectre->Graphe->valeurY[1], courbe1);
    EXPECT_EQ(spectre->Graphe->valeurX, table);
    EXPECT_TRUE(temoin.Questions.isEmpty());
    // The rest of the block is given up once the line has been silent for a second.
    horloge->Advance(TEchangeur::SilenceDrainMs);
    EXPECT_FALSE(std::isnan(LitAbsorbance())); // the instrument is the main window's again

    FormMain->SpectreAutoBtnClick();
    EXPECT_TRUE(spectre->BlancBtn->isEnabled());
    EXPECT_TRUE(spectre->SpectreBtn->isEnabled());
    EXPECT_EQ(spectre->cursor().shape(), Qt::ArrowCursor);
    EXPECT_TRUE(Visible(spectre->SaveBtn));
    for (QToolButton* outil : {spectre->SaveBtn, spectre->UndoBtn, spectre->ResetBtn})
        EXPECT_TRUE(outil->isEnabled());
    EXPECT_TRUE(temoin.Messages.isEmpty());
}

TEST_F(ScanSpectre, ClosingDuringASilentBlankLeavesTheBlankToDoAgain) {
    const auto horloge = HorlogeManuelle();
    Relance({"--fault", "silence", "--fault-on", "blank"});
    spectre->BlancBtnClick();
    ASSERT_TRUE(instrument->waitForCommands(1));
    spectre->close();
    EXPECT_EQ(spectre->triggerEsc, 0u);
    FormMain->SpectreAutoBtnClick();
    EXPECT_FALSE(Visible(spectre->SpectreBtn));
    EXPECT_EQ(spectre->cursor().shape(), Qt::ArrowCursor);
    // The blank's ESC may still come: the next command waits for a second of silence.
    horloge->Advance(TEchangeur::SilenceDrainMs - 1);
    EXPECT_FALSE(spectre->BlancBtn->isEnabled());
    horloge->Advance(1);
    EXPECT_TRUE(spectre->BlancBtn->isEnabled());
    EXPECT_FALSE(spectre->blancFait);
    EXPECT_TRUE(temoin.Messages.isEmpty());
}

// Has the instrument deliver the scan block one byte at a time, with a gap between bytes, so that
// a test can look at the window in mid-block. The fault is limited to the scan, which leaves the
// blank unaffected.
class ScanMorcele : public SpectreTest {
protected:
    QStringList OptionsScan() const override {
        return {"--fault", "split", "--fault-on", "scan", "--split-size", "1", "--split-gap", "1"};
    }
};

TEST_F(ScanMorcele, ABlockComingByteByByteIsDrawnOnlyOnceComplete) {
    Blanc();
    spectre->SpectreBtnClick();
    ASSERT_TRUE(Attend([this] { return spectre->Decodeur.compteur > 100; }));
    EXPECT_EQ(HintWatcher::hintOf(spectre->PaintBox), "Récupération des données");
    EXPECT_EQ(PixelsCourbe(1), 0); // nothing drawn while the block comes in
    ASSERT_TRUE(Attend([this] { return !spectre->ScanEnCours(); }));
    EXPECT_EQ(spectre->Decodeur.compteur, 569);
    EXPECT_EQ(spectre->Graphe->NbreSpectre(), 281);
    EXPECT_GT(PixelsCourbe(1), 100);
}

} // namespace
