#pragma once

#include "config/Vexocfg.h"
#include "export/Vexocst.h"
#include "export/Vexodde.h"
#include "link/Vexomain.h"
#include "platform/IniFile.h"
#include "support/Temoin.h"
#include "util/Talutil.h"

#include <QFile>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The windows a transfer or a macro involves, as the program creates them: the main window over
// a settings file of the test's own (a port map with no device, so no real port is ever opened),
// a stand-in for the kinetics window, the page information dialog and the DDE window. Messages are
// collected instead of shown (temoin.Messages).
class FenetresDde : public ::testing::Test {
protected:
    void SetUp() override {
        InitTalutil();
        InitVexocfg();
        IniFile reglages;
        reglages.writeString(QStringLiteral("Ports"), QStringLiteral("COM49"),
                             DataFolder + QStringLiteral("absent"));
        ASSERT_TRUE(reglages.save(SettingsFile));
        FormMain = new TFormMain;
        cinetique = std::make_unique<QWidget>();
        FormMain->FenetreCinetique = cinetique.get();
        ConstanteDlg = new TConstanteDlg;
        FormMain->ChoixNouveauFichier = [] {
            ConstanteDlg->SetNewPageCBItemIndex(TConstanteDlg::ItemNouveauFichier);
        };
        CreeFormDDE();
    }

    // After the analysis program's path has been set: the DDE window reads it when created.
    void CreeFormDDE() {
        delete FormDDE;
        FormDDE = new TFormDDE;
        FormDDE->DonneInteractions(temoin.Objet);
    }

    void TearDown() override {
        delete FormDDE;
        FormDDE = nullptr;
        delete ConstanteDlg;
        ConstanteDlg = nullptr;
        FormMain->FenetreCinetique = nullptr;
        delete FormMain;
        FormMain = nullptr;
        cinetique.reset();
        QFile::remove(SettingsFile);
    }

    std::unique_ptr<QWidget> cinetique;
    Temoin temoin;
};
