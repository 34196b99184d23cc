// The wake-up handshake over a pseudo-terminal: what the start page shows, what goes on the line,
// and when the mode page is offered.
#include "FenetrePrincipale.h"
#include "config/Vexocfg.h"
#include "config/Vexocom.h"
#include "link/Vexomain.h"
#include "platform/ComPort.h"
#include "platform/PortMap.h"
#include "util/Talutil.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

namespace {

// The hexadecimal escape ends at Z, which is no hexadecimal digit, so this is two bytes: ESC and
// Z. Multiples of its size count the polls received.
const QByteArray Sondage("\x1bZ");

// What the user sees of the link, and whether the settings will be saved.
void AttendEtatPret(bool verifie) {
    EXPECT_TRUE(PagePret());
    EXPECT_TRUE(FormMain->SpectroPret);
    // AvecVerif tells the two ways of getting ready apart: true after an answer from the
    // instrument, false when the direct button merely assumes the link.
    EXPECT_EQ(FormMain->AvecVerif, verifie);
    // Once the link is ready the port can no longer be changed and polling has stopped, but the
    // port stays open for the commands.
    EXPECT_FALSE(FormMain->Comports->isEnabled());
    EXPECT_FALSE(FormMain->Timer->isActive());
    EXPECT_TRUE(FormMain->VoieSerie->IsOpen());
    EXPECT_EQ(FormMain->NomAppareil, "V.exo \"ancien\" prêt");
    EXPECT_EQ(FormMain->windowTitle(), "V.exo \"ancien\" prêt");
}

} // namespace

using Liaison = FenetrePrincipale;

TEST_F(Liaison, StartPollsAndAnOorLowerCaseOReachesTheModePage) {
    for (const char* reponse : {"O", "o"}) {
        CreeAvecInstrument();
        FormMain->StartBtnClick();
        EXPECT_EQ(FormMain->LabelWait->text(), "Recherche Rivorid V.exo \"ancien\"");
        EXPECT_FALSE(FormMain->StartBtn->isVisibleTo(FormMain));
        EXPECT_TRUE(FormMain->Timer->isActive());
        EXPECT_FALSE(PagePret());
        // As long as no "N" has come, this single byte is enough. After a refusal it no longer is,
        // as a later test shows.
        instrument->envoie(reponse);
        ASSERT_TRUE(Attend(PagePret)) << reponse;
        AttendEtatPret(true);
        // Each letter needs a window that has never been linked. The pointer is cleared so that
        // nothing later reaches the deleted one.
        delete FormMain;
        FormMain = nullptr;
    }
    EXPECT_TRUE(temoin.Messages.isEmpty());
}

TEST_F(Liaison, TheTimerPollsWithEscZEveryInterval) {
    CreeAvecInstrument();
    FormMain->StartBtnClick();
    EXPECT_EQ(FormMain->Timer->interval(), TFormMain::IntervalleSondage);
    // Start itself sends nothing and the first poll leaves at the first tick, so two polls take
    // two intervals. The third is margin.
    ASSERT_TRUE(instrument->attendRecu(2 * Sondage.size(), 3 * TFormMain::IntervalleSondage));
    EXPECT_EQ(instrument->recu(), Sondage + Sondage);
    EXPECT_FALSE(PagePret());
}

TEST_F(Liaison, TwoBytesWithinOnePollIntervalMakeTheInstrumentReady) {
    CreeAvecInstrument();
    FormMain->StartBtnClick();
    FormMain->Timer->stop(); // the ticks are driven by the test
    // Neither byte is "O" or "N": here the number of bytes received between two ticks decides, not
    // their values.
    instrument->envoie("\x07\xA5");
    // The bytes must be in ChaineLue before the tick, or the tick would find it empty and poll
    // again.
    ASSERT_TRUE(Attend([] { return FormMain->ChaineLue.size() == 2; }));
    FormMain->TimerTimer();
    AttendEtatPret(true);
    // The tick that finds two bytes ends the search without sending a poll of its own.
    EXPECT_TRUE(instrument->recu().isEmpty());
}

TEST_F(Liaison, AfterNOnlyTwoBytesInOneIntervalMakeItReady) {
    CreeAvecInstrument();
    FormMain->StartBtnClick();
    FormMain->Timer->stop();
    instrument->envoie("N");
    // The label leaving its search text is the sign that the "N" has been handled. The exact
    // message is checked next, so a wrong one fails with its text displayed.
    ASSERT_TRUE(Attend([] { return !FormMain->LabelWait->text().startsWith("Recherche"); }));
    EXPECT_EQ(FormMain->LabelWait->text(), "Réponse \"N\" : spectro non initialisé");
    EXPECT_TRUE(FormMain->Comports->isEnabled());
    EXPECT_FALSE(FormMain->AvecVerif);
    // A refusal does not end the search: the next tick still polls, and exactly once.
    FormMain->TimerTimer();
    ASSERT_TRUE(instrument->attendRecu(Sondage.size()));
    EXPECT_EQ(instrument->recu(), Sondage);

    // A single "O" now is one byte in the interval: still the start page, polled again.
    instrument->envoie("O");
    ASSERT_TRUE(Attend([] { return FormMain->ChaineLue.size() == 1; }));
    // A condition that never holds just runs the event loop for 50 ms, giving a wrong move to the
    // mode page time to happen.
    Attend([] { return false; }, 50);
    FormMain->TimerTimer();
    EXPECT_FALSE(PagePret());
    EXPECT_FALSE(FormMain->SpectroPret);
    // Two polls in all: one from the tick after "N", one from the tick that found a single byte.
    ASSERT_TRUE(instrument->attendRecu(2 * Sondage.size()));

    instrument->envoie("OK");
    // The size counts only "OK". The previous tick has emptied ChaineLue, otherwise the earlier
    // "O" would bring it to three.
    ASSERT_TRUE(Attend([] { return FormMain->ChaineLue.size() == 2; }));
    FormMain->TimerTimer();
    AttendEtatPret(true);
}

TEST_F(Liaison, AfterTenSecondsOfSilenceALineSaysWhatToCheckWhilePollingGoesOn) {
    CreeAvecInstrument();
    // isVisible is true only when the parent windows are shown too, so the window has to be on
    // screen here. Tests that use isVisibleTo can do without.
    FormMain->show();
    FormMain->StartBtnClick();
    FormMain->Timer->stop(); // the ticks are driven by the test: 14 ticks, 13 polls, 9.75 s
    const QString port = QString::number(FormMain->VoieSerie->ComNumber());
    for (int tick = 1; tick <= 13; ++tick) {
        // The silence is counted in ticks and not in elapsed time, since these follow each other
        // at once. Ticks 1 to 13 keep the line hidden and the 14th shows it.
        FormMain->TimerTimer();
        // Waiting for each poll ties one tick to one pair of bytes: after tick 3, six bytes have
        // arrived.
        ASSERT_TRUE(instrument->attendRecu(tick * Sondage.size()));
        EXPECT_FALSE(FormMain->LabelSilence->isVisible()) << tick;
    }
    FormMain->TimerTimer();
    EXPECT_TRUE(FormMain->LabelSilence->isVisible());
    EXPECT_EQ(FormMain->LabelSilence->text(),
              "Pas de réponse du spectro depuis 10 secondes : vérifiez le câble, la voie série "
              "choisie (COM" +
                  port + ") et l'étape de réveil du spectro ci-dessus.");
    // Nothing else changes: the poll goes on, the status line and the buttons stay.
    ASSERT_TRUE(instrument->attendRecu(14 * Sondage.size()));
    EXPECT_EQ(instrument->recu(), Sondage.repeated(14));
    EXPECT_EQ(FormMain->LabelWait->text(), "Recherche Rivorid V.exo \"ancien\"");
    EXPECT_TRUE(FormMain->Comports->isEnabled());
    EXPECT_FALSE(FormMain->StartBtn->isVisible());
    FormMain->TimerTimer();
    EXPECT_TRUE(FormMain->LabelSilence->isVisible());

    // A byte from the instrument ends the silence, and its count starts again.
    instrument->envoie("\x07");
    // The byte has to be read before the tick, because it is the tick that sees it, hides the line
    // and restarts the count.
    ASSERT_TRUE(Attend([] { return FormMain->ChaineLue.size() == 1; }));
    FormMain->TimerTimer();
    EXPECT_FALSE(FormMain->LabelSilence->isVisible());
    // The tick that saw the byte does not count as silent, so thirteen more leave the line hidden
    // and the next one shows it again.
    for (int tick = 1; tick <= 13; ++tick)
        FormMain->TimerTimer();
    EXPECT_FALSE(FormMain->LabelSilence->isVisible());
    FormMain->TimerTimer();
    EXPECT_TRUE(FormMain->LabelSilence->isVisible());
    // An "O" at last: the mode page.
    instrument->envoie("O");
    // The byte 07 was no refusal, so a single "O" is still accepted on arrival, without a tick.
    ASSERT_TRUE(Attend(PagePret));
    AttendEtatPret(true);
}

TEST_F(Liaison, StartOnAnOpenPortDoesNothing) {
    CreeAvecInstrument();
    FormMain->StartBtnClick();
    // A start takes the short name and the label from the chosen entry. Changing the entry between
    // the two clicks would therefore expose a second start that ran.
    FormMain->ListeSpectro->setCurrentIndex(3);
    FormMain->StartBtnClick();
    EXPECT_EQ(FormMain->LabelWait->text(), "Recherche Rivorid V.exo \"ancien\"");
    EXPECT_EQ(FormMain->nomCourt, "Vexo");
    instrument->envoie("O");
    ASSERT_TRUE(Attend(PagePret));
    EXPECT_TRUE(temoin.Messages.isEmpty());
}

TEST_F(Liaison, APortThatCannotOpenIsReportedWithItsNumber) {
    struct Cas {
        quint32 com;
        bool direct;
        QString message;
    };
    const Cas cas[] = {{3, false, "Problème voie série COM3"},
                       {3, true, "Problème voie série sur COM3"},
                       {12, false, "Problème voie série COM12"}};
    for (const Cas& c : cas) {
        // A file opens for the port search, but it is no serial line.
        const QString faux = FichierOrdinaire("faux");
        EcritReglages({{c.com, faux}}, int(c.com));
        CreeFenetre();
        temoin.Messages.clear();
        c.direct ? FormMain->DirectBtn->click() : FormMain->StartBtn->click();
        EXPECT_EQ(temoin.Messages, QStringList({c.message + "\n" + faux +
                                                " n'est pas une voie série : choisissez une "
                                                "autre voie, ou corrigez la section [Ports] de "
                                                "vexo.ini."}));
        // Nothing is looked for.
        EXPECT_EQ(FormMain->LabelWait->text(), "");
        EXPECT_TRUE(FormMain->StartBtn->isVisibleTo(FormMain));
        EXPECT_FALSE(FormMain->Timer->isActive());
        EXPECT_FALSE(FormMain->SpectroPret);
        EXPECT_FALSE(PagePret());
        delete FormMain;
        FormMain = nullptr;
    }
}

TEST_F(Liaison, WithoutAnyPortBothButtonsReportCom0) {
    EcritReglages({}, 1);
    CreeFenetre();
    FormMain->StartBtn->click();
    FormMain->DirectBtn->click();
    const QString aucune = "\nAucune voie série sur ce PC : branchez l'adaptateur USB-série, sa "
                           "voie apparaîtra dans « Voie série ».";
    EXPECT_EQ(temoin.Messages, QStringList({"Problème voie série COM0" + aucune,
                                            "Problème voie série sur COM0" + aucune}));
    EXPECT_FALSE(PagePret());
}

TEST_F(Liaison, DirectButtonAssumesTheLinkWithoutAByte) {
    CreeAvecInstrument();
    // Taken before the click, to compare the settings byte for byte once the window has closed.
    const QByteArray reglages = OctetsReglages();
    FormMain->DirectBtn->click();
    AttendEtatPret(false);
    // Runs the event loop for 100 ms so that a stray poll, if one were sent, would reach the
    // instrument before the check.
    Attend([] { return false; }, 100);
    EXPECT_TRUE(instrument->recu().isEmpty());
    FormMain->close();
    EXPECT_EQ(OctetsReglages(), reglages);
}

TEST_F(Liaison, TheModelFamilySetsTheShortNameAndTheSpeedLimit) {
    struct Cas {
        int entree;
        QString nomCourt;
        quint16 vitesseMax;
        quint16 vitesse;
    };
    // Entries 0 to 2 share one short name and the limit 8, under which the speed 5 stands. The
    // others have the limit 3, and their speed is 3.
    const Cas cas[] = {{0, "Vexo", 8, 5},    {1, "Vexo", 8, 5},     {2, "Vexo", 8, 5},
                       {3, "Rozo", 3, 3},    {4, "Dururuva", 3, 3}, {5, "Varod", 3, 3},
                       {6, "RirEvozu", 3, 3}};
    for (const Cas& c : cas) {
        // Seven models are declared so that entries 0 to 6 can all be selected.
        CreeAvecInstrument({{"NbreSpectro", 7}});
        FormMain->ListeSpectro->setCurrentIndex(c.entree);
        FormMain->StartBtnClick();
        EXPECT_EQ(FormMain->nomCourt, c.nomCourt);
        EXPECT_EQ(Spectro->vitesseMax, c.vitesseMax);
        EXPECT_EQ(Spectro->vitesse, c.vitesse);
        // The trace and log files follow the short name, so models of one family write to the same
        // files: entries 0, 1 and 2 all give Vexo.trc.
        EXPECT_EQ(FormMain->VoieSerie->TraceName, DataFolder + c.nomCourt + ".trc");
        EXPECT_EQ(FormMain->VoieSerie->LogName, DataFolder + c.nomCourt + ".log");
        EXPECT_EQ(FormMain->LabelWait->text(),
                  "Recherche Rivorid " + Spectro->Spectros[c.entree].Nom);
        delete FormMain;
        FormMain = nullptr;
    }
}

TEST_F(Liaison, TheInstrumentDialogClosedWithOkResetsTheLink) {
    for (bool ok : {false, true}) {
        CreeAvecInstrument();
        ComCfgDlg = new TComCfgDlg;
        FormMain->StartBtnClick();
        instrument->envoie("O");
        ASSERT_TRUE(Attend(PagePret));
        // The click below does not return while the modal dialog is open, so its closing is
        // scheduled beforehand. If no dialog is active when the timer fires, the cast gives null
        // and nothing is done.
        QTimer::singleShot(50, [ok] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                ok ? d->accept() : d->reject();
        });
        FormMain->ComBtn->click();
        // Cancel leaves the established link as it was. OK closes the port and brings back the
        // start page with an empty label and the ports enabled.
        EXPECT_EQ(PagePret(), !ok);
        EXPECT_EQ(FormMain->VoieSerie->IsOpen(), !ok);
        EXPECT_EQ(FormMain->StartBtn->isVisibleTo(FormMain), ok);
        EXPECT_EQ(FormMain->Comports->isEnabled(), ok);
        EXPECT_EQ(FormMain->LabelWait->text(), ok ? "" : "Recherche Rivorid V.exo \"ancien\"");
        // Inactive either way: the "O" had already stopped the poll, and a reset does not start it
        // again.
        EXPECT_FALSE(FormMain->Timer->isActive());
        delete ComCfgDlg;
        ComCfgDlg = nullptr;
        delete FormMain;
        FormMain = nullptr;
    }
}

TEST_F(Liaison, CancellingTheDialogWhilePollingStopsThePoll) {
    CreeAvecInstrument();
    ComCfgDlg = new TComCfgDlg;
    FormMain->StartBtnClick();
    QTimer::singleShot(50, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->reject();
    });
    FormMain->ComBtnClick();
    // Opening the dialog is enough to stop the poll, even when it is cancelled. The port stays
    // open but the instrument is not taken as ready.
    EXPECT_FALSE(FormMain->Timer->isActive());
    EXPECT_TRUE(FormMain->VoieSerie->IsOpen());
    EXPECT_FALSE(PagePret());
    delete ComCfgDlg;
    ComCfgDlg = nullptr;
}

TEST_F(Liaison, ChoosingAnotherPortWhilePollingPollsThere) {
    instrument = std::make_unique<PtyPeer>();
    PtyPeer second;
    EcritReglages({{ComInstrument, instrument->device()}, {7, second.device()}}, ComInstrument);
    CreeFenetre();
    FormMain->StartBtnClick();
    // Stopped before the first tick, so COM50 receives no poll before the change of port.
    FormMain->Timer->stop();
    // The button for COM7 comes before the one for COM50, although COM50 is listed first in the
    // settings and is the chosen port.
    FormMain->ComportsItems->button(0)->click(); // COM7
    EXPECT_EQ(FormMain->VoieSerie->ComNumber(), 7u);
    FormMain->TimerTimer();
    ASSERT_TRUE(second.attendRecu(Sondage.size()));
    EXPECT_EQ(second.recu(), Sondage);
    second.envoie("O");
    ASSERT_TRUE(Attend(PagePret));
    EXPECT_TRUE(instrument->recu().isEmpty());
}

TEST_F(Liaison, AHangUpGoesBackToTheStartPage) {
    CreeAvecInstrument();
    FormMain->StartBtnClick();
    instrument->envoie("O");
    ASSERT_TRUE(Attend(PagePret));
    instrument->raccroche();
    // The hang-up is noticed by the event loop without any command being sent.
    ASSERT_TRUE(Attend([] { return !PagePret(); }));
    EXPECT_EQ(FormMain->LabelWait->text(), "Liaison interrompue sur COM50");
    EXPECT_TRUE(FormMain->StartBtn->isVisibleTo(FormMain));
    EXPECT_TRUE(FormMain->Comports->isEnabled());
    EXPECT_FALSE(FormMain->SpectroPret);
    EXPECT_FALSE(FormMain->VoieSerie->IsOpen());
    EXPECT_EQ(FormMain->NomAppareil, "V.exo \"ancien\" non trouvé");

    // The instrument plugged in again can be started from the same window.
    instrument = std::make_unique<PtyPeer>();
    // The new pseudo-terminal may have another device path, so COM50 must be mapped to it before
    // Start opens the port.
    SetPortMap({{ComInstrument, instrument->device()}});
    FormMain->StartBtn->click();
    instrument->envoie("O");
    EXPECT_TRUE(Attend(PagePret));
}
