#pragma once

#include "config/Vexocfg.h"
#include "export/Sauvegarde.h"
#include "export/Vexocst.h"
#include "export/Vexodde.h"
#include "link/Vexomain.h"
#include "modes/Vexocinet.h"
#include "modes/VexocinetSpin.h"
#include "platform/Application.h"
#include "platform/ComPort.h"
#include "platform/IniFile.h"
#include "plot/Graphker.h"
#include "support/Attente.h"
#include "support/Temoin.h"
#include "support/VirtualInstrument.h"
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

// The windows the kinetics window works with, created once per test program as the program
// does, and a new kinetics window for every test. Error reports, boxes and dialogs are recorded
// instead of being shown (temoin; the transfer messages as well).
class CinetiqueTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (FormMain)
            return;
        InitTalutil();
        InitVexocfg();
        FormMain = new TFormMain;
        FormDDE = new TFormDDE;
        ConstanteDlg = new TConstanteDlg;
    }

    void SetUp() override {
        temoin.Remet();
        rapports.Remet();
        Application::Instance()->DonneInteractions(rapports.Objet);
        FormMain->DonneInteractions(temoin.Objet);
        FormDDE->DonneInteractions(temoin.Objet);
        OublieDestination();
        ViderPage();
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
        FormMain->DonneInteractions(InteractionsReelles());
        FormDDE->DonneInteractions(InteractionsReelles());
    }

    // Every window starts on the design destination, "vers Kurvana".
    static void OublieDestination() {
        IniFile reglages;
        reglages.load(SettingsFile);
        reglages.eraseSection(QStringLiteral("Save"));
        reglages.save(SettingsFile);
    }

    // The page information dialog as at program start.
    static void ViderPage() {
        for (QLineEdit* champ :
             {ConstanteDlg->NomConstEdit, ConstanteDlg->UniteConstEdit,
              ConstanteDlg->SignifConstEdit, ConstanteDlg->ValeurConstEdit, ConstanteDlg->EditComm})
            champ->clear();
        ConstanteDlg->avecConstante = false;
        ConstanteDlg->SetNewPageCBItemIndex(TConstanteDlg::ItemNouveauFichier);
    }

    Temoin temoin;
    Temoin rapports; // the application's error report
    TCinetiqueForm* form = nullptr;
};

// The same with the virtual instrument on COM50, the link opened as "already linked", and the
// run's clock in the test's hands: Tick(s) sets the clock to s seconds after the start of the
// run and runs one tick, so that runs are exact and fast. The timer itself is set so slow that it
// never fires during a test.
class CinetiqueInstrumentTest : public CinetiqueTest {
protected:
    static constexpr qint32 MsParSecondeManuelle = 1000000;

    virtual QStringList OptionsInstrument() const {
        return {"--time-scale", "0.01",     "--baud", "0",  "--noise", "0",
                "--sample",     "kinetics", "--tau",  "0.5"};
    }

    void SetUp() override {
        instrument = std::make_unique<VirtualInstrument>(OptionsInstrument());
        ASSERT_TRUE(instrument->start()) << instrument->errorOutput().toStdString();
        CinetiqueTest::SetUp();
        FormMain->VoieSerie->SetComNumber(50);
        FormMain->DirectBtnClick();
        ASSERT_TRUE(FormMain->VoieSerie->IsOpen());
        temoin.Maintenant = 0;
        temoin.Objet->MsParSeconde = MsParSecondeManuelle;
    }

    void TearDown() override {
        CinetiqueTest::TearDown();
        FormMain->VoieSerie->Close();
        instrument.reset();
    }

    // Runs the event loop until `condition` holds, for at most `ms`.
    static bool Attend(const std::function<bool()>& condition, int ms = 5000) {
        return WaitFor(condition, ms);
    }

    // Wavelength validated on the instrument's ESC, then the zero: ready to start.
    void JusquAttente() {
        form->LambdaBtnClick();
        ASSERT_TRUE(Attend([this] { return form->EtatAcq == eaReglageZero; }));
        form->ZeroBtnClick();
        ASSERT_EQ(form->EtatAcq, eaAttente);
    }

    // Starts at second 0, then ticks at every interval until `points` points are stored.
    void Demarre(int points) {
        temoin.Maintenant = 0;
        form->StartBtnClick();
        for (int k = 1; form->Graphe->nbrePoints < points; ++k)
            Tick(k * form->Plan.DeltatMesure);
    }

    void Tick(qint32 secondes) {
        temoin.Maintenant = qint64(secondes) * temoin.Objet->MsParSeconde;
        form->TimerTimer();
    }

    std::unique_ptr<VirtualInstrument> instrument;
};

// The plan (Dt 2 s, N 15, 30 s) through the controls.
inline void PlanCourt(TCinetiqueForm* form) {
    form->NbreEdit->setText("15");
    while (form->Plan.DeltatMesure > 2)
        form->DureeSB->DownButton()->click();
    ASSERT_EQ(form->Plan.NbreMax, 15);
    ASSERT_EQ(form->Plan.DureeMesure, 30);
}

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
