// The instrument list dialog, driven through its handlers and controls.
#include "config/Vexocom.h"

#include "Fichiers.h"
#include "config/Vexocfg.h"
#include "platform/IniFile.h"
#include "support/Accessibilite.h"
#include "util/Talutil.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// These tests drive the dialog TComCfgDlg against a TSpectro catalogue that the fixture owns and
// publishes through the global Spectro. A test fills the catalogue, reloads the controls with
// FormActivate, then clicks buttons or calls handlers and compares the catalogue, the controls and
// sometimes the settings file. Message boxes are replaced by a callback that records the question
// in questions and returns reponse, so a test sets reponse before the action that asks.
struct QuestionPosee {
    QMessageBox::Icon icon;
    QString texte;
    QMessageBox::StandardButtons boutons;
};

class VexocomTest : public ::testing::Test {
protected:
    // The settings file is removed first so that a test asserting its absence or content sees only
    // what the dialog wrote. Spectro must point to the catalogue before the dialog is used, since
    // the dialog is never handed it directly.
    void SetUp() override {
        InitTalutil();
        InitVexocfg();
        QFile::remove(SettingsFile);
        spectro = std::make_unique<TSpectro>();
        spectro->setDefaut();
        Spectro = spectro.get();
        auto interactions = std::make_shared<TInteractions>();
        // The lambda captures the fixture, not a value, so reponse is read when the box would open
        // and a test can change the answer between two actions.
        interactions->Boite = [this](QWidget*, QMessageBox::Icon icon, const QString&,
                                     const QString& texte, QMessageBox::StandardButtons boutons) {
            questions.push_back({icon, texte, boutons});
            return reponse;
        };
        dlg = std::make_unique<TComCfgDlg>();
        dlg->DonneInteractions(interactions);
    }
    // The dialog goes first, while Spectro still points to a live catalogue; the catalogue itself
    // is released later with the fixture's members.
    void TearDown() override {
        dlg.reset();
        Spectro = nullptr;
        QFile::remove(SettingsFile);
    }

    // n entries named "E0" .. "E<n-1>", the entry `numero` current.
    void Catalogue(int n, int numero) {
        for (int i = 0; i < n; ++i) {
            // Entries beyond NbreDefauts repeat the earlier ones cyclically. The source is the
            // array as it stands, not fresh defaults, so a field changed earlier in the same test
            // survives unless it is the name, which the next line replaces.
            spectro->Spectros[i] = spectro->Spectros[i % NbreDefauts];
            spectro->Spectros[i].Nom = QStringLiteral("E%1").arg(i);
        }
        spectro->NbreSpectro = n;
        spectro->NumeroSpectro = numero;
        // Writing to the array does not touch the controls; this reload makes them show the entry
        // numero, which must be below n.
        dlg->FormActivate();
    }
    QStringList Noms() const {
        QStringList noms;
        for (int i = 0; i < spectro->NbreSpectro; ++i)
            noms.append(spectro->Spectros[i].Nom);
        return noms;
    }
    // j runs from 1 to 8 so that Ligne(j) pairs with Aide[j]; 0 or 9 would read outside the array.
    QLineEdit* Ligne(int j) const {
        QLineEdit* const lignes[] = {dlg->Edit1, dlg->Edit2, dlg->Edit3, dlg->Edit4,
                                     dlg->Edit5, dlg->Edit6, dlg->Edit7, dlg->Edit8};
        return lignes[j - 1];
    }

    // Declared first, so it is built before the other members and destroyed after them.
    VerrouIniProgramme verrou{false};
    std::unique_ptr<TSpectro> spectro;
    std::unique_ptr<TComCfgDlg> dlg;
    std::vector<QuestionPosee> questions;
    // Yes by default: a test that leaves it alone confirms its deletions.
    QMessageBox::StandardButton reponse = QMessageBox::Yes;
};

TEST_F(VexocomTest, TextesEtBulles) {
    EXPECT_EQ(dlg->windowTitle(), "Configuration spectrophotomètre Rivorid");
    struct Cas {
        QWidget* controle;
        QString texte;
        QString bulle;
        QString aide;
    };
    // The hint property holds the whole text, while the tooltip is the part before the bar:
    // "Changer|Cliquer..." gives "Changer", "|Remet..." gives an empty tooltip, and a text without
    // a bar serves as both.
    const Cas cas[] = {
        {dlg->Label5, "Vitesse de balayage du spectre", "Codé de 1 à 8 selon Rivorid",
         "Codé de 1 à 8 selon Rivorid"},
        {dlg->ResetBtn, "R. à Z.", "", "|Remet les aides à l'état initial"},
        {dlg->ZeroCB, "Prise en compte du zéro par le spectro", "",
         "|Cocher si le spectro tient compte du zéro dans les données envoyées"},
        {dlg->BitBtn1, "Bouton de lancement", "", ""},
        {dlg->EditNomListe, "", "Nom dans la liste", "Nom dans la liste"},
        {dlg->NumeroSBUp, "", "Changer", "Changer|Cliquer pour faire défiler les spectros"},
        {dlg->NumeroSBDown, "", "Changer", "Changer|Cliquer pour faire défiler les spectros"},
        {dlg->AddBtn, "+", "Ajouter", "Ajouter|Ajouter un nouveau spectro"},
        {dlg->DeleteBtn, "-", "Supprimer", "Supprimer|Supprimer le spectro courant"},
    };
    for (const Cas& c : cas) {
        QString texte;
        // QLabel and QAbstractButton share no text() in a common base, hence two casts.
        // EditNomListe is neither, so its text stays empty, as its row expects.
        if (auto* label = qobject_cast<QLabel*>(c.controle))
            texte = label->text();
        else if (auto* bouton = qobject_cast<QAbstractButton*>(c.controle))
            texte = bouton->text();
        EXPECT_EQ(texte, c.texte) << c.aide.toStdString();
        EXPECT_EQ(c.controle->toolTip(), c.bulle) << c.texte.toStdString();
        EXPECT_EQ(c.controle->property("hint").toString(), c.aide) << c.texte.toStdString();
    }
    EXPECT_FALSE(dlg->BitBtn1->isEnabled());
    EXPECT_EQ(dlg->VitesseComRG->title(), "&Vitesse / bauds");
    EXPECT_EQ(dlg->VitesseComItems->button(0)->text(), "4800");
    EXPECT_EQ(dlg->VitesseComItems->button(1)->text(), "9600");
    EXPECT_EQ(dlg->GroupBox1->title(), "Aide à l'initialisation");
    EXPECT_EQ(dlg->VitesseSE->minimum(), 1);
}

TEST_F(VexocomTest, ChaqueControleAUnNomQuUnLecteurDEcranPeutDire) {
    // The edit numbers do not follow the screen order: Edit7 is the fourth line above the button,
    // while Edit3 is the first one below it.
    EXPECT_EQ(NomsDifferents({
                  {dlg->NumeroSBUp, "Spectro suivant"},
                  {dlg->NumeroSBDown, "Spectro précédent"},
                  {dlg->AddBtn, "Ajouter"},
                  {dlg->DeleteBtn, "Supprimer"},
                  {dlg->EditNomListe, "Nom dans la liste"},
                  {dlg->VitesseSE, "Vitesse de balayage du spectre"},
                  {dlg->Edit1, "Ligne 1 au-dessus du bouton"},
                  {dlg->Edit7, "Ligne 4 au-dessus du bouton"},
                  {dlg->Edit3, "Ligne 1 sous le bouton"},
                  {dlg->Edit8, "Ligne 4 sous le bouton"},
              }),
              QStringList());
    EXPECT_EQ(ControlesSansNom(dlg.get()), QStringList());
}

TEST_F(VexocomTest, LEntreeCouranteEstAfficheeDansLesChamps) {
    struct Cas {
        int numero;
        int item;
        bool zeroCoche;
    };
    // These rows rely on the entries set by setDefaut. Item 0 is 4800 baud and item 1 is 9600;
    // entry 3 is the only row with the zero box ticked.
    const Cas cas[] = {
        {0, 0, false}, {1, 0, false}, {3, 1, true}, {4, 1, false}, {5, 1, false},
    };
    for (const Cas& c : cas) {
        spectro->NumeroSpectro = c.numero;
        dlg->FormActivate();
        const TCfgSpectro& e = spectro->Spectros[c.numero];
        EXPECT_EQ(dlg->EditNomListe->text(), e.Nom);
        for (int j = 1; j <= 8; ++j)
            EXPECT_EQ(Ligne(j)->text(), e.Aide[j]) << c.numero << " ligne " << j;
        EXPECT_EQ(dlg->VitesseComItems->checkedId(), c.item) << c.numero;
        EXPECT_EQ(dlg->ZeroCB->isChecked(), c.zeroCoche) << c.numero;
        // The flag is the inverse of the box, and activation alone updates it: entry 3 shows a
        // ticked box and gives false.
        EXPECT_EQ(spectro->RetirerZero, !c.zeroCoche);
    }
}

TEST_F(VexocomTest, SeulUnNomAvecVexoPermetLaVitesseHuit) {
    struct Cas {
        const char* nom;
        int maximum;
    };
    // The match is case-sensitive and may fall anywhere in the name: "Mon Vexo" gives 8, while
    // "vexo" and the dotted "V.exo I/PC" stay at 3.
    const Cas cas[] = {
        {"Vexo 2", 8}, {"Mon Vexo", 8}, {"V.exo I/PC", 3}, {"vexo", 3}, {"Rozo Z", 3}};
    Catalogue(2, 0);
    for (const Cas& c : cas) {
        // The name goes into the entry that is not displayed; moving away stores the fields into
        // entry 0, so it cannot overwrite the name under test.
        spectro->Spectros[1].Nom = QString::fromUtf8(c.nom);
        dlg->NumeroSBUpClick();
        EXPECT_EQ(dlg->VitesseSE->maximum(), c.maximum) << c.nom;
        // Back to entry 0, so the next name is again reached by moving up.
        dlg->NumeroSBDownClick();
    }
    // Activation takes the stored maximum rather than deriving it from the name: the current entry
    // is "E0", which would give 3. The maximum has to be applied before the value, or the spin box
    // would clamp 7.
    spectro->vitesseMax = 8;
    spectro->vitesse = 7;
    dlg->FormActivate();
    EXPECT_EQ(dlg->VitesseSE->maximum(), 8);
    EXPECT_EQ(dlg->VitesseSE->value(), 7);
}

TEST_F(VexocomTest, LaNavigationRangeLesChampsDansLEntree) {
    Catalogue(3, 1);
    for (int j = 1; j <= 8; ++j)
        Ligne(j)->setText(QStringLiteral("ligne %1").arg(j));
    dlg->EditNomListe->setText("Renommé");
    dlg->VitesseComItems->button(1)->setChecked(true);
    dlg->ZeroCB->setChecked(true);
    // Moving stores the controls into entry 1 before loading entry 2; in the opposite order the
    // typed values would be lost.
    dlg->NumeroSBUpClick();
    EXPECT_EQ(spectro->NumeroSpectro, 2);
    EXPECT_EQ(dlg->EditNomListe->text(), "E2");
    const TCfgSpectro& e = spectro->Spectros[1];
    for (int j = 1; j <= 8; ++j)
        EXPECT_EQ(e.Aide[j], QStringLiteral("ligne %1").arg(j));
    EXPECT_EQ(e.Nom, "Renommé");
    EXPECT_EQ(e.BaudC, 9600);
    EXPECT_FALSE(e.RetirerZeroC);

    // Already on the last entry, so the index stays at 2. The three steps down then go 1, 0, 0,
    // the last one stopping at the first entry.
    dlg->NumeroSBUpClick();
    EXPECT_EQ(spectro->NumeroSpectro, 2);
    dlg->NumeroSBDown->click();
    dlg->NumeroSBDown->click();
    dlg->NumeroSBDown->click();
    EXPECT_EQ(spectro->NumeroSpectro, 0);
    EXPECT_EQ(dlg->EditNomListe->text(), "E0");
}

TEST_F(VexocomTest, QuinzeEntreesPlusUneCacheLePlus) {
    Catalogue(15, 14);
    // isHidden reads the button's own flag; isVisible would be false for all the controls of a
    // dialog that is not on screen.
    EXPECT_FALSE(dlg->AddBtn->isHidden());
    dlg->AddBtn->click();
    EXPECT_EQ(spectro->NbreSpectro, 16);
    EXPECT_EQ(spectro->NumeroSpectro, 15);
    EXPECT_TRUE(dlg->AddBtn->isHidden());
    // The new entry is a copy of the current one with "?" put before its name.
    EXPECT_EQ(dlg->EditNomListe->text(), "?E14");
    EXPECT_EQ(spectro->Spectros[15].Aide[1], spectro->Spectros[14].Aide[1]);

    // The limit of 16 is held by the handler too, not only by hiding the button.
    dlg->AddBtnClick();
    EXPECT_EQ(spectro->NbreSpectro, 16);

    dlg->DeleteBtn->click();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].texte, "Suppression de ?E14");
    EXPECT_EQ(questions[0].icon, QMessageBox::Question);
    EXPECT_EQ(questions[0].boutons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(spectro->NbreSpectro, 15);
    EXPECT_FALSE(dlg->AddBtn->isHidden());
}

TEST_F(VexocomTest, LeNouvelEnregistrementReprendLesChampsEnCours) {
    Catalogue(2, 0);
    dlg->EditNomListe->setText("Tapé");
    dlg->Edit3->setText("troisième");
    dlg->AddBtnClick();
    // The typed name is stored in entry 0 before the copy, so it appears twice; the copy goes to
    // the end of the list, not after the current entry.
    EXPECT_EQ(Noms(), QStringList({"Tapé", "E1", "?Tapé"}));
    EXPECT_EQ(spectro->Spectros[2].Aide[3], "troisième");
    EXPECT_EQ(dlg->Edit3->text(), "troisième");
}

TEST_F(VexocomTest, DixSeptEntreesLuesNePermettentPasDAjouter) {
    // A catalogue can hold more entries than adding allows, so the refusal must apply above 16 and
    // not just at 16.
    Catalogue(NbreSlots, 16);
    EXPECT_TRUE(dlg->AddBtn->isHidden());
    dlg->AddBtnClick();
    EXPECT_EQ(spectro->NbreSpectro, NbreSlots);
    EXPECT_EQ(spectro->NumeroSpectro, 16);
}

TEST_F(VexocomTest, DeuxEntreesMoinsUneCacheLeMoins) {
    Catalogue(2, 0);
    EXPECT_FALSE(dlg->DeleteBtn->isHidden());
    dlg->DeleteBtnClick();
    EXPECT_TRUE(dlg->DeleteBtn->isHidden());
    EXPECT_EQ(Noms(), QStringList({"E1"}));
    // With one entry left the handler returns without asking, which is why the question count
    // below remains 1.
    dlg->DeleteBtnClick();
    EXPECT_EQ(Noms(), QStringList({"E1"}));
    EXPECT_EQ(questions.size(), 1u);
    dlg->AddBtnClick();
    EXPECT_FALSE(dlg->DeleteBtn->isHidden());
    EXPECT_EQ(Noms(), QStringList({"E1", "?E1"}));
}

TEST_F(VexocomTest, LaSuppressionSelectionneLEntreeVoisine) {
    struct Cas {
        int numero;
        QMessageBox::StandardButton reponse;
        QStringList noms;
        int apres;
    };
    // After a deletion the index stays put and shows the following entry, so removing 0 displays
    // "E1"; removing the last one, 3, steps back to 2. Any answer here other than Yes leaves the
    // list intact.
    const Cas cas[] = {
        {3, QMessageBox::Yes, {"E0", "E1", "E2"}, 2},
        {0, QMessageBox::Yes, {"E1", "E2", "E3"}, 0},
        {1, QMessageBox::Yes, {"E0", "E2", "E3"}, 1},
        {1, QMessageBox::No, {"E0", "E1", "E2", "E3"}, 1},
        {2, QMessageBox::Escape, {"E0", "E1", "E2", "E3"}, 2},
    };
    for (const Cas& c : cas) {
        // Rebuilding the four entries undoes the deletion made by the previous row.
        Catalogue(4, c.numero);
        reponse = c.reponse;
        dlg->DeleteBtnClick();
        EXPECT_EQ(Noms(), c.noms) << c.numero;
        EXPECT_EQ(spectro->NumeroSpectro, c.apres) << c.numero;
        EXPECT_EQ(dlg->EditNomListe->text(), c.noms[c.apres]);
    }
}

TEST_F(VexocomTest, DecocherLeZeroPuisOkRetireLeZeroEtEnregistre) {
    // Entry 3 starts with the box ticked, so unticking it is a real change.
    spectro->NumeroSpectro = 3;
    dlg->FormActivate();
    ASSERT_TRUE(dlg->ZeroCB->isChecked());
    dlg->ZeroCB->setChecked(false);
    dlg->VitesseSE->setValue(2);
    dlg->OKBtn->click();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_TRUE(spectro->Spectros[3].RetirerZeroC);
    EXPECT_EQ(spectro->vitesse, 2);
    IniFile ini;
    ASSERT_TRUE(ini.load(SettingsFile));
    // The section name carries the entry's index, and an unticked box is written as "1".
    EXPECT_EQ(ini.readString("Aide3", "ZeroManuel", ""), "1");
    EXPECT_EQ(ini.readString("Spectro", "Vitesse", ""), "2");
    EXPECT_EQ(ini.readString("Spectro", "NumeroSpectro", ""), "3");

    // A second catalogue loaded from the file proves the round trip, including RetirerZero, which
    // follows the current entry.
    TSpectro suivant;
    suivant.chargeConfig();
    EXPECT_TRUE(suivant.RetirerZero);
    EXPECT_EQ(suivant.NumeroSpectro, 3);
}

TEST_F(VexocomTest, AnnulerApresSuppressionGardeLaSuppressionEnMemoire) {
    Catalogue(3, 0);
    dlg->EditNomListe->setText("non rangé");
    dlg->DeleteBtnClick();
    // This edit lands on "E1", which moved into slot 0. Cancelling drops it, but does not bring
    // back the deleted entry, and neither action writes the file.
    dlg->Edit1->setText("non rangé non plus");
    dlg->CancelBtn->click();
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    EXPECT_EQ(Noms(), QStringList({"E1", "E2"}));
    EXPECT_NE(spectro->Spectros[0].Aide[1], "non rangé non plus");
    EXPECT_FALSE(QFile::exists(SettingsFile));
}

TEST_F(VexocomTest, RemiseAZeroSurOuiSeulementEtEcriteAussitot) {
    struct Cas {
        QMessageBox::StandardButton reponse;
        bool remis;
    };
    for (const Cas c : {Cas{QMessageBox::Yes, true}, Cas{QMessageBox::No, false},
                        Cas{QMessageBox::Cancel, false}}) {
        // The Yes case leaves a file behind, which would make the following refusals look as if
        // they had written one.
        QFile::remove(SettingsFile);
        questions.clear();
        Catalogue(3, 2);
        // Entry 0 is not the displayed one, so the change exists only in the catalogue and shows
        // whether the reset reached it.
        spectro->Spectros[0].Aide[1] = "changée";
        reponse = c.reponse;
        dlg->ResetBtn->click();
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_EQ(questions[0].texte, "Suppression des modifications ?");
        EXPECT_EQ(questions[0].icon, QMessageBox::Warning);
        EXPECT_EQ(questions[0].boutons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // No OK click comes before this check: the reset itself writes the file.
        EXPECT_EQ(QFile::exists(SettingsFile), c.remis);
        EXPECT_EQ(spectro->NbreSpectro, c.remis ? 6 : 3);
        EXPECT_EQ(dlg->EditNomListe->text(), c.remis ? "V.exo \"ancien\"" : "E2");
        EXPECT_EQ(spectro->Spectros[0].Aide[1] == "changée", !c.remis);
        // Both outcomes, 6 entries or 3, lie between the limits that hide a button.
        EXPECT_FALSE(dlg->AddBtn->isHidden());
        EXPECT_FALSE(dlg->DeleteBtn->isHidden());
    }
}

} // namespace
