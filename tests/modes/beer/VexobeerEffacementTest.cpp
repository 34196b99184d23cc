// What would throw away a Beer-Lambert series never handed over asks "Sauvegarde" first, as
// closing does: a change of mode, RàZ, and undoing the standard that takes the line with the
// determinations. No drops the series and its journal; Yes saves it first, and a save that does
// not go through keeps everything as it was.
#include "VexobeerFixture.h"
#include "modes/beer/VexobeerJournal.h"
#include "support/Journaux.h"

#include <QAction>

namespace {

class BeerEffacement : public AvecJournal<BeerInstrumentTest, NomJournalBeer> {
protected:
    QStringList OptionsInstrument() const override {
        return BeerInstrumentTest::OptionsInstrument() << "--series-values"
                                                       << "0.15,0.30,0.45,0.60,0.25";
    }

    static bool JournalPresent() { return QFile::exists(Chemin()); }

    // Four points recorded with the space bar's button, the file destination chosen.
    void QuatrePoints() {
        Prepare();
        for (int n = 0; n < 4; ++n)
            Enregistre();
        ASSERT_EQ(form->Graphe->nbrePoints, 4);
        ASSERT_TRUE(JournalPresent());
        form->FileM->setChecked(true);
    }

    // "Mode", the keyboard item, OK.
    void VersLeClavier() {
        Dialogue([](TModeBeerDlg* d) { d->ModeAcqRGItems->button(maClavier)->click(); });
    }

    // Three standards and one determination, to be saved as a file.
    void Calibration() {
        BeerInstrumentTest::Calibration();
        ASSERT_EQ(form->NbreCalc, 1);
        form->FileM->setChecked(true);
    }
};

TEST_F(BeerEffacement, ANewModeWithPointsAsksAndNoDropsTheSeriesAndItsJournal) {
    QuatrePoints();
    VersLeClavier();
    EXPECT_EQ(temoin.Questions, QStringList{"Sauvegarde"});
    EXPECT_EQ(form->ModeAcq, maClavier);
    EXPECT_EQ(form->Graphe->nbrePoints, 0);
    EXPECT_TRUE(Mesures().isEmpty());
    EXPECT_FALSE(JournalPresent());
    EXPECT_TRUE(temoin.Dialogues.isEmpty());
}

// Yes saves the points under the mode and axis they were taken with, then the mode changes.
TEST_F(BeerEffacement, YesSavesTheSeriesAsItWasTakenBeforeTheModeChanges) {
    QuatrePoints();
    temoin.Accepte = true;
    temoin.Fichier = dossier.filePath("numeros.kw3");
    VersLeClavier();
    EXPECT_EQ(temoin.Questions, QStringList{"Sauvegarde"});
    const QStringList lignes = QString::fromLatin1(Octets(temoin.Fichier)).split("\r\n");
    EXPECT_TRUE(lignes.contains("n")) << lignes.join('|').toStdString();
    EXPECT_TRUE(lignes.contains("numéro")) << lignes.join('|').toStdString();
    for (const char* point : {"0 0.15", "1 0.3", "2 0.45", "3 0.6"})
        EXPECT_TRUE(lignes.contains(point)) << point;
    EXPECT_EQ(form->ModeAcq, maClavier);
    EXPECT_EQ(form->Graphe->mondeX.nom, "c");
    EXPECT_EQ(form->Graphe->nbrePoints, 0);
    EXPECT_FALSE(JournalPresent());
}

TEST_F(BeerEffacement, ASaveThatDoesNotGoThroughKeepsTheModeAndTheSeries) {
    QuatrePoints();
    const QStringList avant = Mesures();
    temoin.Accepte = true;
    temoin.Fichier.clear(); // the save dialog cancelled
    VersLeClavier();
    EXPECT_EQ(temoin.Questions, QStringList{"Sauvegarde"});
    EXPECT_EQ(temoin.Dialogues.size(), 1);
    EXPECT_EQ(form->ModeAcq, maIncrement);
    EXPECT_EQ(form->Graphe->mondeX.nom, "n");
    EXPECT_EQ(form->Graphe->nbrePoints, 4);
    EXPECT_EQ(Mesures(), avant);
    EXPECT_TRUE(JournalPresent());
    EXPECT_TRUE(form->EnregistreBtn->isVisible());
    // Still not handed over: closing asks again.
    temoin.Questions.clear();
    temoin.Accepte = false;
    form->close();
    EXPECT_EQ(temoin.Questions, QStringList{"Sauvegarde"});
}

TEST_F(BeerEffacement, TheSameModeOrACancelledDialogAsksNothingAndKeepsThePoints) {
    QuatrePoints();
    Dialogue([](TModeBeerDlg* d) { d->ModeAcqRGItems->button(maIncrement)->click(); });
    Dialogue([](TModeBeerDlg* d) { d->ModeAcqRGItems->button(maClavier)->click(); }, false);
    EXPECT_TRUE(temoin.Questions.isEmpty());
    EXPECT_EQ(form->ModeAcq, maIncrement);
    EXPECT_EQ(form->Graphe->nbrePoints, 4);
}

// A series handed over goes without a question.
TEST_F(BeerEffacement, ASeriesHandedOverChangesModeWithoutAQuestion) {
    QuatrePoints();
    form->KurvanaMClick(form->ClipM);
    VersLeClavier();
    EXPECT_TRUE(temoin.Questions.isEmpty());
    EXPECT_EQ(form->ModeAcq, maClavier);
    EXPECT_EQ(form->Graphe->nbrePoints, 0);
}

TEST_F(BeerEffacement, RazAsksAndKeepsTheSeriesWhenItsSaveDoesNotGoThrough) {
    QuatrePoints();
    temoin.Accepte = true;
    form->ResetBtn->click();
    EXPECT_EQ(temoin.Questions, QStringList{"Sauvegarde"});
    EXPECT_EQ(form->Graphe->nbrePoints, 4);
    EXPECT_TRUE(JournalPresent());
    temoin.Accepte = false;
    form->ResetBtn->click();
    EXPECT_EQ(temoin.Questions, (QStringList{"Sauvegarde", "Sauvegarde"}));
    EXPECT_EQ(form->Graphe->nbrePoints, 0);
    EXPECT_FALSE(JournalPresent());
}

// Down to two standards there is no line left, and the determinations would go with it.
TEST_F(BeerEffacement, UndoingTheStandardThatTakesTheDeterminationsAsksFirst) {
    Calibration();
    TapeValeur("0.04");     // a fourth standard: the determination follows the line
    form->UndoBtn->click(); // three standards are left, and the line with them
    EXPECT_TRUE(temoin.Questions.isEmpty());
    ASSERT_EQ(form->Graphe->nbrePoints, 3);
    ASSERT_EQ(form->NbreCalc, 1);
    const QStringList calculs = Calculs();
    temoin.Accepte = true;
    temoin.Fichier.clear(); // the save dialog cancelled
    form->UndoBtn->click();
    EXPECT_EQ(temoin.Questions, QStringList{"Sauvegarde"});
    EXPECT_EQ(form->Graphe->nbrePoints, 3);
    EXPECT_EQ(form->NbreCalc, 1);
    EXPECT_EQ(Calculs(), calculs);
    temoin.Accepte = false;
    form->UndoBtn->click();
    EXPECT_EQ(temoin.Questions, (QStringList{"Sauvegarde", "Sauvegarde"}));
    EXPECT_EQ(form->Graphe->nbrePoints, 2);
    EXPECT_EQ(form->NbreCalc, 0);
}

} // namespace
