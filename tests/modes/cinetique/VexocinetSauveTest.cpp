// Handing a finished kinetics run over: the KW3 file and the ASCII table it writes, the clipboard,
// the page information dialog, a failed write, the question on closing and the saved destination.
#include "VexocinetFixture.h"
#include "plot/Graphker.h"
#include "support/Clavier.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

namespace {

// Runs a kinetics form up to its save command and checks what reaches the disk, the clipboard, the
// settings file and the form's own DejaSauve flag. A test builds a run, puts in temoin the answers
// the dialogs will give, then triggers a destination action; the answers must be in place first,
// because the click uses them before it returns. Files are read back as lines and compared with
// text rebuilt from the plot's arrays. temoin also records questions and messages, so a test can
// prove that nothing was asked.
class Sauve : public CinetiqueInstrumentTest {
protected:
    // A finished run of 16 points with two markers, the second one cancelled.
    void RunTermineAvecReperes() {
        // Demarre(3) leaves three points, at 0, 2 and 4 s, so the first marker falls at 4. The
        // clock is then moved by hand to 6 s for the second, which is why the saved files list
        // markers at 4 and 6.
        JusquAttente();
        Demarre(3);
        // One text is queued for two markers: the first takes it, the second finds none left and
        // is kept without a label.
        temoin.Textes = QStringList{"ajout"};
        form->RepereBtn->click();
        temoin.Maintenant = 6 * temoin.Objet->MsParSeconde;
        form->RepereBtn->click();
        // Point number i is due at 2 * i seconds: with 3 points the next tick is at 6 s, and the
        // sixteenth point comes at 30 s. The loop ends only because ticks at those times add
        // points.
        while (form->Graphe->nbrePoints < 16)
            Tick(2 * form->Graphe->nbrePoints);
        form->StopBtn->click();
        // A fatal assertion leaves this helper only, not the test that called it. A caller that
        // must stop as well wraps the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(form->EtatAcq, eaTerminee);
    }

    // Fills the shared page dialog and calls its OK handler directly, without showing it. The next
    // save then finds a constant and a comment there. The value is typed with a decimal comma and
    // is expected in the files in that same form.
    void DefinitConstante() {
        ConstanteDlg->NomConstEdit->setText("T");
        ConstanteDlg->UniteConstEdit->setText("°C");
        ConstanteDlg->SignifConstEdit->setText("température");
        ConstanteDlg->ValeurConstEdit->setText("25,5");
        ConstanteDlg->EditComm->setText("essai à 25 °C");
        ConstanteDlg->OKBtnClick();
        ASSERT_TRUE(ConstanteDlg->avecConstante);
    }

    // Rebuilds the expected point lines from curve 1 of the plot, with the separator of the format
    // under test: a space for KW3, a tab for the table and the clipboard. The comparison therefore
    // checks layout and completeness, not the measured values themselves.
    QStringList Points(const QString& separateur) const {
        QStringList lignes;
        for (int i = 0; i < form->Graphe->nbrePoints; ++i)
            lignes << RealToText(form->Graphe->valeurX[i]) + separateur +
                          RealToText(form->Graphe->valeurY[1][i]);
        return lignes;
    }

    // The file as lines: code page 1252, every line ended by CR LF.
    static QStringList Lignes(const QString& nom) {
        // Failures come back as a one-line list, so the comparison in the calling test fails and
        // prints the reason.
        QFile fichier(nom);
        if (!fichier.open(QIODevice::ReadOnly))
            return {"(absent)"};
        const QByteArray octets = fichier.readAll();
        if (!octets.endsWith("\r\n"))
            return {"(sans CR LF final)"};
        // Latin-1 and code page 1252 agree on the characters these tests use, such as £, ° and é;
        // they differ only for bytes 0x80 to 0x9F. Splitting after a final CR LF yields one extra
        // empty item, which is dropped.
        QStringList lignes = QString::fromLatin1(octets).split("\r\n");
        lignes.removeLast();
        return lignes;
    }

    QString Fichier(const QString& nom) const { return dossier.filePath(nom); }

    // Removed with the fixture object, so tests never see each other's files. Calling TearDown and
    // SetUp by hand does not empty it, so cases looping inside one test need distinct file names.
    QTemporaryDir dossier;
};

TEST_F(Sauve, SauverReachedWithTabAndPressedWithTheSpaceBarSavesToTheCheckedDestination) {
    ASSERT_NO_FATAL_FAILURE(RunTermineAvecReperes());
    form->FileM->setChecked(true);
    temoin.Fichier = Fichier("clavier.kw3");
    form->EditBidon->setFocus();
    // The limit of 30 tabs turns an unreachable button into a failed assertion instead of an
    // endless loop. When no widget has the focus, the key goes to the form.
    for (int i = 0; i < 30 && QApplication::focusWidget() != form->SaveBtn; ++i)
        Touche(QApplication::focusWidget() ? QApplication::focusWidget() : form, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form->SaveBtn);
    Touche(form->SaveBtn, Qt::Key_Space);
    EXPECT_EQ(temoin.Dialogues.size(), 1);
    EXPECT_EQ(form->NomFichierData, temoin.Fichier);
    EXPECT_EQ(Lignes(temoin.Fichier).value(0), "BRENVALD KURVANA WINDOWS 1.0");
    EXPECT_TRUE(form->DejaSauve);
}

TEST_F(Sauve, TheFileKindFollowsTheExtensionInAnyCase) {
    RunTermineAvecReperes();
    // All six cases save the same run, so this also shows that a run already saved can be written
    // again under another name. A name without extension gives the ASCII table.
    const struct {
        const char* nom;
        bool kw3;
    } cas[] = {{"essai.kw3", true},  {"ESSAI.KW3", true},  {"essai.Kw3", true},
               {"essai.txt", false}, {"essai.dat", false}, {"essai", false}};
    for (const auto& c : cas) {
        temoin.Fichier = Fichier(c.nom);
        form->KurvanaMClick(form->FileM);
        EXPECT_EQ(form->FormatKW3, c.kw3) << c.nom;
        EXPECT_EQ(form->NomFichierData, temoin.Fichier);
        EXPECT_EQ(Lignes(temoin.Fichier).value(0),
                  c.kw3 ? "BRENVALD KURVANA WINDOWS 1.0" : "Cinétique avec V.exoPC")
            << c.nom;
    }
    EXPECT_TRUE(form->DejaSauve);
    EXPECT_TRUE(form->FileM->isChecked());
}

TEST_F(Sauve, AKW3FileHoldsTheRunItsConstantAndItsMarkers) {
    RunTermineAvecReperes();
    DefinitConstante();
    temoin.Fichier = Fichier("run.kw3");
    form->KurvanaMClick(form->FileM);
    // The number after £ or & is the count of lines under that heading: "£2 NOM VAR" is followed
    // by t and A, "&16 VALEUR VAR" by the sixteen points. A change in what a section holds must
    // change its count too.
    QStringList attendu{"BRENVALD KURVANA WINDOWS 1.0",
                        "£2 NOM VAR",
                        "t",
                        "A",
                        "£2 UNITE VAR",
                        "s",
                        "",
                        "£2 SIGNIF VAR",
                        "durée",
                        "Absorbance",
                        "£1 NOM CONST",
                        "T",
                        "£1 UNITE CONST",
                        "°C",
                        "£1 SIGNIF CONST",
                        "température",
                        "£1 ACQUISITION",
                        QCoreApplication::applicationFilePath(),
                        "£1 PAGE COMMENT",
                        "essai à 25 °C",
                        "&16 VALEUR VAR"};
    // The constant's value comes after the points and before the markers here; the ASCII table has
    // them the other way round.
    attendu << Points(" ") << "&1 VALEUR CONST"
            << "25,5"
            << "&2 REPERE"
            << "4\tajout"
            << "6\t";
    EXPECT_EQ(Lignes(temoin.Fichier), attendu);
}

TEST_F(Sauve, AKW3FileWithoutCommentIsDated) {
    RunTermineAvecReperes();
    temoin.Fichier = Fichier("run.kw3");
    form->KurvanaMClick(form->FileM);
    const QStringList lignes = Lignes(temoin.Fichier);
    const qsizetype page = lignes.indexOf("£1 PAGE COMMENT");
    // indexOf gives -1 for a missing heading, and page + 1 would then point at the first line of
    // the file, so the test stops here.
    ASSERT_GT(page, 0);
    EXPECT_FALSE(lignes.contains("£1 NOM CONST"));
    // The time of the save varies, so only the shape of the date is checked; the anchors refuse
    // any text around it.
    const QRegularExpression date(
        "^Suivi de cinétique par spectro Vexo \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$");
    EXPECT_TRUE(date.match(lignes.value(page + 1)).hasMatch())
        << lignes.value(page + 1).toStdString();
}

TEST_F(Sauve, AnAsciiTableHoldsTheRunItsMarkersAndTheConstantValue) {
    RunTermineAvecReperes();
    DefinitConstante();
    temoin.Fichier = Fichier("run.txt");
    form->KurvanaMClick(form->FileM);
    // Names and units take one tabbed row each. Of the constant only the value is written: its
    // name, unit and meaning are lost in this format.
    QStringList attendu{"Cinétique avec V.exoPC", "t\tA", "s\t"};
    attendu << Points("\t") << ""
            << "REPERE"
            << "4\tajout"
            << "6\t"
            << "&1 VALEUR CONST"
            << "25,5";
    EXPECT_EQ(Lignes(temoin.Fichier), attendu);
}

TEST_F(Sauve, AFileThatCannotBeWrittenIsReportedAndTheRunStaysUnsaved) {
    RunTermineAvecReperes();
    temoin.Fichier = Fichier("absent/run.kw3");
    form->KurvanaMClick(form->FileM);
    ASSERT_EQ(temoin.Messages.size(), 1);
    EXPECT_TRUE(
        temoin.Messages[0].startsWith("Erreur d'écriture du fichier " + temoin.Fichier + " : "))
        << temoin.Messages[0].toStdString();
    EXPECT_FALSE(form->DejaSauve);
    EXPECT_FALSE(QFile::exists(temoin.Fichier));
}

TEST_F(Sauve, ACancelledSaveDialogWritesNothing) {
    RunTermineAvecReperes();
    form->KurvanaMClick(form->FileM);
    EXPECT_FALSE(form->DejaSauve);
    EXPECT_TRUE(form->NomFichierData.isEmpty());
    EXPECT_TRUE(QDir(dossier.path()).isEmpty());
}

TEST_F(Sauve, TheClipboardReceivesTheKineticsBlock) {
    RunTermineAvecReperes();
    form->KurvanaMClick(form->ClipM);
    const QStringList lignes = QGuiApplication::clipboard()->text().split("\r\n");
    // Guards the direct indexing below. The later mid calls need no guard, since they return a
    // shorter list when lines are missing.
    ASSERT_GE(lignes.size(), 6);
    EXPECT_EQ(lignes[0], QCoreApplication::applicationFilePath());
    EXPECT_TRUE(lignes[1].startsWith("Cinétique  "));
    EXPECT_EQ(lignes[3], "t\tA");
    EXPECT_EQ(lignes[4], "s\t");
    EXPECT_EQ(lignes.mid(5, 16), Points("\t"));
    // Five heading lines and sixteen points put the markers at index 5 + 16 = 21.
    EXPECT_EQ(lignes.mid(21, 3), (QStringList{"&2 REPERE", "4\tajout", "6\t"}));
    EXPECT_TRUE(form->DejaSauve);
    EXPECT_EQ(ConstanteDlg->NewPageCBItemIndex(), TConstanteDlg::ItemNouvellePage);
}

TEST_F(Sauve, CancellingThePageDialogSendsNothing) {
    RunTermineAvecReperes();
    QGuiApplication::clipboard()->setText("avant");
    // The timer must be armed before the click: it fires inside the dialog's own event loop, and
    // the click returns only once the dialog is closed.
    QTimer::singleShot(0, ConstanteDlg, &QDialog::reject);
    form->KurvanaMClick(form->KurvanaM);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "avant");
    EXPECT_FALSE(form->DejaSauve);
    EXPECT_TRUE(temoin.Messages.isEmpty());
}

TEST_F(Sauve, ClosingDuringARunWithEnoughPointsAsksSauvegarde) {
    const struct {
        bool oui;
        bool fichier;
    } cas[] = {{false, false}, {true, true}};
    for (const auto& c : cas) {
        // Gives each case a fresh form inside one test. The framework's own SetUp and TearDown
        // surround the loop, so the calls stay paired.
        TearDown();
        SetUp();
        form->KurvanaMClick(form->FileM); // nothing to save yet: no name is asked
        JusquAttente();
        // Sixteen points are enough for the question to be asked; a run of four, in a later test,
        // is dropped without one.
        Demarre(16);
        temoin.Accepte = c.oui;
        // A name is ready even when the answer is no, so a missing file proves that the refusal
        // was obeyed.
        temoin.Fichier = Fichier(c.oui ? "oui.kw3" : "non.kw3");
        FormMain->SetMode(mCinetique);
        form->ExitItemClick();
        EXPECT_EQ(temoin.Questions, QStringList{"Sauvegarde"});
        EXPECT_TRUE(form->isHidden());
        EXPECT_EQ(form->EtatAcq, eaTerminee);
        EXPECT_EQ(form->Graphe->nbrePoints, 16);
        EXPECT_EQ(QFile::exists(temoin.Fichier), c.fichier);
        EXPECT_EQ(form->DejaSauve, c.fichier);
        EXPECT_EQ(FormMain->AcquisitionEnCours, mNone);
        EXPECT_FALSE(form->Timer->isActive());

        FormMain->CinetiqueBtnClick(); // reopened as it was left
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->EtatAcq, eaTerminee);
        EXPECT_EQ(form->Graphe->nbrePoints, 16);
        EXPECT_TRUE(form->SaveBtn->isVisible());
    }
}

TEST_F(Sauve, QuittingFromTheMainWindowAsksSauvegardeForTheRun) {
    form->KurvanaMClick(form->FileM);
    JusquAttente();
    Demarre(16);
    temoin.Accepte = true;
    temoin.Fichier = Fichier("quitte.kw3");
    FormMain->SetMode(mCinetique);
    // Shown first, so that the hidden state checked below can only come from closing the main
    // window.
    form->show();
    FormMain->close();
    EXPECT_EQ(temoin.Questions, QStringList{"Sauvegarde"});
    EXPECT_TRUE(form->isHidden());
    EXPECT_TRUE(QFile::exists(temoin.Fichier));
    EXPECT_TRUE(form->DejaSauve);
    EXPECT_EQ(FormMain->AcquisitionEnCours, mNone);
}

TEST_F(Sauve, ClosingASavedRunAsksNothingAndAShortRunAsksBeforeItGoes) {
    RunTermineAvecReperes();
    form->KurvanaMClick(form->ClipM);
    form->close();
    EXPECT_TRUE(temoin.Questions.isEmpty());

    // A run too short to keep is dropped on the user's word, asked once.
    form->show();
    form->ResetBtn->click();
    Demarre(4);
    form->close();
    EXPECT_EQ(temoin.Questions, QStringList{"Sauvegarde"});
    EXPECT_EQ(form->EtatAcq, eaAttente);
    EXPECT_EQ(form->Graphe->nbrePoints, 0);
}

TEST_F(Sauve, TheDestinationIsWrittenOnCloseAndReadByTheNextWindow) {
    form->KurvanaMClick(form->FileM);
    form->close();
    IniFile reglages;
    ASSERT_TRUE(reglages.load(SettingsFile));
    // Each default is the opposite of the expected value, so a key missing from the file fails the
    // test.
    EXPECT_FALSE(reglages.readBool("Save", "Kurvana", true));
    EXPECT_FALSE(reglages.readBool("Save", "Clip", true));
    EXPECT_TRUE(reglages.readBool("Save", "File", false));
    TCinetiqueForm suivante;
    EXPECT_TRUE(suivante.FileM->isChecked());
    EXPECT_FALSE(suivante.KurvanaM->isChecked());
}

// Without the analysis program running here, the order cannot reach it: the block is still on the
// clipboard, the user is told, and the run does not count as saved.
TEST_F(Sauve, ARunTheAnalysisProgramAskedForIsSentAsANewPageWhenItEnds) {
    const struct {
        bool demande;
        bool envoye;
    } cas[] = {{true, true}, {false, false}};
    for (const auto& c : cas) {
        TearDown();
        SetUp();
        FormMain->SetMode(mCinetique);
        if (c.demande) {
            ASSERT_TRUE(FormDDE->ExecuteMacro({"GETDATA()"}));
        }
        EXPECT_EQ(FormMain->AppelKurvana, c.demande);
        QGuiApplication::clipboard()->setText("avant");
        JusquAttente();
        Demarre(1);
        Tick(1000);
        ASSERT_EQ(form->EtatAcq, eaTerminee);
        const QString presse = QGuiApplication::clipboard()->text();
        EXPECT_EQ(presse.startsWith(QCoreApplication::applicationFilePath() + "\r\nCinétique  "),
                  c.envoye);
        EXPECT_EQ(presse == "avant", !c.envoye);
        EXPECT_FALSE(FormMain->AppelKurvana);
        EXPECT_FALSE(form->DejaSauve);
        EXPECT_EQ(!temoin.Messages.filter("Impossible de lancer Kurvana").isEmpty(), c.envoye);
        EXPECT_EQ(ConstanteDlg->NewPageCBItemIndex(),
                  c.envoye ? TConstanteDlg::ItemNouvellePage : TConstanteDlg::ItemNouveauFichier);
        FormMain->SetMode(mNone);
    }
}

} // namespace
