// The main window with the virtual instrument on COM50: the handshake with the real poll, and the
// commands as the instrument logs them.
#include "FenetrePrincipale.h"
#include "config/Vexocfg.h"
#include "link/Vexomain.h"
#include "platform/ComPort.h"
#include "support/Lectures.h"
#include "support/VirtualInstrument.h"

#include <QLabel>
#include <QStackedWidget>
#include <cmath>

class AvecInstrument : public FenetrePrincipale {
protected:
    // Settings with COM50 on the instrument's link, the instrument, then the window.
    void Demarre(QStringList options) {
        options << "--time-scale"
                << "0.01"
                << "--noise"
                << "0";
        // The link's path is known before the instrument starts, so the settings can name it
        // first. The window comes last, when both the settings and the running instrument are in
        // place.
        virtuel = std::make_unique<VirtualInstrument>(options);
        EcritReglages({{ComInstrument, virtuel->link()}}, ComInstrument);
        ASSERT_TRUE(virtuel->start()) << virtuel->errorOutput().toStdString();
        CreeFenetre();
    }
    void TearDown() override {
        // The base class tears down first, while the instrument is still there at the other end of
        // the link.
        FenetrePrincipale::TearDown();
        virtuel.reset();
    }

    std::unique_ptr<VirtualInstrument> virtuel;
};

struct CasReveil {
    const char* poll;
    // True when the instrument first answers "N", so the refusal must show before the mode page
    // does.
    bool refuseDAbord;
};

class Reveil : public AvecInstrument, public ::testing::WithParamInterface<CasReveil> {};

TEST_P(Reveil, StartReachesTheModePageWithoutAnyOtherAction) {
    const CasReveil& c = GetParam();
    Demarre({"--poll", c.poll});
    FormMain->StartBtnClick();
    if (c.refuseDAbord) {
        ASSERT_TRUE(Attend([] {
            return FormMain->LabelWait->text() == "Réponse \"N\" : spectro non initialisé";
        }));
    }
    // A two-byte answer is taken at a timer tick and not on arrival, so the limit leaves room for
    // several poll intervals.
    ASSERT_TRUE(Attend(PagePret, 5000)) << FormMain->LabelWait->text().toStdString();
    EXPECT_TRUE(FormMain->AvecVerif);
    EXPECT_EQ(FormMain->windowTitle(), "V.exo \"ancien\" prêt");
    // value(0) gives an empty name when nothing was logged, so the comparison fails instead of
    // reading past the end.
    EXPECT_EQ(virtuel->commandNames().value(0), "poll");
    EXPECT_TRUE(temoin.Messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(AvecInstrument, Reveil,
                         ::testing::Values(CasReveil{"O", false}, CasReveil{"o", false},
                                           CasReveil{"two", false}, CasReveil{"N-then-two", true}));

TEST_F(AvecInstrument, CommandsReachTheInstrumentAndReadingsComeBack) {
    Demarre({"--raw", "1F40"});
    FormMain->DirectBtnClick();
    FormMain->SetLambda(500);
    ASSERT_TRUE(virtuel->waitForCommands(1));
    FaitZero();
    EXPECT_NEAR(FormMain->zeroAbs, 0.8, 1e-12);
    Spectro->RetirerZero = false;
    EXPECT_NEAR(LitAbsorbance(), 0.8, 1e-12);
    Spectro->RetirerZero = true;
    EXPECT_NEAR(LitAbsorbance(), 0, 1e-12);
    ASSERT_TRUE(virtuel->waitForCommands(7));
    EXPECT_EQ(virtuel->log(),
              QStringList({"1B 31 01 F4 01 4A FF\tmove", "1B 30\tzero", "45\tread",
                           "1B 32\tmeasure", "45\tread", "1B 32\tmeasure", "45\tread"}));
}

TEST_F(AvecInstrument, AnInstrumentThatHangsUpMidReadingGivesNoReading) {
    Demarre({"--fault", "hangup", "--fault-on", "read"});
    FormMain->DirectBtnClick();
    EXPECT_TRUE(std::isnan(LitAbsorbance()));
    ASSERT_TRUE(Attend([] { return !PagePret(); }));
    EXPECT_EQ(FormMain->LabelWait->text(), "Liaison interrompue sur COM50");
    EXPECT_FALSE(FormMain->VoieSerie->IsOpen());
}
