// A whole Beer-Lambert session against the virtual instrument's series, handed over: the KW3
// file byte for byte, the ASCII table, the clipboard block, a failed write, the close-time
// question and the settings the window leaves.
#include "VexobeerFixture.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

class BeerSession : public BeerInstrumentTest {
protected:
    // Keyboard mode, fit on, 520 nm, zero, standards 0.01 .. 0.03 mol/L (they read 0.15, 0.30,
    // 0.45), then the unknown, which reads 0.60.
    void Session() {
        PasseEnClavier();
        form->BeerCalcCB->click();
        Prepare();
        for (const char* etalon : {"0.01", "0.02", "0.03"})
            TapeValeur(etalon);
        ASSERT_TRUE(form->EnregistreBtn->isVisible());
        Enregistre();
        ASSERT_EQ(Calculs(), QStringList{"0,04 0,6"});
        ASSERT_FALSE(form->DejaSauve);
    }

    static QByteArray Octets(const QString& nom) {
        QFile fichier(nom);
        return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray("(absent)");
    }

    // Lines in code page 1252, each ended by CR LF.
    static QByteArray Cp1252(const QStringList& lignes) {
        QByteArray octets;
        for (const QString& ligne : lignes)
            octets += ligne.toLatin1() + "\r\n";
        return octets;
    }

    QTemporaryDir dossier;
};

TEST_F(BeerSession, TheKW3FileHoldsTheTypedStandardsByteForByte) {
    Session();
    // A constant and a comment of the page dialog never reach a Beer-Lambert file.
    ConstanteDlg->NomConstEdit->setText("T");
    ConstanteDlg->ValeurConstEdit->setText("25");
    ConstanteDlg->EditComm->setText("étalons");
    ConstanteDlg->OKBtnClick();
    temoin.Fichier = dossier.filePath("etalons.KW3");
    form->FileM->trigger();
    EXPECT_EQ(form->NomFichierData, temoin.Fichier);
    EXPECT_TRUE(form->DejaSauve);

    const QByteArray octets = Octets(temoin.Fichier);
    const QStringList lignes = QString::fromLatin1(octets).split("\r\n");
    const QString commentaire = lignes.value(13);
    const QRegularExpression date("^Cinétique\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$");
    EXPECT_TRUE(date.match(commentaire).hasMatch()) << commentaire.toStdString();
    EXPECT_EQ(octets,
              Cp1252({"BRENVALD KURVANA WINDOWS 1.0", "£2 NOM VAR", "c", "A", "£2 UNITE VAR",
                      "mol/L", "", "£2 SIGNIF VAR", "concentration", "Absorbance", "£1 ACQUISITION",
                      QCoreApplication::applicationFilePath(), "£1 PAGE COMMENT", commentaire,
                      "&3 VALEUR VAR", "0.01 0.15", "0.02 0.3", "0.03 0.45"}));

    // Saved: closing asks nothing, and the settings keep the keyboard description.
    form->close();
    EXPECT_TRUE(temoin.Questions.isEmpty());
    IniFile reglages;
    reglages.load(SettingsFile);
    EXPECT_EQ(reglages.readString("Beer", "Mode", ""), "1");
    EXPECT_EQ(reglages.readString("Beer", "NomX", ""), "c");
    EXPECT_EQ(reglages.readString("Beer", "Maxi", ""), "0,1");
    EXPECT_EQ(reglages.readString("Save", "File", ""), "1");
}

TEST_F(BeerSession, TheAsciiTableStartsWithCinetiqueAndListsThePoints) {
    Session();
    temoin.Fichier = dossier.filePath("etalons.txt");
    form->FileM->trigger();
    EXPECT_EQ(Octets(temoin.Fichier),
              Cp1252({"Cinétique", "c\tA", "mol/L\t", "concentration\tAbsorbance", "0.01\t0.15",
                      "0.02\t0.3", "0.03\t0.45"}));
}

TEST_F(BeerSession, TheClipboardBlockCarriesTheDeterminationsWhileTheBoxIsTicked) {
    Session();
    form->ClipM->trigger();
    EXPECT_TRUE(form->DejaSauve);
    const QStringList lignes = QGuiApplication::clipboard()->text().split("\r\n");
    const QRegularExpression titre(
        "^Loi de Beer-Lambert \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$");
    EXPECT_TRUE(titre.match(lignes.value(1)).hasMatch()) << lignes.value(1).toStdString();
    EXPECT_EQ(lignes.value(0), QCoreApplication::applicationFilePath());
    EXPECT_EQ(lignes.mid(2), (QStringList{"", "c\tA", "mol/L\t", "0.01\t0.15", "0.02\t0.3",
                                          "0.03\t0.45", "0.04\t0.6", ""}));

    form->BeerCalcCB->click();
    form->SaveBtn->click();
    EXPECT_FALSE(QGuiApplication::clipboard()->text().contains("0.04\t0.6"));
}

TEST_F(BeerSession, UnsavedDataAskSauvegardeAndAFailedWriteKeepsThemUnsaved) {
    Session();
    temoin.Fichier = dossier.filePath("absent/etalons.kw3");
    form->FileM->trigger();
    EXPECT_FALSE(form->DejaSauve);
    EXPECT_EQ(temoin.Messages.size(), 1);
    EXPECT_TRUE(form->NomFichierData.isEmpty());

    // Yes at closing saves to the destination in use.
    temoin.Accepte = true;
    temoin.Fichier = dossier.filePath("etalons.kw3");
    form->close();
    EXPECT_EQ(temoin.Questions, QStringList{"Sauvegarde"});
    EXPECT_TRUE(form->DejaSauve);
    EXPECT_EQ(Octets(temoin.Fichier).left(28), "BRENVALD KURVANA WINDOWS 1.0");
    EXPECT_EQ(FormMain->AcquisitionEnCours, mNone);
}

} // namespace
