// The kinetics run's journal against the virtual instrument: every point and marker on disk as
// soon as stored, the journal gone once the run is saved or discarded and kept otherwise, and a
// run restored from it exactly as it was, saving to the same bytes.
#include "modes/cinetique/VexocinetJournal.h"

#include "VexocinetFixture.h"
#include "export/Journal.h"
#include "modes/cinetique/VexocinetSpin.h"
#include "plot/Graphker.h"
#include "support/Journaux.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

namespace {

// The tests compare three states of one run: the points and markers held by the window's Graphe,
// the journal read back from disk, and the files saved from the window. RunTermine produces a
// finished run, Plante replaces the window as a crash would, and RestaureJournal has to bring the
// run back into the new one. Bytes of the journal needed later must be read before a save or a
// reset, since both remove the file.
class Journal : public AvecJournal<CinetiqueInstrumentTest, NomJournalCinetique> {
protected:
    // The run the journal on disk holds; fails the test when it cannot be read.
    static TRunJournal RunSurDisque() {
        return DecodeSurDisque<TRunJournal>(NomJournalCinetique, &LitRunJournal);
    }

    // A finished run of 16 points with two markers, the second one cancelled, the page
    // information filled in.
    void RunTermine() {
        ConstanteDlg->NomConstEdit->setText("T");
        ConstanteDlg->ValeurConstEdit->setText("25,5");
        ConstanteDlg->EditComm->setText("essai à 25 °C");
        ConstanteDlg->OKBtnClick();
        // The wavelength is set before the blank: changed afterwards, it would send the window
        // back to validation and the run could not start.
        form->LambdaSE->setValue(520);
        JusquAttente();
        Demarre(3);
        // One answer for two questions: the first marker, at 4 s, takes "ajout", and the second,
        // at 7 s, finds none left and counts as cancelled. The cancelled one is stored all the
        // same, so the run has two markers.
        temoin.Textes = QStringList{"ajout"};
        form->RepereBtn->click();
        temoin.Maintenant = qint64(7) * MsParSecondeManuelle;
        form->RepereBtn->click();
        // With n points stored the next one is due at 2n seconds: 3 points give 6 s, and 15 give
        // 30 s for the sixteenth. The clock thus steps back from 7 to 6 s after the second marker,
        // which keeps the points evenly spaced.
        while (form->Graphe->nbrePoints < 16)
            Tick(2 * form->Graphe->nbrePoints);
        form->StopBtn->click();
        ASSERT_EQ(form->EtatAcq, eaTerminee);
    }

    // The window goes without being closed, as when the program is killed; a new one is made
    // as at the next start.
    void Plante() {
        // Empties the page information, which lives in ConstanteDlg and would outlast the window;
        // otherwise a restore could seem to bring it back from the journal when it had never left.
        ViderPage();
        form = Recree(CinetiqueForm, FormMain->FenetreCinetique, temoin.Objet);
        form->show();
    }

    void SauveSous(const QString& nom) {
        // The recorded interactions answer the file dialog with this path, and passing FileM picks
        // the file as destination whatever item is checked in the menu.
        temoin.Fichier = dossier.filePath(nom);
        form->KurvanaMClick(form->FileM);
    }
};

TEST_F(Journal, EveryPointAndMarkerIsOnDiskAsSoonAsStored) {
    ConstanteDlg->EditComm->setText("cuve 3");
    JusquAttente();
    Demarre(1);
    EXPECT_EQ(RunSurDisque().Temps, QList<double>{0});
    // The last tick comes at 7 s instead of 6, so a journal that worked out times from the
    // interval, rather than storing them, would be caught.
    for (qint32 s : {2, 4, 7}) {
        Tick(s);
        const TRunJournal run = RunSurDisque();
        const int n = form->Graphe->nbrePoints;
        // An ASSERT, because the loop below indexes the lists read from disk and a missing point
        // would take it past their end.
        ASSERT_EQ(run.Temps.size(), n);
        for (int i = 0; i < n; ++i) {
            // Compared without tolerance: the journal has to give back the very same doubles, or a
            // restored run could not save to identical bytes.
            EXPECT_EQ(run.Temps[i], form->Graphe->valeurX[i]);
            EXPECT_EQ(run.Absorbances[i], form->Graphe->valeurY[1][i]);
        }
    }
    temoin.Textes = QStringList{"ajout de réactif"};
    form->RepereBtn->click();
    const TRunJournal run = RunSurDisque();
    ASSERT_EQ(run.Reperes.size(), 1);
    EXPECT_EQ(run.Reperes[0].Valeur, 7);
    EXPECT_EQ(run.Reperes[0].Text, "ajout de réactif");
    EXPECT_EQ(run.DeltatMesure, 2);
    EXPECT_EQ(run.NbreMax, 64);
    EXPECT_EQ(run.DureeMesure, 128);
    EXPECT_EQ(run.Lambda, 500);
    EXPECT_EQ(run.Commun.Page.Commentaire, "cuve 3");
    EXPECT_EQ(run.Commun.Instrument.Nom, Spectro->Spectros[Spectro->NumeroSpectro].Nom);
    EXPECT_EQ(run.Commun.Graphe.mondeX.nom, "t");
    EXPECT_EQ(run.Commun.Graphe.mondeY.signif, "Absorbance");
}

TEST_F(Journal, APlanChangedDuringTheRunIsRewritten) {
    JusquAttente();
    Demarre(4);
    form->DureeSB->UpButton()->click(); // lengthened: N x 3/2
    const TRunJournal run = RunSurDisque();
    EXPECT_EQ(run.NbreMax, form->Plan.NbreMax);
    EXPECT_EQ(run.DureeMesure, form->Plan.DureeMesure);
    // Rewriting the plan must not cost the points already written.
    EXPECT_EQ(run.Temps.size(), 4);
}

TEST_F(Journal, GoesWhenTheRunIsSavedOrDiscardedAndStaysOtherwise) {
    const FinJournal cas[] = {
        {"saved to a file", [this] { SauveSous("run.kw3"); }, false},
        {"saved to the clipboard", [this] { form->KurvanaMClick(form->ClipM); }, false},
        {"RàZ", [this] { form->ResetBtn->click(); }, false},
        {"a new blank",
         [this] {
             form->ZeroBtnClick();
             EXPECT_TRUE(LigneLibre());
         },
         false},
        {"closed, Non to Sauvegarde", [this] { form->close(); }, false},
        {"closed, Oui and saved",
         [this] {
             temoin.Accepte = true;
             form->FileM->setChecked(true);
             temoin.Fichier = dossier.filePath("oui.kw3");
             form->close();
         },
         false},
        {"closed, Oui then the file dialog cancelled",
         [this] {
             temoin.Accepte = true;
             form->FileM->setChecked(true);
             temoin.Fichier.clear();
             form->close();
         },
         true},
        {"a file that cannot be written", [this] { SauveSous("absent/run.kw3"); }, true},
        {"Blanc, which keeps the run",
         [this] {
             form->ZeroBtnBisClick();
             EXPECT_TRUE(LigneLibre());
         },
         true},
    };
    for (const auto& c : cas) {
        RunTermine();
        temoin.Accepte = false;
        ASSERT_TRUE(QFile::exists(Chemin())) << c.nom;
        c.action();
        EXPECT_EQ(QFile::exists(Chemin()), c.reste) << c.nom;
        if (form->isHidden())
            form->show();
        form->ResetBtnClick();
    }
}

TEST_F(Journal, ThePageInformationEditedInTheDialogFollowsAnUnsentRun) {
    RunTermine();
    const struct {
        const char* nom;
        void (*ferme)();
    } cas[] = {{"Annuler", [] { ConstanteDlg->reject(); }},
               {"OK, the analysis program not reached", [] { ConstanteDlg->OKBtn->click(); }}};
    for (const auto& c : cas) {
        ConstanteDlg->EditComm->setText(QString("cuve ") + c.nom);
        // Queued before the dialog opens, since KurvanaMClick does not return until it is closed;
        // the timer then fires inside the dialog's own event loop.
        QTimer::singleShot(0, ConstanteDlg, c.ferme);
        form->KurvanaMClick(form->KurvanaM);
        ASSERT_FALSE(form->DejaSauve) << c.nom;
        // The edited comment must be in the journal even after Annuler, because the run has not
        // been sent and a crash now would otherwise bring back the old text.
        EXPECT_EQ(RunSurDisque().Commun.Page.Commentaire, QString("cuve ") + c.nom);
        EXPECT_EQ(RunSurDisque().Temps.size(), 16);
    }
}

TEST_F(Journal, ARunStoppedTooShortIsDiscardedWithItsJournal) {
    JusquAttente();
    // Five points are too few to keep: Stop goes back to eaAttente, whereas the 16 points of
    // RunTermine end in eaTerminee.
    Demarre(5);
    ASSERT_TRUE(QFile::exists(Chemin()));
    form->StopBtn->click();
    EXPECT_EQ(form->EtatAcq, eaAttente);
    EXPECT_FALSE(QFile::exists(Chemin()));
}

TEST_F(Journal, ARestoredRunIsTheStoredOneAndSavesToTheSameBytes) {
    RunTermine();
    // Read now, because the first SauveSous deletes the journal file.
    const QByteArray journal = Octets(Chemin());
    SauveSous("sans-plantage.kw3");
    SauveSous("sans-plantage.txt");
    // Copies of what the window holds, since Plante destroys it together with its Graphe.
    struct {
        int points;
        QList<double> x, y;
        QList<Trepere> reperes;
        double maxY;
    } avant{form->Graphe->nbrePoints, {}, {}, form->Graphe->ListeRepere, form->Graphe->mondeY.maxi};
    for (int i = 0; i < avant.points; ++i) {
        avant.x << form->Graphe->valeurX[i];
        avant.y << form->Graphe->valeurY[1][i];
    }

    Plante();
    const TLectureJournal lu = LitJournal(journal);
    ASSERT_TRUE(lu.Lisible);
    ASSERT_TRUE(form->RestaureJournal(lu.Contenu));
    ASSERT_EQ(form->Graphe->nbrePoints, avant.points);
    for (int i = 0; i < avant.points; ++i) {
        EXPECT_EQ(form->Graphe->valeurX[i], avant.x[i]);
        EXPECT_EQ(form->Graphe->valeurY[1][i], avant.y[i]);
    }
    ASSERT_EQ(form->Graphe->ListeRepere.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(form->Graphe->ListeRepere[i].Valeur, avant.reperes[i].Valeur);
        EXPECT_EQ(form->Graphe->ListeRepere[i].Text, avant.reperes[i].Text);
    }
    EXPECT_EQ(form->Graphe->mondeY.maxi, avant.maxY);
    EXPECT_EQ(form->Graphe->mondeX.maxi, 128);
    EXPECT_EQ(form->LambdaSE->value(), 520);
    EXPECT_EQ(form->NbreEdit->text(), "64");
    EXPECT_EQ(ConstanteDlg->EditComm->text(), "essai à 25 °C");
    EXPECT_TRUE(ConstanteDlg->avecConstante);
    EXPECT_EQ(form->EtatAcq, eaTerminee);
    EXPECT_TRUE(form->SaveBtn->isVisible());
    EXPECT_FALSE(form->DejaSauve);
    // The saves made before the crash had removed the file, so reading it here shows that the
    // restore wrote the journal again. A second crash would still find the run.
    EXPECT_EQ(RunSurDisque().Temps, avant.x) << "the journal stays until the run is saved";

    SauveSous("restaure.kw3");
    SauveSous("restaure.txt");
    EXPECT_EQ(Octets(dossier.filePath("restaure.kw3")),
              Octets(dossier.filePath("sans-plantage.kw3")));
    EXPECT_EQ(Octets(dossier.filePath("restaure.txt")),
              Octets(dossier.filePath("sans-plantage.txt")));
    EXPECT_FALSE(QFile::exists(Chemin()));
}

TEST_F(Journal, ARestoredRunAsksSauvegardeOnClosing) {
    RunTermine();
    const QByteArray journal = Octets(Chemin());
    Plante();
    ASSERT_TRUE(form->RestaureJournal(LitJournal(journal).Contenu));
    // The restored run has not been saved or discarded yet, so FinNormale has to leave the file in
    // place; only the answer given on closing decides.
    form->Journal->FinNormale();
    EXPECT_TRUE(QFile::exists(Chemin())) << "never asked about: offered again";
    form->close();
    EXPECT_EQ(temoin.Questions, QStringList{"Sauvegarde"});
    EXPECT_FALSE(QFile::exists(Chemin())) << "Non discards it";
}

TEST_F(Journal, AJournalCutInARecordRestoresEveryCompleteRecord) {
    RunTermine();
    const QByteArray journal = Octets(Chemin());
    const TContenuJournal complet = LitJournal(journal).Contenu;
    // The last record is counted as its content plus 8 bytes, and cutting half of that ends the
    // file inside it. It holds the sixteenth point, stored after both markers, hence 15 points and
    // 2 markers below.
    const qsizetype dernier = 8 + complet.Enregistrements.constLast().size();
    Plante();
    const TLectureJournal lu = LitJournal(journal.left(journal.size() - dernier / 2));
    ASSERT_TRUE(lu.FinEndommagee);
    ASSERT_TRUE(form->RestaureJournal(lu.Contenu));
    EXPECT_EQ(form->Graphe->nbrePoints, 15);
    EXPECT_EQ(form->Graphe->ListeRepere.size(), 2);
    // Written again whole: the damaged tail is gone from the file.
    EXPECT_FALSE(JournalSurDisque(NomJournalCinetique).FinEndommagee);
}

TEST_F(Journal, WhatIsNotAKineticsRunIsRefusedAndLeavesTheWindowAlone) {
    RunTermine();
    const TContenuJournal bon = JournalSurDisque(NomJournalCinetique).Contenu;
    Plante();
    TContenuJournal autreFenetre = bon;
    autreFenetre.Entete.Fenetre = "beer";
    TContenuJournal typeInconnu = bon;
    // The unknown record comes last, after 18 good ones. Finding no point in the window afterwards
    // shows that the content is checked before any of it is applied.
    typeInconnu.Enregistrements << QByteArray("Z");
    TContenuJournal desordre = bon;
    // Swaps the points at 0 and 2 s, so that time runs backwards.
    desordre.Enregistrements.swapItemsAt(0, 1);
    TContenuJournal planFaux = bon;
    // A plan with a 1 s interval, under the 2 s at which the window's own Dt control stops.
    planFaux.Entete.Donnees = DonneesJournalCinetique(TPlanCinetique(1, 64, 64), 500, {});
    for (const TContenuJournal* c : {&autreFenetre, &typeInconnu, &desordre, &planFaux}) {
        EXPECT_FALSE(form->RestaureJournal(*c));
        EXPECT_EQ(form->Graphe->nbrePoints, 0);
        EXPECT_EQ(form->EtatAcq, eaReglageLambda);
    }
    // A point lost in a damaged record leaves a gap: the points after it are the run's still.
    TContenuJournal trou = bon;
    // Removes the point at 2 s. Of 18 records, less the lost one and the 2 markers, 15 points must
    // come back.
    trou.Enregistrements.removeAt(1);
    ASSERT_TRUE(form->RestaureJournal(trou));
    EXPECT_EQ(int(form->Graphe->nbrePoints),
              int(bon.Enregistrements.size() - 1 - form->Graphe->ListeRepere.size()));
}

TEST_F(Journal, AFullRunStaysUnder100kB) {
    for (int i = 0; i < TailleVecteur; ++i) {
        // The arrays are filled to capacity directly rather than through a run, with values of
        // many digits so that the size measured is not flattered by short numbers. Reecrit then
        // writes everything at once.
        form->Graphe->valeurX[i] = 14 * i;
        form->Graphe->valeurY[1][i] = 1.2345678901234 / (i + 1);
    }
    form->Graphe->nbrePoints = TailleVecteur;
    for (int i = 0; i < 20; ++i)
        form->Graphe->ListeRepere << Trepere{double(100 * i),
                                             "ajout de réactif numéro " + QString::number(i)};
    form->Journal->Reecrit();
    EXPECT_LT(QFileInfo(Chemin()).size(), 100000);
    const TRunJournal run = RunSurDisque();
    EXPECT_EQ(run.Temps.size(), TailleVecteur);
    EXPECT_EQ(run.Reperes.size(), 20);
}

// A state folder that cannot be written: the run goes on, and the window says once, in one line
// that does not hold it up, that the protection against crashes is off.
TEST_F(Journal, AStateFolderThatCannotBeWrittenIsSaidInTheWindowOnce) {
    QTemporaryDir etat;
    const QByteArray avant = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", etat.path().toLocal8Bit());
    QFile fichier(etat.path() + "/vexopc");
    // A plain file with the folder's name keeps the folder from being created whatever the user's
    // rights, which a read-only folder would not do for an administrator.
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly)); // a file where the folder should be
    fichier.close();
    JusquAttente();
    // Only messages from the run itself should count below.
    temoin.Messages.clear();
    Demarre(3);
    // Put back before the checks: an ASSERT that fails leaves the test at once, and later tests
    // would then write to a temporary folder that no longer exists.
    qputenv("XDG_STATE_HOME", avant);
    EXPECT_EQ(form->Graphe->nbrePoints, 3);
    // Three points were stored but there is one message: the failure is told once, not at each
    // write.
    ASSERT_EQ(temoin.Messages.size(), 1);
    EXPECT_TRUE(temoin.Messages[0].startsWith("Protection contre les pannes coupée : le journal "
                                              "des mesures " +
                                              etat.path() + "/vexopc/cinetique.journal"))
        << temoin.Messages[0].toStdString();
}

} // namespace
