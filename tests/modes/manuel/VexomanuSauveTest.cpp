// Handing the curves of the parametrised spectrum over: the file, the clipboard, and the question
// asked on closing while a curve has not been handed over.
#include "VexomanuFixture.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

class ManuelSauve : public ManuelDeuxCourbesTest {
protected:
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
    const qsizetype valeurs = lignes.indexOf("&4 VALEUR VAR");
    ASSERT_GE(valeurs, 0);
    const int lambdas[] = {500, 520, 540, 560};
    for (int i = 0; i < 4; ++i) {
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

TEST_F(ManuelSauve, ClosingWithACurveNotHandedOverAsksAndYesSavesIt) {
    const struct {
        QMessageBox::StandardButton reponse;
        bool sauve;
    } cas[] = {{QMessageBox::No, false}, {QMessageBox::Yes, true}};
    for (const auto& c : cas) {
        DeuxCourbes();
        form->FileM->setChecked(true);
        FichierChoisi = dossier.filePath("fermeture.kw3");
        QFile::remove(FichierChoisi);
        Boites.clear();
        Reponse = c.reponse;
        form->close();
        EXPECT_EQ(Boites, QStringList{"Sauvegarde"});
        EXPECT_EQ(QFile::exists(FichierChoisi), c.sauve);
        EXPECT_EQ(form->Sauve, c.sauve);
        EXPECT_EQ(FormMain->AcquisitionEnCours, mNone);
        // Saved, it is not asked about again.
        FormMain->SpectreMinMaxBtnClick();
        Boites.clear();
        form->Sauve = true;
        form->close();
        EXPECT_TRUE(Boites.isEmpty());
        FormMain->SpectreMinMaxBtnClick();
        Reponse = QMessageBox::Ok;
        form->ResetBtn->click();
    }
}

} // namespace
