// "Imprimer" without a printer: the box offers the page as a PDF file, which holds the very page
// a print job gets.
#include "VexocinetFixture.h"
#include "plot/Graphker.h"
#include "support/Pdf.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// The skip is decided in SetUp, so on a machine with a default printer none of these test bodies
// runs. The refusal they look for appears only when there is no printer.
class SansImprimante : public CinetiqueInstrumentTest {
protected:
    void SetUp() override {
        CinetiqueInstrumentTest::SetUp();
        if (!QPrinterInfo::defaultPrinter().isNull())
            GTEST_SKIP() << "a printer is installed here";
    }

    // One folder per test, deleted with the fixture, so a file left by one test can't satisfy
    // another.
    QTemporaryDir dossier;
};

// The answers are scripted in temoin before the click, because the question, the refusal with its
// offer and the file dialog all come up within that one click.
TEST_F(SansImprimante, ThePageGoesToOneLandscapePdfPageWithTitlesAndLabels) {
    ASSERT_NO_FATAL_FAILURE(RunCourt());
    const QString pdf = dossier.filePath("cinetique.pdf");
    temoin.Accepte = true; // "Impression ?"
    temoin.PrendOffre = true;
    temoin.Fichier = pdf;
    form->PrintBtn->click();

    EXPECT_EQ(temoin.Questions, QStringList{"Impression ?"});
    EXPECT_EQ(temoin.Messages, QStringList{"Aucune imprimante n'est installée."});
    EXPECT_EQ(temoin.Offres, QStringList{"Enregistrer en PDF…"});
    // Fatal on purpose: taking first() of an empty list would crash the test.
    ASSERT_EQ(temoin.Dialogues.size(), 1);
    const TDialogueSauvegarde& dialogue = temoin.Dialogues.first();
    EXPECT_EQ(dialogue.Dossier, DataFolder);
    EXPECT_TRUE(
        QRegularExpression("^cinetique-\\d{8}-\\d{6}\\.pdf$").match(dialogue.Nom).hasMatch())
        << dialogue.Nom.toStdString();
    EXPECT_EQ(dialogue.ExtensionDefaut, "pdf");

    EXPECT_EQ(PagesPdf(pdf), 1);
    const QSizeF page = TaillePagePdf(pdf);
    EXPECT_GT(page.width(), page.height());
    // The list must not be empty, or the loop below would pass without checking a single font.
    const QStringList polices = PolicesPdf(pdf);
    ASSERT_FALSE(polices.isEmpty());
    for (const QString& police : polices)
        EXPECT_TRUE(police.endsWith(" yes")) << police.toStdString();

    // The axis titles, and graduations of both axes in the user's format.
    const QString texte = TextePdf(pdf);
    // Split into whole words, so that "A" or "10" must stand alone on the page and can't match
    // inside a longer word or number. "0,2" also fixes the decimal comma.
    const QStringList mots = texte.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    for (const char* attendu : {"t(s)", "A", "10", "20", "0,2"})
        EXPECT_TRUE(mots.contains(attendu)) << attendu << " missing from:\n" << texte.toStdString();

    // What a print job gets from the same graph, on the same default page.
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setOutputFileName(dossier.filePath("imprime.pdf"));
    // The second route to a page: the same graph printed directly. Equal page size and equal text
    // show that the offered file and a print job don't drift apart.
    ASSERT_TRUE(form->Graphe->Imprime(imprimante));
    EXPECT_EQ(TaillePagePdf(imprimante.outputFileName()), page);
    EXPECT_EQ(TextePdf(imprimante.outputFileName()), texte);
}

// Two ways to end up without a file. Cancelling is silent after the dialog, while a failed write
// adds a second message.
TEST_F(SansImprimante, CancelledDialogWritesNothingAndAFailedWriteSaysWhy) {
    ASSERT_NO_FATAL_FAILURE(RunCourt());
    temoin.Accepte = true;
    temoin.PrendOffre = true;
    form->PrintBtn->click(); // the dialog cancelled
    EXPECT_EQ(temoin.Dialogues.size(), 1);
    EXPECT_TRUE(QDir(dossier.path()).isEmpty());

    // A folder under a plain file cannot be written into, whoever runs the test.
    QFile simple(dossier.filePath("simple"));
    ASSERT_TRUE(simple.open(QIODevice::WriteOnly));
    simple.close();
    temoin.Fichier = dossier.filePath("simple/cinetique.pdf");
    // Drops the refusal left by the first click, so the count of two covers this click alone: the
    // missing printer, then the write error.
    temoin.Messages.clear();
    form->PrintBtn->click();
    ASSERT_EQ(temoin.Messages.size(), 2);
    EXPECT_EQ(temoin.Messages[0], "Aucune imprimante n'est installée.");
    const QString prefixe = "Impossible d'écrire le fichier " + temoin.Fichier + " : ";
    EXPECT_TRUE(temoin.Messages[1].startsWith(prefixe)) << temoin.Messages[1].toStdString();
    // Longer than the prefix means that some reason follows the colon; its wording is left open
    // because it may vary with the system.
    EXPECT_GT(temoin.Messages[1].size(), prefixe.size());
    EXPECT_FALSE(QFile::exists(temoin.Fichier));
}

// PrendOffre is left unset here, so the offer is shown but not taken and no file dialog may open.
TEST_F(SansImprimante, OkAloneKeepsTheOldAnswer) {
    ASSERT_NO_FATAL_FAILURE(RunCourt());
    temoin.Accepte = true;
    form->PrintBtn->click();
    EXPECT_EQ(temoin.Messages, QStringList{"Aucune imprimante n'est installée."});
    EXPECT_TRUE(temoin.Dialogues.isEmpty());
}

} // namespace
