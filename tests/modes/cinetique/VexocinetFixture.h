#pragma once

#include "../commun/FenetresFixture.h"
#include "export/Sauvegarde.h"
#include "modes/cinetique/Vexocinet.h"
#include "modes/cinetique/VexocinetSpin.h"
#include "platform/Application.h"
#include "platform/ComPort.h"
#include "platform/IniFile.h"
#include "plot/Graphker.h"
#include "support/Attente.h"
#include "support/Temoin.h"
#include "support/VirtualInstrument.h"
#include "util/Clock.h"
#include "util/Talutil.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QStringList>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The kinetics window on the fixture's windows, a new one for every test. The application's
// error reports are recorded as well (rapports), and so are the transfer messages.
class CinetiqueTest : public FenetresTest {
protected:
    void SetUp() override {
        FenetresTest::SetUp();
        rapports.Remet();
        Application::Instance()->DonneInteractions(rapports.Objet);
        FormMain->AppelKurvana = false;
        CinetiqueForm = new TCinetiqueForm;
        CinetiqueForm->DonneInteractions(temoin.Objet);
        FormMain->FenetreCinetique = CinetiqueForm;
        form = CinetiqueForm;
        form->show();
    }

    void TearDown() override {
        FormMain->FenetreCinetique = nullptr;
        delete CinetiqueForm;
        CinetiqueForm = nullptr;
        Application::Instance()->DonneInteractions(InteractionsReelles());
        FenetresTest::TearDown();
    }

    Temoin rapports; // the application's error report
    TCinetiqueForm* form = nullptr;
};

// The plan (Dt 2 s, N 15, 30 s) through the controls.
inline void PlanCourt(TCinetiqueForm* form) {
    form->NbreEdit->setText("15");
    while (form->Plan.DeltatMesure > 2)
        form->DureeSB->DownButton()->click();
    ASSERT_EQ(form->Plan.NbreMax, 15);
    ASSERT_EQ(form->Plan.DureeMesure, 30);
}

// The same with the virtual instrument on COM50 holding a fading sample, and the run's clock in
// the test's hands: Tick(s) sets the clock to s seconds after the start of the run and runs one
// tick, as the window's timer would, then lets the reading come, so that runs are exact and fast.
// The timer itself is set so slow that it never fires during a test. A test of a silent
// instrument holds the exchanges' clock too (HorlogeManuelle), so that no limit is waited out;
// the real clock comes back after the test.
class CinetiqueInstrumentTest : public AvecInstrument<CinetiqueTest> {
protected:
    static constexpr qint32 MsParSecondeManuelle = 1000000;
    static constexpr int LimiteMs = 5000; // for the instrument to answer, however loaded

    QStringList OptionsInstrument() const override {
        return {"--time-scale", "0.01",     "--baud", "0",  "--noise", "0",
                "--sample",     "kinetics", "--tau",  "0.5"};
    }

    void SetUp() override {
        AvecInstrument::SetUp();
        temoin.Maintenant = 0;
        temoin.Objet->MsParSeconde = MsParSecondeManuelle;
    }

    // The exchanges' time limits from now on pass only when the test moves `horloge` on.
    void HorlogeManuelle() {
        horloge = std::make_shared<ManualClock>();
        FormMain->Echanges->DonneHorloge(horloge);
    }

    // Runs the event loop until `condition` holds, for at most `ms`.
    static bool Attend(const std::function<bool()>& condition, int ms = LimiteMs) {
        return WaitFor(condition, ms);
    }

    // Runs the event loop until nothing is asked of the instrument any more: the replies in, or
    // what a request given up still owed taken off the line.
    static bool LigneLibre(int ms = LimiteMs) {
        return WaitFor([] { return !FormMain->Echanges->Occupe(); }, ms);
    }

    // Wavelength validated on the instrument's ESC, then the zero: ready to start.
    void JusquAttente() {
        form->LambdaBtnClick();
        ASSERT_TRUE(Attend([this] { return form->EtatAcq == eaReglageZero; }));
        form->ZeroBtnClick();
        ASSERT_TRUE(Attend([this] { return form->EtatAcq == eaAttente; }));
    }

    // Starts at second 0, then ticks at every interval until `points` points are stored or the
    // run has ended.
    void Demarre(int points) {
        temoin.Maintenant = 0;
        form->StartBtnClick();
        ASSERT_TRUE(LigneLibre());
        for (int k = 1; form->Graphe->nbrePoints < points && form->EtatAcq == eaEnCours; ++k)
            ASSERT_NO_FATAL_FAILURE(Tick(k * form->Plan.DeltatMesure));
    }

    // The tick at `secondes` of the run, its reading come (or failed).
    void Tick(qint32 secondes) {
        Horloge(secondes);
        form->TimerTimer();
        ASSERT_TRUE(LigneLibre());
    }

    void Horloge(qint32 secondes) { temoin.Maintenant = qint64(secondes) * MsParSecondeManuelle; }

    // The short plan run to its end, one tick every 2 s.
    void RunCourt() {
        ASSERT_NO_FATAL_FAILURE(PlanCourt(form));
        ASSERT_NO_FATAL_FAILURE(JusquAttente());
        ASSERT_NO_FATAL_FAILURE(Demarre(1));
        qint32 secondes = 0;
        while (form->EtatAcq == eaEnCours)
            ASSERT_NO_FATAL_FAILURE(Tick(secondes += 2));
    }

    std::shared_ptr<ManualClock> horloge; // the exchanges' clock once the test holds it
};

// Advances the run's clock by one interval each time the window's timer fires, before the window
// sees the tick: the time stamps are those of a machine that keeps up, however loaded this one is.
class HorlogeDuTimer : public QObject {
public:
    HorlogeDuTimer(QTimer* timer, qint64& maintenant, qint64 intervalle)
        : maintenant_(maintenant), intervalle_(intervalle) {
        timer->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Timer)
            maintenant_ += intervalle_;
        return QObject::eventFilter(watched, event);
    }

private:
    qint64& maintenant_;
    qint64 intervalle_;
};
