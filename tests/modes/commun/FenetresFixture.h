#pragma once

#include "config/Vexocfg.h"
#include "export/Vexocst.h"
#include "export/Vexodde.h"
#include "link/Vexomain.h"
#include "platform/ComPort.h"
#include "platform/IniFile.h"
#include "support/Temoin.h"
#include "support/VirtualInstrument.h"
#include "util/Clock.h"
#include "util/Talutil.h"

#include <QLineEdit>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

// The windows every measurement window works with (main window, transfer window, page
// information dialog), created once per test program as the program does. Each test starts on
// the design save destination, "vers Kurvana", with the page information as at program start;
// boxes and dialogs are recorded instead of being shown (temoin).
class FenetresTest : public ::testing::Test {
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
        FormMain->DonneInteractions(temoin.Objet);
        FormDDE->DonneInteractions(temoin.Objet);
        // Every window starts at its own place and size, whatever an earlier test left.
        EffaceSections({"Save", "Fenetres"});
        ViderPage();
    }

    void TearDown() override {
        FormMain->DonneInteractions(InteractionsReelles());
        FormDDE->DonneInteractions(InteractionsReelles());
    }

    static void EffaceSections(const QStringList& sections) {
        IniFile reglages;
        reglages.load(SettingsFile);
        for (const QString& section : sections)
            reglages.eraseSection(section);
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
};

// A window fixture `Fenetre` with the virtual instrument on COM50 and the link opened as "already
// linked", without the handshake. The instrument starts before the windows are set up and stops
// after they are gone, the main window back on no mode.
template <class Fenetre> class AvecInstrument : public Fenetre {
protected:
    virtual QStringList OptionsInstrument() const = 0;

    void SetUp() override {
        DemarreInstrument(OptionsInstrument());
        if (this->HasFatalFailure())
            return;
        Fenetre::SetUp();
        FormMain->VoieSerie->SetComNumber(50);
        Relie();
    }

    void TearDown() override {
        Fenetre::TearDown();
        FormMain->SetMode(mNone);
        // Nothing a test left on the line (a drain, a late reply owed) reaches the next test.
        FormMain->VoieSerie->Close();
        FormMain->Echanges->PortFerme();
        FormMain->Echanges->DonneHorloge(SteadyClock());
        instrument.reset();
    }

    // A new virtual instrument with `options` in place of the one running.
    void DemarreInstrument(const QStringList& options) {
        instrument.reset();
        instrument = std::make_unique<VirtualInstrument>(options);
        ASSERT_TRUE(instrument->start()) << instrument->errorOutput().toStdString();
    }

    // The link opened without the handshake.
    static void Relie() {
        FormMain->DirectBtnClick();
        ASSERT_TRUE(FormMain->VoieSerie->IsOpen());
    }

    std::unique_ptr<VirtualInstrument> instrument;
};
