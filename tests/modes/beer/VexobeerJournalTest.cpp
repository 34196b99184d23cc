// The Beer-Lambert window's journal against the virtual instrument's series: each point with its
// typed value and each determination on disk as stored, the journal following undo and the
// points the repaint drops, gone once the series is saved or discarded, and the series restored
// after a crash exactly as it was, saving to the same bytes.
#include "modes/beer/VexobeerJournal.h"

#include "VexobeerFixture.h"
#include "export/Journal.h"
#include "plot/PaintBox.h"
#include "support/Journaux.h"

#include <QAction>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

class JournalBeer : public AvecJournal<BeerInstrumentTest, NomJournalBeer> {
protected:
    // The series is fixed when the instrument is set up, so a test that changes `valeurs` has to
    // go through TearDown and SetUp again before it measures.
    QStringList OptionsInstrument() const override {
        return BeerInstrumentTest::OptionsInstrument() << "--series-values" << valeurs;
    }
    QString valeurs = "0.15,0.30,0.45,0.60";

    // Decodes the file afresh at each call; a result already held does not follow later changes to
    // the series.
    static TSerieJournal SurDisque() {
        return DecodeSurDisque<TSerieJournal>(NomJournalBeer, &LitSerieJournal);
    }

    static bool Present() { return QFile::exists(Chemin()); }

    // The calibration, its unknown determined at 0,04.
    void Calibration() {
        BeerInstrumentTest::Calibration();
        ASSERT_EQ(Calculs(), QStringList{"0,04 0,6"});
    }

    // The window goes without being closed, as when the program is killed; a new one is made
    // as at the next start.
    void Plante() {
        ViderPage();
        // The helpers and tests reach the window through `form`, which must therefore point to the
        // new one.
        form = Recree(BeerForm, FormMain->FenetreBeer, temoin.Objet);
    }

    void SauveSous(const QString& nom) {
        // The name has to be in place before the save is triggered, since the save takes it from
        // `temoin`. A folder that does not exist in `nom` makes the write fail.
        temoin.Fichier = dossier.filePath(nom);
        form->KurvanaMClick(form->FileM);
    }

    // A saved file's lines, the date and time of its page comment left out.
    QString SansDate(const QString& nom) const {
        // Latin-1 turns each byte into one character, so comparing two results still compares the
        // files byte for byte outside the removed stamps.
        return QString::fromLatin1(Octets(dossier.filePath(nom)))
            .remove(QRegularExpression("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d"));
    }
};

TEST_F(JournalBeer, EachPointWithItsTypedValueAndEachDeterminationIsOnDiskAsStored) {
    Calibration();
    const TSerieJournal serie = SurDisque();
    EXPECT_EQ(serie.Mode, maClavier);
    EXPECT_EQ(serie.Lambda, 520);
    EXPECT_TRUE(serie.Calcul);
    ASSERT_EQ(serie.Points.size(), 3);
    // Exact equality is intended: the journal holds the full doubles, not the rounded text of the
    // grids.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(serie.Points[i].X, form->Graphe->valeurX[i]);
        EXPECT_EQ(serie.Points[i].A, form->Graphe->valeurY[1][i]);
    }
    EXPECT_EQ(serie.Points[2].X, 0.03);
    ASSERT_EQ(serie.Calculs.size(), 1);
    EXPECT_EQ(serie.Calculs[0].A, form->AbsCalc[0]);
    EXPECT_EQ(serie.Calculs[0].X, form->ConcCalc[0]);
    EXPECT_EQ(serie.Pente, form->pente);
    EXPECT_TRUE(serie.DernierPointCalc);
    EXPECT_EQ(serie.Commun.Graphe.mondeX.nom, form->Graphe->mondeX.nom);
    EXPECT_EQ(serie.Commun.Graphe.mondeX.unite, "mol/L");

    temoin.Accepte = true;
    form->UndoBtn->click(); // the determination goes first
    EXPECT_EQ(SurDisque().Calculs.size(), 0);
    EXPECT_EQ(SurDisque().Points.size(), 3);
    // With no determination left, this undo takes the third standard.
    form->UndoBtn->click();
    EXPECT_EQ(SurDisque().Points.size(), 2);
}

TEST_F(JournalBeer, GoesWhenTheSeriesIsSavedOrDiscardedAndStaysOtherwise) {
    // The lambdas capture `this` and not the window, so each acts on whichever window `form`
    // points to after Plante has replaced it.
    const FinJournal cas[] = {
        {"saved to a file", [this] { SauveSous("b.kw3"); }, false},
        {"saved to the clipboard", [this] { form->KurvanaMClick(form->ClipM); }, false},
        {"RàZ", [this] { form->ResetBtn->click(); }, false},
        {"another mode",
         [this] {
             Dialogue([](TModeBeerDlg* d) { d->ModeAcqRGItems->button(maIncrement)->click(); });
         },
         false},
        {"closed, Non to Sauvegarde", [this] { form->close(); }, false},
        {"a file that cannot be written", [this] { SauveSous("absent/b.kw3"); }, true},
        {"the mode dialog cancelled", [this] { Dialogue([](TModeBeerDlg*) {}, false); }, true},
    };
    for (const auto& c : cas) {
        form->show();
        FormMain->SetMode(mBeer);
        Calibration();
        // Without this check, a journal that was never written would pass for one that the action
        // removed.
        ASSERT_TRUE(Present()) << c.nom;
        c.action();
        EXPECT_EQ(Present(), c.reste) << c.nom;
        // A new window for each case: the last one may be closed, in another mode or with its fit
        // box ticked, which the next Calibration would untick.
        Plante();
        form->show();
        form->InitAttente();
    }
}

TEST_F(JournalBeer, ARestoredSeriesIsTheStoredOneAndSavesToTheSameBytes) {
    Calibration();
    // Read into memory before the saves below, because saving the series removes the journal from
    // disk.
    const QByteArray journal = Octets(Chemin());
    const QStringList mesures = Mesures();
    const QStringList calculs = Calculs();
    const double pente = form->pente;
    SauveSous("sans-plantage.kw3");
    SauveSous("sans-plantage.txt");

    Plante();
    ASSERT_TRUE(form->RestaureJournal(LitJournal(journal).Contenu));
    form->show();
    EXPECT_EQ(Mesures(), mesures);
    EXPECT_EQ(Calculs(), calculs);
    EXPECT_EQ(form->pente, pente);
    EXPECT_EQ(form->ModeAcq, maClavier);
    EXPECT_TRUE(form->BeerCalcCB->isChecked());
    EXPECT_EQ(form->LambdaSE->value(), 520);
    EXPECT_EQ(form->Graphe->mondeX.unite, "mol/L");
    // Restored data still counts as unsaved.
    EXPECT_FALSE(form->DejaSauve);
    EXPECT_TRUE(form->EnregistreBtn->isVisible()) << "the next unknown can be determined";

    SauveSous("restaure.kw3");
    SauveSous("restaure.txt");
    for (const char* fichier : {"kw3", "txt"})
        EXPECT_EQ(SansDate(QString("restaure.") + fichier),
                  SansDate(QString("sans-plantage.") + fichier))
            << fichier;
    EXPECT_FALSE(Present());
}

TEST_F(JournalBeer, PointsTheRepaintDropsLeaveTheJournalAsTheyLeaveTheSeries) {
    valeurs = "0.15,0,0.45,0.6";
    TearDown();
    SetUp();
    Prepare();
    for (int i = 0; i < 3; ++i)
        Enregistre();
    form->Oscillo->Repaint();
    Enregistre();
    ASSERT_EQ(Mesures(), (QStringList{"0 0,15", "1 0,45", "2 0,6"}));
    const QByteArray journal = Octets(Chemin());
    Plante();
    ASSERT_TRUE(form->RestaureJournal(LitJournal(journal).Contenu));
    form->show();
    EXPECT_EQ(Mesures(), (QStringList{"0 0,15", "1 0,45", "2 0,6"}));
    EXPECT_EQ(form->ModeAcq, maIncrement);
}

TEST_F(JournalBeer, WhatIsNotASeriesIsRefusedAndLeavesTheWindowAlone) {
    Calibration();
    const TContenuJournal bon = JournalSurDisque(NomJournalBeer).Contenu;
    Plante();
    TContenuJournal autre = bon;
    autre.Entete.Fenetre = "cinetique";
    TContenuJournal apresLaFin = bon;
    // The remaining records arrive without the one they followed.
    apresLaFin.Enregistrements.removeFirst();
    TContenuJournal inconnu = bon;
    // The unknown record comes after valid ones, so the zero counts below also show that a refused
    // journal is not left half applied.
    inconnu.Enregistrements << QByteArray("R");
    for (const TContenuJournal* c : {&autre, &apresLaFin, &inconnu}) {
        EXPECT_FALSE(form->RestaureJournal(*c));
        EXPECT_EQ(form->Graphe->nbrePoints, 0);
        EXPECT_EQ(form->NbreCalc, 0);
    }
}

} // namespace
