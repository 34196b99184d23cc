// The parametrised spectrum window's journal: each point of the blank and of the sample scans on
// disk as stored, the journal following stop, undo and names, gone once the curves are saved or
// voided, and the blank and curves restored after a crash exactly as they were, saving to the
// same bytes.
#include "modes/manuel/VexomanuJournal.h"

#include "VexomanuFixture.h"
#include "export/Journal.h"
#include "support/Journaux.h"

#include <QAction>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cmath>

namespace {

// Each test starts with no journal on disk and compares up to three copies of the scans: the graph
// in the window (Points), the file decoded afresh (SurDisque), and the graph of a window rebuilt
// by Plante and filled by RestaureJournal.
class JournalManuel : public ManuelDeuxCourbesTest {
protected:
    void SetUp() override {
        // Done before the base SetUp builds the window, so a file left by an earlier test cannot
        // make Present() true.
        QFile::remove(CheminJournal(NomJournalSpectreManuel));
        ManuelDeuxCourbesTest::SetUp();
        ConstanteDlg->EditComm->setText("deux solutions");
    }

    // Reads the file again on each call, so a copy taken before an action does not follow it: call
    // it once more to see the new state.
    static TBalayagesJournal SurDisque() {
        return DecodeSurDisque<TBalayagesJournal>(NomJournalSpectreManuel, &LitBalayagesJournal);
    }

    static bool Present() { return QFile::exists(CheminJournal(NomJournalSpectreManuel)); }

    // The points of curve c (0 the blank) at 500, 520, 540 and 560 nm.
    QList<double> Points(indiceCourbe c) const {
        // The range is fixed here and has to match the Gamme(500, 560, 20) of the tests. The blank
        // sits apart in AbsRef, indexed by wavelength as each valeurY[c] is.
        QList<double> a;
        for (int l = 500; l <= 560; l += 20)
            a << (c == 0 ? form->graphe->AbsRef[l] : form->graphe->valeurY[c][l]);
        return a;
    }

    // Keeps the values in the order of the records, so equality with Points() also requires them
    // to be in ascending wavelength with none missing or doubled.
    static QList<double> Absorbances(const TPointsSpectre& points) {
        QList<double> a;
        for (const auto& point : points)
            a << point.second;
        return a;
    }

    // Swaps the window for a new one without closing it through the question box. `form` is
    // reassigned because the tests reach the window through it, then the mode and activation
    // follow in the same order as in the instrument fixture's SetUp. Whatever a test needs from
    // the old window or its journal is taken before this call.
    void Plante() {
        FormMain->SetMode(mNone);
        form = Recree(SpectreManuel, FormMain->FenetreSpectreMinMax, InteractionsDuTest());
        form->show();
        FormMain->SetMode(mSpectreMinMax);
        form->FormActivate();
    }

    // The name is relative to the temporary directory. A subdirectory that does not exist there,
    // as in "absent/m.kw3", is how a test gets a save that fails.
    void SauveSous(const QString& nom) {
        FichierChoisi = dossier.filePath(nom);
        form->FileM->trigger();
    }

    QTemporaryDir dossier;
};

TEST_F(JournalManuel, EachPointOfTheBlankAndOfTheScansIsOnDiskAsStored) {
    Gamme(500, 560, 20);
    Balaie(form->BlancBtn);
    TBalayagesJournal balayages = SurDisque();
    // The doubles are compared with ==, without tolerance: a value rounded on its way to the disk
    // fails, and so would a NaN, which never equals itself.
    EXPECT_EQ(Absorbances(balayages.Blanc), Points(0));
    EXPECT_EQ(balayages.Blanc.first().first, 500);
    EXPECT_EQ(balayages.Blanc.last().first, 560);
    EXPECT_TRUE(balayages.Courbes.isEmpty());
    EXPECT_EQ(balayages.Debut, 500);
    EXPECT_EQ(balayages.Fin, 560);
    EXPECT_EQ(balayages.Pas, 20);
    Balaie(form->SpectreBtn);
    balayages = SurDisque();
    ASSERT_EQ(balayages.Courbes.size(), 1);
    EXPECT_EQ(Absorbances(balayages.Courbes[0]), Points(1));
    // Four blank points (500, 520, 540, 560) and four of the sample: the count runs over both
    // scans.
    EXPECT_EQ(balayages.Mesures, 8);
    form->SpectreGrid->item(1, 0)->setText("rose");
    // The name is typed after the scan has ended, so the journal must be updated by the edit
    // itself and not only by a new measurement.
    EXPECT_EQ(SurDisque().Commun.Graphe.Titres, QStringList{"rose"});
}

TEST_F(JournalManuel, GoesWhenTheCurvesAreSavedOrVoidedAndFollowsThemOtherwise) {
    const struct {
        const char* nom;
        std::function<void()> action;
        bool reste;
        // Read only when `reste` is true, as there is no file to decode otherwise.
        int courbes; // left in the journal
    } cas[] = {
        {"saved to a file", [this] { SauveSous("m.kw3"); }, false, 0},
        {"RàZ, OK", [this] { form->ResetBtnClick(); }, false, 0},
        {"closed, Non to Sauvegarde",
         [this] {
             Reponse = QMessageBox::No;
             form->close();
         },
         false, 0},
        {"one curve undone", [this] { form->UndoBtnClick(); }, true, 1},
        {"a new blank: the curves not handed over stay", [this] { Balaie(form->BlancBtn); }, true,
         2},
        {"a file that cannot be written", [this] { SauveSous("absent/m.kw3"); }, true, 2},
    };
    for (const auto& c : cas) {
        // The "Non" case leaves No behind; the next case needs Ok again for the boxes its own
        // action raises.
        Reponse = QMessageBox::Ok;
        DeuxCourbes();
        // Checked before the action, so that an absent file afterwards can only be the action's
        // doing.
        ASSERT_TRUE(Present()) << c.nom;
        c.action();
        ASSERT_EQ(Present(), c.reste) << c.nom;
        if (c.reste) {
            EXPECT_EQ(SurDisque().Courbes.size(), c.courbes) << c.nom;
        }
        // Cases that keep their curves would otherwise pass them on: DeuxCourbes names rows 1 and
        // 2 and the expected counts start from exactly two curves.
        Plante();
    }
}

TEST_F(JournalManuel, RestoredBlankAndCurvesAreTheStoredOnesAndSaveToTheSameBytes) {
    DeuxCourbes();
    // The bytes are taken now because the save just below removes the journal. That save gives the
    // reference file, from a window that never crashed.
    const QByteArray journal = Octets(CheminJournal(NomJournalSpectreManuel));
    const QList<double> blanc = Points(0);
    const QList<double> premier = Points(1);
    const QList<double> second = Points(2);
    SauveSous("sans-plantage.kw3");

    Plante();
    ASSERT_TRUE(form->RestaureJournal(LitJournal(journal).Contenu));
    EXPECT_EQ(Points(0), blanc);
    EXPECT_EQ(Points(1), premier);
    EXPECT_EQ(Points(2), second);
    // Slots are indexed by wavelength: 520 was a grid point and holds its own value, while 510
    // falls between two steps of 20 nm and must stay at 0.
    EXPECT_EQ(form->graphe->valeurX[520], 520);
    EXPECT_EQ(form->graphe->valeurX[510], 0);
    EXPECT_EQ(form->graphe->MinRef, 500);
    EXPECT_EQ(form->graphe->MaxRef, 560);
    EXPECT_EQ(form->SpectreGrid->item(2, 0)->text(), "second");
    EXPECT_EQ(form->DebutSE->value(), 500);
    EXPECT_EQ(form->FinSE->value(), 560);
    EXPECT_EQ(form->pasSE->value(), 20);
    EXPECT_TRUE(form->BlancFait);
    EXPECT_TRUE(form->SpectreBtn->isEnabled()) << "the blank serves the next scan";
    // The restored curves count as not yet handed over, so closing the window would still ask
    // about them.
    EXPECT_FALSE(form->Sauve);
    EXPECT_EQ(ConstanteDlg->EditComm->text(), "deux solutions");

    SauveSous("restaure.kw3");
    // One comparison of bytes covers the header, names and values together, including anything the
    // checks above do not look at.
    EXPECT_EQ(Octets(dossier.filePath("restaure.kw3")),
              Octets(dossier.filePath("sans-plantage.kw3")));
    EXPECT_FALSE(Present());
}

// A crash during the second scan: the points it never reached come back not measured.
TEST_F(JournalManuel, ARestoredScanHandsOverNanWhereItNeverMeasured) {
    DeuxCourbes();
    TContenuJournal contenu = JournalSurDisque(NomJournalSpectreManuel).Contenu;
    // The second curve's points at 540 and 560 nm were still to come.
    contenu.Enregistrements.resize(contenu.Enregistrements.size() - 2);
    Plante();
    ASSERT_TRUE(form->RestaureJournal(contenu));
    SauveSous("restaure.kw3");
    const QStringList lignes =
        QString::fromLatin1(Octets(dossier.filePath("restaure.kw3"))).split("\r\n");
    // The first curve did measure 540 and 560, so the rows exist with its value and only the
    // second column reads NAN.
    for (int lambda : {540, 560})
        EXPECT_TRUE(lignes.contains(QStringLiteral("%1 %2 NAN")
                                        .arg(lambda)
                                        .arg(RealToText(form->graphe->valeurY[1][lambda]))))
            << lambda;
    // The same curve at 520 nm, before the cut, must keep its number: only the missing tail turns
    // into NAN.
    EXPECT_TRUE(lignes.contains(QStringLiteral("520 %1 %2")
                                    .arg(RealToText(form->graphe->valeurY[1][520]),
                                         RealToText(form->graphe->valeurY[2][520]))));
}

// The stop comes when the move to 550 has been sent but not measured. The last stored point is
// thus 549, and 50 steps of 1 nm are past the twenty that BlancRetenu asks for, so the blank is
// kept.
TEST_F(JournalManuel, ABlankStoppedAndKeptComesBackServingTheNextScan) {
    // Stopped while its point at Maxi was pending: it still counts.
    Gamme(500, 550, 1);
    form->BlancBtn->click();
    QuandLambda(550, [this] { form->StopBtnClick(); });
    ASSERT_TRUE(WaitFor([this] { return form->Etat == esAttente; }));
    ASSERT_TRUE(form->BlancFait);
    ASSERT_EQ(form->graphe->MaxRef, 549);
    // Read from the window rather than written as a number, because the stop may move the end of
    // the range; the restored window has to show the same one.
    const int fin = form->FinSE->value();
    EXPECT_TRUE(SurDisque().BlancFait);
    const QByteArray journal = Octets(CheminJournal(NomJournalSpectreManuel));
    Plante();
    ASSERT_TRUE(form->RestaureJournal(LitJournal(journal).Contenu));
    EXPECT_TRUE(form->BlancFait);
    EXPECT_EQ(form->FinSE->value(), fin);
    EXPECT_EQ(form->graphe->MaxRef, 549);
    EXPECT_TRUE(form->SpectreBtn->isEnabled());
    EXPECT_TRUE(form->Sauve) << "a blank alone is nothing to hand over";
    // Called directly to stand for an ordinary end of the session. With only a blank there was no
    // question on closing that could have dropped the journal.
    form->Journal->FinNormale();
    EXPECT_FALSE(Present()) << "never asked about on closing: not offered again";
}

TEST_F(JournalManuel, WhatIsNotThisWindowsScansIsRefused) {
    DeuxCourbes();
    const TContenuJournal bon = JournalSurDisque(NomJournalSpectreManuel).Contenu;
    Plante();
    // Each of the three contents is the good one with a single change, so each refusal has one
    // cause: another window's name, a point for curve 4 when only two curves exist, and a blank
    // point at 1025, one past the top bound of 1024.
    TContenuJournal autre = bon;
    autre.Entete.Fenetre = "spectre-auto";
    TContenuJournal sautee = bon;
    sautee.Enregistrements << EnregistrementPointSpectre(4, 500, 0.1);
    TContenuJournal horsVecteur = bon;
    horsVecteur.Enregistrements << EnregistrementBlanc(1025, 0.1);
    for (const TContenuJournal* c : {&autre, &sautee, &horsVecteur}) {
        EXPECT_FALSE(form->RestaureJournal(*c));
        // In the last two contents the wrong record comes after two complete curves, so a refusal
        // must leave none of them in the graph.
        EXPECT_EQ(form->graphe->NbreCourbe, 0);
    }
}

} // namespace
