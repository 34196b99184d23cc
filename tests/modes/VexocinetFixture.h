#pragma once

#include "config/Vexocfg.h"
#include "export/Sauvegarde.h"
#include "export/Vexocst.h"
#include "export/Vexodde.h"
#include "link/Vexomain.h"
#include "modes/Vexocinet.h"
#include "platform/Application.h"
#include "platform/ComPort.h"
#include "platform/IniFile.h"
#include "plot/Graphker.h"
#include "support/Attente.h"
#include "support/VirtualInstrument.h"
#include "util/Talutil.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The windows the kinetics window works with, created once per test program as the program
// does, and a new kinetics window for every test. Error reports and questions are recorded
// instead of being shown.
class CinetiqueTest : public ::testing::Test {
protected:
    static inline QStringList Rapports; // messages of the application's error report
    static inline QStringList Questions;
    static inline bool ReponseSauvegarde = false;
    static inline QStringList TextesRepere; // answers of the marker box, in order; "" once empty
    static inline QStringList Messages;     // error boxes and transfer messages, in order
    static inline QString FichierChoisi;    // the save dialog's answer; "" for Cancel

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
        Rapports.clear();
        Questions.clear();
        TextesRepere.clear();
        Messages.clear();
        FichierChoisi.clear();
        ReponseSauvegarde = false;
        ErrorBoxShow = [](const QString& message) { Messages << message; };
        TFormDDE::MontreMessage = [](const QString& message) { Messages << message; };
        TSauvegarde::NomFichier = [](QWidget*, const TDialogueSauvegarde&) {
            return FichierChoisi;
        };
        OublieDestination();
        ViderPage();
        Application::SetReporter([](const QString& message) { Rapports << message; });
        TSauvegarde::Confirme = [](QWidget*, const QString& question) {
            Questions << question;
            return ReponseSauvegarde;
        };
        TCinetiqueForm::DemandeTexte = [](QWidget*, const QString&, const QString&) {
            return TextesRepere.isEmpty() ? QString() : TextesRepere.takeFirst();
        };
        FormMain->AppelKurvana = false;
        CinetiqueForm = new TCinetiqueForm;
        FormMain->FenetreCinetique = CinetiqueForm;
        form = CinetiqueForm;
        form->show();
    }

    void TearDown() override {
        FormMain->FenetreCinetique = nullptr;
        delete CinetiqueForm;
        CinetiqueForm = nullptr;
        Application::SetReporter(nullptr);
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

    TCinetiqueForm* form = nullptr;
};

// The same with the virtual instrument on COM50, the link opened as "already linked", and the
// run's clock in the test's hands: Tick(s) sets the clock to s seconds after the start of the
// run and runs one tick, so that runs are exact and fast. The timer itself is set so slow that it
// never fires during a test.
class CinetiqueInstrumentTest : public CinetiqueTest {
protected:
    static constexpr qint32 MsParSecondeManuelle = 1000000;
    static inline qint64 Maintenant = 0;

    virtual QStringList OptionsInstrument() const {
        return {"--time-scale", "0.01",     "--baud", "0",  "--noise", "0",
                "--sample",     "kinetics", "--tau",  "0.5"};
    }

    void SetUp() override {
        horloge_ = TCinetiqueForm::HorlogeMs;
        msParSeconde_ = TCinetiqueForm::MsParSeconde;
        instrument = std::make_unique<VirtualInstrument>(OptionsInstrument());
        ASSERT_TRUE(instrument->start()) << instrument->errorOutput().toStdString();
        CinetiqueTest::SetUp();
        FormMain->VoieSerie->SetComNumber(50);
        FormMain->DirectBtnClick();
        ASSERT_TRUE(FormMain->VoieSerie->IsOpen());
        Maintenant = 0;
        TCinetiqueForm::HorlogeMs = [] { return Maintenant; };
        TCinetiqueForm::MsParSeconde = MsParSecondeManuelle;
    }

    void TearDown() override {
        CinetiqueTest::TearDown();
        FormMain->VoieSerie->Close();
        instrument.reset();
        TCinetiqueForm::HorlogeMs = horloge_;
        TCinetiqueForm::MsParSeconde = msParSeconde_;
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
        Maintenant = 0;
        form->StartBtnClick();
        for (int k = 1; form->Graphe->nbrePoints < points; ++k)
            Tick(k * form->Plan.DeltatMesure);
    }

    void Tick(qint32 secondes) {
        Maintenant = qint64(secondes) * TCinetiqueForm::MsParSeconde;
        form->TimerTimer();
    }

    std::unique_ptr<VirtualInstrument> instrument;

private:
    std::function<qint64()> horloge_;
    qint32 msParSeconde_ = 1000;
};
