#pragma once

#include "../commun/FenetresFixture.h"
#include "export/Sauvegarde.h"
#include "modes/beer/ModeBeer.h"
#include "modes/beer/Vexobeer.h"
#include "platform/Application.h"
#include "platform/ComPort.h"
#include "platform/IniFile.h"
#include "plot/Graphker.h"
#include "support/Attente.h"
#include "support/Temoin.h"
#include "support/VirtualInstrument.h"
#include "util/Clock.h"
#include "util/Talutil.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The Beer-Lambert window and its mode dialog on the fixture's windows, a new window for every
// test.
class BeerTest : public FenetresTest {
protected:
    static void SetUpTestSuite() {
        FenetresTest::SetUpTestSuite();
        if (!ModeBeerDlg)
            ModeBeerDlg = new TModeBeerDlg;
    }

    void SetUp() override {
        FenetresTest::SetUp();
        EffaceSections({"Beer"});
        OuvreFenetre();
    }

    void TearDown() override {
        FormMain->FenetreBeer = nullptr;
        delete BeerForm;
        BeerForm = nullptr;
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        FenetresTest::TearDown();
    }

    // A new window reading the settings file as it stands, shown and waiting for the user.
    void OuvreFenetre() {
        BeerForm = new TBeerForm;
        BeerForm->DonneInteractions(temoin.Objet);
        FormMain->FenetreBeer = BeerForm;
        form = BeerForm;
        form->show();
        form->InitAttente();
    }

    // The mode dialog as the user fills it while it is shown: `remplit` acts on it, then OK (or
    // Cancel when `ok` is false).
    void Dialogue(const std::function<void(TModeBeerDlg*)>& remplit, bool ok = true) {
        QTimer::singleShot(0, ModeBeerDlg, [remplit, ok] {
            remplit(ModeBeerDlg);
            (ok ? ModeBeerDlg->OKBtn : ModeBeerDlg->CancelBtn)->click();
        });
        form->ModeBtn0->click();
    }

    // The keyboard mode with the proposed quantity (c, mol/L, concentration, maximum 0.1).
    void PasseEnClavier() {
        Dialogue([](TModeBeerDlg* d) { d->ModeAcqRGItems->button(maClavier)->click(); });
        ASSERT_EQ(form->ModeAcq, maClavier);
    }

    // A key typed into a control: it goes through the window's look at keys first.
    static void Tape(QWidget* cible, Qt::Key touche, const QString& texte) {
        QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier, texte);
        QApplication::sendEvent(cible, &appui);
    }

    // A value typed into the keyboard box and validated with Enter, its reading come.
    void TapeValeur(const QString& valeur) {
        form->ClavierEdit->setText(valeur);
        Tape(form->ClavierEdit, Qt::Key_Return, "\r");
        ASSERT_TRUE(Lecture());
    }

    // "Enregistrer" (or "C = ?") clicked, its reading come.
    void Enregistre() {
        form->EnregistreBtn->click();
        ASSERT_TRUE(Lecture());
    }

    // Runs the event loop until the instrument is asked nothing more and the outcome of what the
    // window asked has come, even a request failed at once on a closed line.
    static bool Lecture() {
        const bool libre = WaitFor([] { return !FormMain->Echanges->Occupe(); });
        QCoreApplication::processEvents();
        return libre;
    }

    QString Cellule(QTableWidget* grille, int ligne, int colonne) const {
        const QTableWidgetItem* cellule = grille->item(ligne, colonne);
        return cellule ? cellule->text() : QString();
    }

    // The rows of the points grid after its two headings, up to the first empty one.
    QStringList Mesures() const {
        QStringList lignes;
        for (int i = 2; i < form->BeerMesureGrid->rowCount(); ++i) {
            if (Cellule(form->BeerMesureGrid, i, 0).isEmpty())
                break;
            lignes << Cellule(form->BeerMesureGrid, i, 0) + " " +
                          Cellule(form->BeerMesureGrid, i, 1);
        }
        return lignes;
    }

    QStringList Calculs() const {
        QStringList lignes;
        for (int j = 0; j < form->beerCalcGrid->rowCount(); ++j) {
            if (Cellule(form->beerCalcGrid, j, 0).isEmpty())
                break;
            lignes << Cellule(form->beerCalcGrid, j, 0) + " " + Cellule(form->beerCalcGrid, j, 1);
        }
        return lignes;
    }

    Temoin temoin;
    TBeerForm* form = nullptr;
};

// The same with the virtual instrument on COM50 holding a concentration series, the main window
// in the Beer-Lambert mode.
class BeerInstrumentTest : public AvecInstrument<BeerTest> {
protected:
    QStringList OptionsInstrument() const override {
        return {"--time-scale", "0.01", "--baud", "0", "--noise", "0", "--sample", "series"};
    }

    void SetUp() override {
        AvecInstrument::SetUp();
        FormMain->SetMode(mBeer);
    }

    // The exchanges' time limits from now on pass only when the test moves `horloge` on; the
    // real clock comes back after the test.
    void HorlogeManuelle() {
        horloge = std::make_shared<ManualClock>();
        FormMain->Echanges->DonneHorloge(horloge);
    }

    // The wavelength sent and its ESC received, then the zero on the solvent: the series starts
    // again from its first standard.
    void Prepare(int lambda = 520) {
        form->LambdaSE->setValue(lambda);
        form->MajBtn->click();
        ASSERT_TRUE(WaitFor([this] { return form->Hlambda == 0; }, 5000));
        form->ZeroBtn->click();
        ASSERT_TRUE(Lecture());
    }

    // Keyboard mode, fit on, 520 nm, zero, three standards typed, then one unknown determined.
    void Calibration() {
        PasseEnClavier();
        form->BeerCalcCB->click();
        Prepare();
        for (const char* etalon : {"0.01", "0.02", "0.03"})
            TapeValeur(etalon);
        Enregistre();
    }

    std::shared_ptr<ManualClock> horloge; // the exchanges' clock once the test holds it
};
