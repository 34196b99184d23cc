#pragma once

#include "config/Vexocfg.h"
#include "export/Sauvegarde.h"
#include "export/Vexocst.h"
#include "export/Vexodde.h"
#include "link/Vexomain.h"
#include "modes/Vexocinet.h"
#include "platform/Application.h"
#include "util/Talutil.h"

#include <QStringList>
#include <gtest/gtest.h>

inline void PrintTo(const QString& texte, std::ostream* os) {
    *os << '"' << texte.toStdString() << '"';
}

// The windows the kinetics window works with, created once per test program as the program
// does, and a new kinetics window for every test. Error reports and questions are recorded
// instead of being shown.
class CinetiqueTest : public ::testing::Test {
protected:
    static inline QStringList Rapports; // messages of the application's error report
    static inline QStringList Questions;
    static inline bool ReponseSauvegarde = false;
    static inline QStringList TextesRepere; // answers of the marker box, in order; "" once empty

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
        ReponseSauvegarde = false;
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
    }

    void TearDown() override {
        FormMain->FenetreCinetique = nullptr;
        delete CinetiqueForm;
        CinetiqueForm = nullptr;
        Application::SetReporter(nullptr);
    }

    TCinetiqueForm* form = nullptr;
};
