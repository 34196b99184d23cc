#pragma once

#include "config/Vexocfg.h"
#include "export/Sauvegarde.h"
#include "export/Vexocst.h"
#include "export/Vexodde.h"
#include "link/Vexomain.h"
#include "modes/ModeBeer.h"
#include "modes/Vexobeer.h"
#include "platform/Application.h"
#include "platform/ComPort.h"
#include "platform/IniFile.h"
#include "plot/Graphker.h"
#include "support/Attente.h"
#include "support/Temoin.h"
#include "support/VirtualInstrument.h"
#include "util/Talutil.h"

#include <QApplication>
#include <QCheckBox>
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

// The windows the Beer-Lambert window works with, created once per test program as the program
// does, and a new Beer-Lambert window for every test. Boxes and dialogs are recorded instead of
// being shown (temoin).
class BeerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!FormMain) {
            InitTalutil();
            InitVexocfg();
            FormMain = new TFormMain;
            FormDDE = new TFormDDE;
            ConstanteDlg = new TConstanteDlg;
        }
        if (!ModeBeerDlg)
            ModeBeerDlg = new TModeBeerDlg;
    }

    void SetUp() override {
        temoin.Remet();
        FormMain->DonneInteractions(temoin.Objet);
        FormDDE->DonneInteractions(temoin.Objet);
        EffaceSections({"Save", "Beer"});
        ViderPage();
        BeerForm = new TBeerForm;
        BeerForm->DonneInteractions(temoin.Objet);
        FormMain->FenetreBeer = BeerForm;
        form = BeerForm;
        form->show();
        form->InitAttente();
    }

    void TearDown() override {
        FormMain->FenetreBeer = nullptr;
        delete BeerForm;
        BeerForm = nullptr;
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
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

    // A value typed into the keyboard box and validated with Enter.
    void TapeValeur(const QString& valeur) {
        form->ClavierEdit->setText(valeur);
        Tape(form->ClavierEdit, Qt::Key_Return, "\r");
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

// The same with the virtual instrument on COM50 holding a concentration series, the link opened
// as "already linked".
class BeerInstrumentTest : public BeerTest {
protected:
    virtual QStringList OptionsInstrument() const {
        return {"--time-scale", "0.01", "--baud", "0", "--noise", "0", "--sample", "series"};
    }

    void SetUp() override {
        instrument = std::make_unique<VirtualInstrument>(OptionsInstrument());
        ASSERT_TRUE(instrument->start()) << instrument->errorOutput().toStdString();
        BeerTest::SetUp();
        FormMain->VoieSerie->SetComNumber(50);
        FormMain->DirectBtnClick();
        ASSERT_TRUE(FormMain->VoieSerie->IsOpen());
        FormMain->SetMode(mBeer);
    }

    void TearDown() override {
        BeerTest::TearDown();
        FormMain->SetMode(mNone);
        FormMain->VoieSerie->Close();
        instrument.reset();
    }

    // The wavelength sent and its ESC received, then the zero on the solvent: the series starts
    // again from its first standard.
    void Prepare(int lambda = 520) {
        form->LambdaSE->setValue(lambda);
        form->MajBtn->click();
        ASSERT_TRUE(WaitFor([this] { return form->Hlambda == 0; }, 5000));
        form->ZeroBtn->click();
    }

    std::unique_ptr<VirtualInstrument> instrument;
};
