// The automatic spectrum window's journal: each spectrum on disk once its block is in, the journal
// following undo and names, gone once the spectra are saved or voided, and the spectra restored
// from it after a crash exactly as they were, saving to the same bytes.
#include "modes/auto/VexoautoJournal.h"

#include "VexoautoFixture.h"
#include "export/Journal.h"
#include "modes/commun/SpectresJournal.h"
#include "support/Journaux.h"

#include <QAction>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Runs blanks and scans on the virtual instrument, then decodes the journal from disk and compares
// it with the curves the window holds. Saving deletes the journal, so the restoration tests read
// its bytes beforehand, replace the window to imitate a crash and hand those bytes to the new one.
// A restored window must then behave as if its spectra had just been measured: unsaved, named as
// before and written to identical files.
class JournalSpectre : public AvecJournal<SpectreTest, NomJournalSpectreAuto> {
protected:
    static TSpectresJournal SurDisque() {
        return DecodeSurDisque<TSpectresJournal>(
            NomJournalSpectreAuto, [](const TContenuJournal& contenu, TSpectresJournal& spectres) {
                return LitSpectresJournal(contenu, NomJournalSpectreAuto, spectres);
            });
    }

    // Curve c as the window holds it over the scan range.
    QList<double> Courbe(indiceCourbe c) const {
        // The vectors are indexed by wavelength, so slot 380 holds the value at 380 nm; both ends
        // are included, which gives 281 values.
        QList<double> y;
        for (int l = 380; l <= 660; ++l)
            y << spectre->Graphe->valeurY[c][l];
        return y;
    }

    // The blank, the coloured sample, then a flat spectrum at 0.8.
    void DeuxSpectres() {
        Blanc();
        Scan();
        // Hexadecimal 1F40 is 8000 counts, and 10000 counts make one absorbance unit, hence the
        // flat 0.8. The instrument is restarted between the scans so that the two curves differ.
        Relance({"--raw", "1F40"});
        Scan();
        ASSERT_EQ(spectre->Graphe->NbreCourbe, 2);
    }

    // The window goes without being closed, as when the program is killed; a new one is made
    // as at the next start.
    void Plante() {
        FormMain->SetMode(mNone);
        ViderPage();
        // The fixture's pointer has to follow the new window, since the later steps of a test go
        // through it.
        spectre = Recree(SpectreForm, FormMain->FenetreSpectreAuto, temoin.Objet);
    }

    void SauveSous(const QString& nom) {
        // The path is set before the click because the save dialog is answered with it. A name in
        // a folder that does not exist makes the write fail.
        temoin.Fichier = dossier.filePath(nom);
        spectre->KurvanaMClick(spectre->FileM);
    }
};

TEST_F(JournalSpectre, EachSpectrumIsOnDiskOnceItsBlockIsIn) {
    Blanc();
    EXPECT_FALSE(QFile::exists(Chemin())) << "a blank is no reading";
    Scan();
    TSpectresJournal spectres = SurDisque();
    ASSERT_EQ(spectres.Courbes.size(), 1);
    EXPECT_EQ(spectres.Courbes[0].Premier, 380);
    // The doubles are compared exactly: the journal has to hold each absorbance without rounding.
    EXPECT_EQ(spectres.Courbes[0].Y, Courbe(1));
    EXPECT_EQ(spectres.Courbes[0].X.first(), 380);
    EXPECT_EQ(spectres.Courbes[0].X.last(), 660);
    Relance({"--raw", "1F40"});
    Scan();
    spectres = SurDisque();
    ASSERT_EQ(spectres.Courbes.size(), 2);
    EXPECT_EQ(spectres.Courbes[1].Y, Courbe(2));
    EXPECT_EQ(spectres.Commun.Graphe.mondeX.nom, "λ");
    // A rename reaches the disk at once, with no new scan to trigger the writing.
    Nomme(2, "gris");
    EXPECT_EQ(SurDisque().Courbes[1].Titre, "gris");
    temoin.Accepte = true;
    spectre->UndoBtnClick();
    spectres = SurDisque();
    ASSERT_EQ(spectres.Courbes.size(), 1);
    EXPECT_EQ(spectres.Courbes[0].Y, Courbe(1));
}

TEST_F(JournalSpectre, GoesWhenTheSpectraAreSavedOrVoidedAndStaysOtherwise) {
    // Each row gives a label, an action, and whether the journal must still exist afterwards. It
    // goes when the spectra are saved or given up, and stays when they are still held and unsaved.
    const FinJournal cas[] = {
        {"saved to a file", [this] { SauveSous("s.kw3"); }, false},
        {"saved to the clipboard", [this] { spectre->KurvanaMClick(spectre->ClipM); }, false},
        {"a new blank: the spectra hidden, not handed over", [this] { Blanc(); }, true},
        {"RàZ, OK", [this] { temoin.Accepte = true, spectre->ResetBtnClick(); }, false},
        {"RàZ, Annuler", [this] { spectre->ResetBtnClick(); }, true},
        {"the only spectrum undone", [this] { temoin.Accepte = true, spectre->UndoBtnClick(); },
         false},
        {"closed, Non to Sauvegarde", [this] { spectre->close(); }, false},
        {"a file that cannot be written", [this] { SauveSous("absent/s.kw3"); }, true},
    };
    for (const auto& c : cas) {
        FormMain->SpectreAutoBtnClick();
        if (!spectre->blancFait)
            Blanc();
        Scan();
        // Questions are answered no by default; the rows that need a yes set it inside their own
        // action.
        temoin.Accepte = false;
        // Without this check, a row expecting no journal would pass even if none had been written.
        ASSERT_TRUE(QFile::exists(Chemin())) << c.nom;
        c.action();
        EXPECT_EQ(QFile::exists(Chemin()), c.reste) << c.nom;
        // Brings the next row back to one unsaved curve. After "RàZ, Annuler" a curve is still
        // held; left there, the next scan would make two, and undoing one would leave a spectrum
        // and its journal.
        spectre->Graphe->NbreCourbe = 0;
        spectre->SpectreSauve = true;
        spectre->Journal->Efface();
    }
}

TEST_F(JournalSpectre, RestoredSpectraAreTheStoredOnesAndSaveToTheSameBytes) {
    ConstanteDlg->EditComm->setText("deux solutions");
    DeuxSpectres();
    Nomme(1, "rose");
    // Read before SauveSous, which removes the journal once the file is written.
    const QByteArray journal = Octets(Chemin());
    const QList<double> avant1 = Courbe(1);
    const QList<double> avant2 = Courbe(2);
    const double haut = spectre->Graphe->mondeY.maxi;
    SauveSous("sans-plantage.kw3");

    Plante();
    // The spectra are restored while the new window is still closed; opening it afterwards must
    // keep them.
    ASSERT_TRUE(spectre->RestaureJournal(LitJournal(journal).Contenu));
    FormMain->SpectreAutoBtnClick();
    ASSERT_EQ(spectre->Graphe->NbreCourbe, 2);
    EXPECT_EQ(Courbe(1), avant1);
    EXPECT_EQ(Courbe(2), avant2);
    EXPECT_EQ(spectre->Graphe->Titre[1], "rose");
    EXPECT_EQ(spectre->SpectreGrid->item(1, 0)->text(), "rose");
    EXPECT_EQ(spectre->Graphe->mondeY.maxi, haut);
    EXPECT_FALSE(spectre->SpectreSauve);
    EXPECT_TRUE(Visible(spectre->SaveBtn));
    EXPECT_FALSE(Visible(spectre->SpectreBtn)) << "a new blank comes first";
    EXPECT_EQ(ConstanteDlg->EditComm->text(), "deux solutions");

    SauveSous("restaure.kw3");
    // The first file was written before the crash and the second from restored data, so any loss
    // in the journal would show as a difference.
    EXPECT_EQ(Octets(dossier.filePath("restaure.kw3")),
              Octets(dossier.filePath("sans-plantage.kw3")));
    EXPECT_FALSE(QFile::exists(Chemin()));
}

TEST_F(JournalSpectre, RestoredSpectraAskSauvegardeOnClosing) {
    Blanc();
    Scan();
    const QByteArray journal = Octets(Chemin());
    Plante();
    ASSERT_TRUE(spectre->RestaureJournal(LitJournal(journal).Contenu));
    FormMain->SpectreAutoBtnClick();
    // The question depends on the restored spectra being marked unsaved, and closing then clears
    // the journal as it does for measured ones.
    spectre->close();
    EXPECT_EQ(temoin.Questions, QStringList{"Sauvegarde"});
    EXPECT_FALSE(QFile::exists(Chemin()));
}

TEST_F(JournalSpectre, WhatIsNotThisWindowsSpectraIsRefused) {
    Blanc();
    Scan();
    // A valid content is the base of all four variants, each with one change, so a refusal can
    // come from that change alone.
    const TContenuJournal bon = JournalSurDisque(NomJournalSpectreAuto).Contenu;
    Plante();
    TContenuJournal autre = bon;
    autre.Entete.Fenetre = "cinetique";
    TContenuJournal sansSpectre = bon;
    sansSpectre.Enregistrements.clear();
    TContenuJournal sautee = bon;
    sautee.Enregistrements[0][4] = 3; // curve 3 after none
    TContenuJournal inconnu = bon;
    // The unknown record follows valid ones, yet the whole journal is refused and no curve is kept
    // from its good part.
    inconnu.Enregistrements << QByteArray("P");
    for (const TContenuJournal* c : {&autre, &sansSpectre, &sautee, &inconnu}) {
        EXPECT_FALSE(spectre->RestaureJournal(*c));
        EXPECT_EQ(spectre->Graphe->NbreCourbe, 0);
    }
}

} // namespace
