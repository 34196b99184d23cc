// Handing the curves of the parametrised spectrum over: the file, the clipboard, and the question
// asked on closing while a curve has not been handed over.
#include "VexomanuFixture.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

// Uses two named curves at 500, 520, 540 and 560 nm and looks at `Sauve`, which turns true once
// they have been handed over and decides whether closing asks.
class ManuelSauve : public ManuelDeuxCourbesTest {
protected:
    // A file that cannot be opened gives an empty list, so callers check for that before they look
    // for a line. Lines end in CR LF.
    QStringList LignesFichier(const QString& nom) const {
        QFile fichier(nom);
        if (!fichier.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(fichier.readAll()).split("\r\n");
    }

    QTemporaryDir dossier;
};

TEST_F(ManuelSauve, AFileHoldsOneLinePerWavelengthWithEveryCurve) {
    DeuxCourbes();
    FichierChoisi = dossier.filePath("spectres.kw3");
    form->FileM->trigger();
    const QStringList lignes = LignesFichier(FichierChoisi);
    ASSERT_FALSE(lignes.isEmpty());
    EXPECT_TRUE(form->Sauve);
    // The rows of values start just after this heading. The check below matters because indexOf
    // returns -1 when it is absent, and the rows would then be counted from the top of the file.
    const qsizetype valeurs = lignes.indexOf("&4 VALEUR VAR");
    ASSERT_GE(valeurs, 0);
    const int lambdas[] = {500, 520, 540, 560};
    for (int i = 0; i < 4; ++i) {
        // value() gives an empty string past the end, which splits into a single field: a file
        // that is too short fails on the count of three instead of reading out of range.
        const QStringList champs = lignes.value(valeurs + 1 + i).split(' ');
        ASSERT_EQ(champs.size(), 3) << lambdas[i];
        EXPECT_EQ(champs[0], QString::number(lambdas[i]));
        EXPECT_EQ(champs[1], RealToText(form->graphe->valeurY[1][lambdas[i]]));
        EXPECT_EQ(champs[2], RealToText(form->graphe->valeurY[2][lambdas[i]]));
    }
    EXPECT_TRUE(lignes.contains("A1"));
    EXPECT_TRUE(lignes.contains("A2"));
}

TEST_F(ManuelSauve, ACancelledFileDialogLeavesTheCurvesToHandOver) {
    DeuxCourbes();
    FichierChoisi.clear();
    form->FileM->trigger();
    // An empty name is the dialog's Cancel. Nothing was written, so the window must go on treating
    // the curves as not handed over.
    EXPECT_FALSE(form->Sauve);
}

TEST_F(ManuelSauve, TheClipboardGetsTheCurvesWithTheirNames) {
    DeuxCourbes();
    form->ClipM->trigger();
    EXPECT_TRUE(form->Sauve);
    const QString texte = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(texte.contains("premier"));
    EXPECT_TRUE(texte.contains("second"));
    EXPECT_TRUE(texte.contains(RealToText(form->graphe->valeurY[2][520])));
}

// Each answer is played on a fresh pair of curves: No closes without writing, Yes writes the file
// first. In both cases the acquisition mode goes back to mNone, so the refusal does not keep the
// window open.
TEST_F(ManuelSauve, ClosingWithACurveNotHandedOverAsksAndYesSavesIt) {
    const struct {
        QMessageBox::StandardButton reponse;
        bool sauve;
    } cas[] = {{QMessageBox::No, false}, {QMessageBox::Yes, true}};
    for (const auto& c : cas) {
        DeuxCourbes();
        form->FileM->setChecked(true);
        FichierChoisi = dossier.filePath("fermeture.kw3");
        // Both cases use the same name, so an old file would make the existence check below
        // meaningless.
        QFile::remove(FichierChoisi);
        // Emptied after the scans, so that the list compared below holds only what closing shows.
        Boites.clear();
        Reponse = c.reponse;
        form->close();
        EXPECT_EQ(Boites, QStringList{"Sauvegarde"});
        EXPECT_EQ(QFile::exists(FichierChoisi), c.sauve);
        EXPECT_EQ(form->Sauve, c.sauve);
        EXPECT_EQ(FormMain->AcquisitionEnCours, mNone);
        // Saved, it is not asked about again.
        FormMain->SpectreMinMaxBtnClick();
        // After No the curves are still to hand over; the clipboard counts as much as a file, so
        // the second closing must be silent in both cases.
        form->ClipM->trigger();
        Boites.clear();
        form->close();
        EXPECT_TRUE(Boites.isEmpty());
        FormMain->SpectreMinMaxBtnClick();
        // The reset asks for confirmation and No is still the answer in the first case. Without Ok
        // the two curves would stay and the next pass would add to them.
        Reponse = QMessageBox::Ok;
        form->ResetBtn->click();
    }
}

// A blank of 61 points over 500..560 at 1 nm reads the solvent, then the coloured sample.
class ManuelNonMesures : public ManuelInstrumentTest {
protected:
    QStringList OptionsInstrument() const override {
        return {"--time-scale", "0", "--baud", "0", "--noise", "0", "--solvent-readings", "61"};
    }

    // The rows of the clipboard's text block and of the KW3 file, by wavelength.
    static QStringList Ligne(const QString& texte, QChar separateur, int lambda) {
        // The whole first field is compared, not a prefix. A wavelength with no row gives an empty
        // list, which fails the callers' checks on size or content.
        for (const QString& ligne : texte.split("\r\n"))
            if (ligne.section(separateur, 0, 0) == QString::number(lambda))
                return ligne.split(separateur);
        return {};
    }

    QTemporaryDir dossier;
};

// Stopped at 503 nm the scan measured three points: its curve goes. Stopped at 530 nm it measured
// thirty: the curve stays, and the wavelengths it never reached are handed over as not measured.
TEST_F(ManuelNonMesures, AStoppedScanHandsOverNanWhereItNeverMeasured) {
    const struct {
        int arret;
        int courbes;
    } cas[] = {{503, 0}, {530, 1}};
    for (const auto& c : cas) {
        Gamme(500, 560, 1);
        Balaie(form->BlancBtn);
        form->SpectreBtn->click();
        QuandLambda(c.arret, [this] { form->StopBtn->click(); });
        ASSERT_TRUE(WaitFor([this] { return form->Etat == esAttente; }));
        ASSERT_TRUE(WaitFor([this] { return form->SpectreBtn->isEnabled(); }));
        ASSERT_EQ(form->graphe->NbreCourbe, c.courbes) << c.arret;
        if (c.courbes == 0)
            continue;
        form->ClipM->trigger();
        const QString presse = QGuiApplication::clipboard()->text();
        FichierChoisi = dossier.filePath("arret.kw3");
        form->FileM->trigger();
        QFile fichier(FichierChoisi);
        ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
        const QString kw3 = QString::fromLatin1(fichier.readAll());
        for (int lambda : {500, 529})
            for (const QStringList& ligne :
                 {Ligne(presse, '\t', lambda), Ligne(kw3, ' ', lambda)}) {
                ASSERT_EQ(ligne.size(), 2) << lambda;
                EXPECT_EQ(ligne[1], RealToText(form->graphe->valeurY[1][lambda])) << lambda;
                EXPECT_NE(ligne[1], "NAN") << lambda;
            }
        for (int lambda : {530, 540, 560}) {
            EXPECT_EQ(Ligne(presse, '\t', lambda), (QStringList{QString::number(lambda), "NAN"}));
            EXPECT_EQ(Ligne(kw3, ' ', lambda), (QStringList{QString::number(lambda), "NAN"}));
        }
    }
}

} // namespace
