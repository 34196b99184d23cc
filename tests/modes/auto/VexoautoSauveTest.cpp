// Handing the spectra over: a whole session (blank, two spectra, names typed) written as a KW3 file
// and put on the clipboard, the question on closing, a failed write, the saved destination.
#include "VexoautoFixture.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

// Measures and names two spectra, hands them over as a KW3 file, a text table or clipboard text,
// and compares the result with text rebuilt from the stored absorbances. The dialog is answered
// with temoin.Fichier, so a test sets that path before clicking. SpectreSauve carries the outcome:
// a successful handover sets it, a cancelled or failed one leaves it false, and closing asks its
// question when unsaved spectra remain.
class SauveSpectre : public SpectreTest {
protected:
    // The blank, the coloured sample, then a flat spectrum at 0.8, both named in the grid.
    void Session() {
        Blanc();
        Scan();
        Relance({"--raw", "1F40"});
        Scan();
        ASSERT_EQ(spectre->Graphe->NbreCourbe, 2);
        // The names are typed after the scans, because a curve's row has to exist in the grid
        // first.
        Nomme(1, "rose");
        Nomme(2, "gris");
    }

    // "λ a1 a2" for every wavelength from 380 to 660, the absorbances as stored.
    QStringList Lignes(QChar separateur) const {
        QStringList lignes;
        // The second absorbance can be written as a constant because the flat spectrum is 8000
        // counts everywhere, while the first is read from the window.
        for (int l = 380; l <= 660; ++l)
            lignes << QString::number(l) + separateur + RealToText(spectre->Graphe->valeurY[1][l]) +
                          separateur + QStringLiteral("0.8");
        return lignes;
    }

    QString Fichier(const QString& nom) const { return dossier.filePath(nom); }

    // The folder and the files written in it are deleted when the test ends.
    QTemporaryDir dossier;
};

TEST_F(SauveSpectre, AWholeSessionGoesToAKW3FileByteForByteAndToTheClipboardLineByLine) {
    Session();
    ConstanteDlg->EditComm->setText("deux solutions");
    ConstanteDlg->OKBtnClick();
    temoin.Fichier = Fichier("session.kw3");
    spectre->KurvanaMClick(spectre->FileM);
    ASSERT_EQ(temoin.Dialogues.size(), 1);
    EXPECT_EQ(temoin.Dialogues[0].Titre, "Sauvegarde données");
    EXPECT_EQ(temoin.Dialogues[0].ExtensionDefaut, "kw3");
    EXPECT_TRUE(spectre->SpectreSauve);

    // The literals are split after \xA3 because a hexadecimal escape takes every hex digit that
    // follows: the 3 or 1 coming next would be read as part of it. Byte \x88 is 136, the code that
    // stands for λ in these files.
    QByteArray attendu("BRENVALD KURVANA WINDOWS 1.0\r\n"
                       "\xA3"
                       "3 NOM VAR\r\n\x88\r\nA1\r\nA2\r\n"
                       "\xA3"
                       "3 UNITE VAR\r\nnm\r\n\r\n\r\n"
                       "\xA3"
                       "3 SIGNIF VAR\r\nLongueur d'onde\r\nAbsorbance\r\nAbsorbance\r\n"
                       "\xA3"
                       "1 ACQUISITION\r\n");
    attendu += QCoreApplication::applicationFilePath().toLocal8Bit() + "\r\n";
    // The 281 announced is the number of value lines, from 380 to 660 inclusive.
    attendu += "\xA3"
               "1 PAGE COMMENT\r\ndeux solutions\r\n&281 VALEUR VAR\r\n";
    for (const QString& ligne : Lignes(QLatin1Char(' ')))
        attendu += ligne.toLatin1() + "\r\n";
    QFile fichier(temoin.Fichier);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    EXPECT_EQ(fichier.readAll(), attendu);
    // Checks the expected text itself, since it is built with RealToText: the decimal sign must be
    // a point and the flat value must end the line.
    EXPECT_TRUE(attendu.contains("\r\n380 0.") && attendu.contains(" 0.8\r\n"));

    // Cleared again so that the next check shows the clipboard copy setting the flag by itself.
    spectre->SpectreSauve = false;
    spectre->KurvanaMClick(spectre->ClipM);
    EXPECT_TRUE(spectre->SpectreSauve);
    QStringList lignes = QGuiApplication::clipboard()->text().split("\r\n");
    ASSERT_GE(lignes.size(), 7);
    EXPECT_EQ(lignes[0], QCoreApplication::applicationFilePath());
    EXPECT_TRUE(lignes[1].startsWith("Spectre  ")) << lignes[1].toStdString();
    EXPECT_EQ(lignes[2], "deux solutions");
    EXPECT_EQ(lignes[3], QString(QChar(136)) + "\tA1\tA2");
    EXPECT_EQ(lignes[4], "nm\t\t");
    EXPECT_EQ(lignes[5], "Longueur d'onde\trose\tgris"); // the names typed
    EXPECT_EQ(lignes.mid(6, 281), Lignes(QLatin1Char(0x09)));
    EXPECT_EQ(lignes.mid(287), QStringList{""});
    EXPECT_TRUE(temoin.Messages.isEmpty());
}

TEST_F(SauveSpectre, AnyOtherExtensionGivesATabSeparatedTableOfTheFilterRange) {
    Session();
    ConstanteDlg->EditComm->setText("deux solutions");
    ConstanteDlg->OKBtnClick();
    temoin.Fichier = Fichier("session.txt");
    spectre->KurvanaMClick(spectre->FileM);
    EXPECT_TRUE(spectre->SpectreSauve);
    QFile fichier(temoin.Fichier);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QByteArray octets = fichier.readAll();
    ASSERT_TRUE(octets.endsWith("\r\n"));
    QStringList lignes = QString::fromLatin1(octets).split("\r\n");
    // The text ends with a line break, so the split leaves an empty last piece; without it, 4
    // headings and 281 values remain.
    lignes.removeLast();
    ASSERT_EQ(lignes.size(), 4 + 281);
    EXPECT_EQ(lignes[1], "deux solutions");
    EXPECT_TRUE(lignes[2].endsWith("\tA1\tA2")) << lignes[2].toStdString();
    EXPECT_EQ(lignes[3], "nm\t\t");
    EXPECT_EQ(lignes.mid(4), Lignes(QLatin1Char(0x09)));
}

TEST_F(SauveSpectre, ClosingWithAnUnsavedSpectrumAsksAndYesOpensTheFileSaveWhateverIsChecked) {
    Blanc();
    Scan();
    ASSERT_TRUE(spectre->KurvanaM->isChecked());
    temoin.Accepte = true;
    temoin.Fichier = Fichier("quitte.kw3");
    spectre->close();
    EXPECT_EQ(temoin.Questions, QStringList{"Sauvegarde"});
    ASSERT_EQ(temoin.Dialogues.size(), 1);
    EXPECT_TRUE(QFile::exists(temoin.Fichier));
    EXPECT_TRUE(spectre->SpectreSauve);
    EXPECT_FALSE(spectre->isVisible());
    EXPECT_EQ(spectre->Graphe->NbreCourbe, 1); // kept for the next opening
    EXPECT_EQ(FormMain->AcquisitionEnCours, mNone);

    // Saved, or nothing left to save: no question.
    FormMain->SpectreAutoBtnClick();
    spectre->close();
    // Replaces the saved spectrum by an unsaved one. The scan after reopening adds a second, so
    // two undos are needed to reach zero.
    Scan();
    temoin.Accepte = true;
    FormMain->SpectreAutoBtnClick();
    Scan();
    spectre->UndoBtnClick();
    spectre->UndoBtnClick();
    ASSERT_EQ(spectre->Graphe->NbreCourbe, 0);
    // No spectrum is left, so closing asks nothing although the last scan was not saved.
    spectre->close();
    // The list covers the whole test: one question from the first closing and one for each undo.
    EXPECT_EQ(temoin.Questions, (QStringList{"Sauvegarde", "Suppression du dernier spectre",
                                             "Suppression du dernier spectre"}));
}

TEST_F(SauveSpectre, AFileThatCannotBeWrittenLeavesTheSpectraUnsaved) {
    Blanc();
    Scan();
    // The folder "absent" does not exist, so the file cannot be created.
    temoin.Fichier = Fichier("absent/spectre.kw3");
    spectre->KurvanaMClick(spectre->FileM);
    EXPECT_FALSE(spectre->SpectreSauve);
    ASSERT_EQ(temoin.Messages.size(), 1);
    EXPECT_TRUE(temoin.Messages[0].contains("absent/spectre.kw3"))
        << temoin.Messages[0].toStdString();
    spectre->close();
    EXPECT_EQ(temoin.Questions, QStringList{"Sauvegarde"});
}

TEST_F(SauveSpectre, TheDestinationChosenIsWrittenAtClosingAndReadByTheNextWindow) {
    Blanc();
    Scan();
    spectre->KurvanaMClick(spectre->FileM); // dialog cancelled
    EXPECT_FALSE(spectre->SpectreSauve);
    spectre->close();
    IniFile reglages;
    ASSERT_TRUE(reglages.load(SettingsFile));
    // Each default is the opposite of the value expected, so a key missing from the settings would
    // fail the test.
    EXPECT_FALSE(reglages.readBool("Save", "Kurvana", true));
    EXPECT_TRUE(reglages.readBool("Save", "File", false));
    // A second window built from the same settings must start with the file destination checked,
    // even though the save itself was cancelled.
    TSpectreForm suivante;
    EXPECT_TRUE(suivante.FileM->isChecked());
}

} // namespace
