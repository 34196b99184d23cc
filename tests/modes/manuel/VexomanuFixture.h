#pragma once

#include "../commun/FenetresFixture.h"
#include "config/Vexocfg.h"
#include "export/Sauvegarde.h"
#include "export/Vexocst.h"
#include "export/Vexodde.h"
#include "link/Echangeur.h"
#include "link/Vexomain.h"
#include "modes/commun/Spectres.h"
#include "modes/manuel/Vexomanu.h"
#include "platform/Application.h"
#include "platform/ComPort.h"
#include "plot/Graphker.h"
#include "support/Attente.h"
#include "support/VirtualInstrument.h"
#include "util/Clock.h"
#include "util/Interactions.h"
#include "util/Talutil.h"

#include <QLabel>
#include <QSpinBox>
#include <QStringList>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The windows the parametrised spectrum window works with (FenetresTest), and a new window for
// every test. Its boxes are answered by the test and recorded;
// its clock gives the instants the test lists, then stays on the last one.
class ManuelTest : public FenetresTest {
protected:
    static inline QStringList Boites; // texts of the boxes shown, in order
    static inline QMessageBox::StandardButton Reponse = QMessageBox::Ok; // the button clicked
    static inline QList<qint64> Instants; // ms the clock gives, in order
    static inline qint64 Maintenant = 0;
    static inline QString FichierChoisi; // the save dialog's answer; "" for Cancel

    void SetUp() override {
        FenetresTest::SetUp();
        Boites.clear();
        Instants.clear();
        Maintenant = 0;
        Reponse = QMessageBox::Ok;
        FichierChoisi.clear();
        intervalle_ = Spectro->IntervalGOTO;
        // The seconds per point of a first start, whatever a blank of an earlier test taught.
        Spectro->IntervalGOTO = TSpectro().IntervalGOTO;
        SpectreManuel = new TSpectreManuel;
        FormMain->FenetreSpectreMinMax = SpectreManuel;
        form = SpectreManuel;
        form->DonneInteractions(InteractionsDuTest());
        form->show();
        // Active, as the window the user works in.
        form->activateWindow();
        WaitFor([this] { return form->isActiveWindow(); }, ActivationMs);
    }

    void TearDown() override {
        FormMain->FenetreSpectreMinMax = nullptr;
        delete SpectreManuel;
        SpectreManuel = nullptr;
        Spectro->IntervalGOTO = intervalle_;
        FenetresTest::TearDown();
    }

    static PInteractions InteractionsDuTest() {
        auto interactions = std::make_shared<TInteractions>(*InteractionsReelles());
        interactions->HorlogeMs = [] {
            if (!Instants.isEmpty())
                Maintenant = Instants.takeFirst();
            return Maintenant;
        };
        interactions->Boite = [](QWidget*, QMessageBox::Icon, const QString&, const QString& texte,
                                 QMessageBox::StandardButtons) {
            Boites << texte;
            return Reponse;
        };
        interactions->NomFichier = [](QWidget*, const TDialogueSauvegarde&) {
            return FichierChoisi;
        };
        return interactions;
    }

    TSpectreManuel* form = nullptr;

private:
    static constexpr int ActivationMs = 2000;
    qint32 intervalle_ = 7;
};

// The same with the virtual instrument on COM50 and the link opened as "already linked". The
// instrument takes no time and reads the solvent (for blanks) unless a test says otherwise.
class ManuelInstrumentTest : public ManuelTest {
protected:
    virtual QStringList OptionsInstrument() const {
        return {"--time-scale", "0", "--baud", "0", "--noise", "0", "--solvent-readings", "1000"};
    }

    void SetUp() override {
        instrument = std::make_unique<VirtualInstrument>(OptionsInstrument());
        ASSERT_TRUE(instrument->start()) << instrument->errorOutput().toStdString();
        ManuelTest::SetUp();
        FormMain->VoieSerie->SetComNumber(50);
        FormMain->DirectBtnClick();
        ASSERT_TRUE(FormMain->VoieSerie->IsOpen());
        FormMain->SetMode(mSpectreMinMax);
        form->FormActivate();
    }

    void TearDown() override {
        // The line closed as the program closes it, the engine told, before the window goes:
        // nothing the engine held outlives the test, and no control stays held. What the test
        // ran after each exchange went with its body.
        QObject::disconnect(FormMain->Echanges, &TEchangeur::termine, form, nullptr);
        FormMain->VoieSerie->Close();
        FormMain->Echanges->PortFerme();
        FormMain->Echanges->DonneHorloge(SteadyClock());
        ManuelTest::TearDown();
        FormMain->SetMode(mNone);
        instrument.reset();
    }

    // The engine on a clock that moves only when the test says: its time limits and the
    // silences that end its drains are the test's to pass (TearDown gives the real one back).
    std::shared_ptr<ManualClock> HorlogeManuelle() {
        auto horloge = std::make_shared<ManualClock>();
        FormMain->Echanges->DonneHorloge(horloge);
        return horloge;
    }

    void Gamme(int debut, int fin, int pas) {
        form->FinSE->setValue(FinInitialeTest);
        form->DebutSE->setValue(debut);
        form->FinSE->setValue(fin);
        form->pasSE->setValue(pas);
    }

    // A whole scan: the button, then the end of the scan.
    void Balaie(QToolButton* bouton) {
        ASSERT_TRUE(bouton->isEnabled());
        bouton->click();
        ASSERT_TRUE(WaitFor([this] { return form->Etat == esAttente; }));
    }

    // Runs `action` after every exchange of the instrument that ended, once the window has
    // handled its outcome (for as long as the window lives).
    void ApresChaqueEchange(std::function<void()> action) {
        QObject::connect(FormMain->Echanges, &TEchangeur::termine, form, std::move(action));
    }

    // Runs `action` once, right after the exchange that makes `lambda` the point being measured
    // (its move just sent). Set after the scan has started.
    void QuandLambda(int lambda, std::function<void()> action) {
        ApresChaqueEchange([this, lambda, action, fait = false]() mutable {
            if (!fait && form->Lambda == lambda && form->Etat != esAttente) {
                fait = true;
                action();
            }
        });
    }

    // The wavelengths of the moves sent since the command numbered `depuis`.
    QList<int> Deplacements(int depuis = 0) const {
        QList<int> lambdas;
        const QList<QByteArray> commandes = instrument->commands();
        for (qsizetype i = depuis; i < commandes.size(); ++i)
            if (commandes[i].startsWith("\x1b\x31"))
                lambdas << quint8(commandes[i][2]) * 256 + quint8(commandes[i][3]);
        return lambdas;
    }

    std::unique_ptr<VirtualInstrument> instrument;

private:
    static constexpr int FinInitialeTest = 1000;
};

// The coloured sample read twice over 500..560 nm at 20 nm after its blank (the first four
// measurements read the solvent), the curves named.
class ManuelDeuxCourbesTest : public ManuelInstrumentTest {
protected:
    QStringList OptionsInstrument() const override {
        return {"--time-scale", "0", "--baud", "0", "--noise", "0", "--solvent-readings", "4"};
    }

    void DeuxCourbes() {
        Gamme(500, 560, 20);
        Balaie(form->BlancBtn);
        Balaie(form->SpectreBtn);
        Balaie(form->SpectreBtn);
        form->SpectreGrid->item(1, 0)->setText("premier");
        form->SpectreGrid->item(2, 0)->setText("second");
    }
};
