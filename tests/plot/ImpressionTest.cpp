/*
 * Prints a graph to a PDF in a temporary folder and checks both the page and the state the graph
 * is left in. The fixture first draws on the screen image and keeps a copy of that layout, then
 * each test prints, cancels or makes the job fail. Whatever the outcome, the graph must be back on
 * its screen canvas with the same scales, or live points drawn afterwards would land in the wrong
 * place. A Temoin stands in for the dialogs, answers the question and records the messages.
 */
#include "PlotFixture.h"
#include "support/Temoin.h"

#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The page contents of a PDF file, its streams inflated.
QByteArray ContenuPdf(const QByteArray& pdf) {
    QByteArray contenu;
    qsizetype debut = 0;
    while ((debut = pdf.indexOf("stream\n", debut)) >= 0) {
        // Steps over the seven characters of the keyword and its line feed, to the first data
        // byte.
        debut += 7;
        const qsizetype fin = pdf.indexOf("endstream", debut);
        // The nearest "<<" before the data opens the dictionary text that is searched for the
        // filter name; data without FlateDecode is left out of the result.
        const qsizetype dictionnaire = pdf.lastIndexOf("<<", debut);
        // qUncompress reads a zlib stream behind its expected length, big-endian.
        if (pdf.mid(dictionnaire, debut - dictionnaire).contains("/FlateDecode"))
            contenu += qUncompress(QByteArray::fromHex("00400000") + pdf.mid(debut, fin - debut));
        debut = fin;
    }
    return contenu;
}

class Impression : public GrapheSurImage {
protected:
    void SetUp() override {
        GrapheSurImage::SetUp();
        graphe.SetMonde(380, 0, 660, 1);
        graphe.Trace = tSpectre;
        graphe.NbreCourbe = 1;
        // A spectrum is stored by wavelength: the slot number is the abscissa itself, giving 57
        // filled slots from 380 to 660.
        for (int lambda = 380; lambda <= 660; lambda += 5) {
            graphe.valeurX[lambda] = lambda;
            graphe.valeurY[1][lambda] = 0.3;
        }
        Dessine();
        // These copies must follow the drawing, which computes the scales, and come before the
        // printing, which replaces them for the page.
        ecranX = graphe.mondeX;
        ecranY = graphe.mondeY;
        ecranCourbe = graphe.LimiteCourbe;
        temoin.Accepte = true;
        graphe.Interactions = temoin.Objet;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dossier.filePath("graphe.pdf"));
    }
    void TearDown() override { GrapheSurImage::TearDown(); }
    // An unreadable or absent file gives an empty array, which the tests see as a missing page.
    QByteArray Pdf() const {
        QFile fichier(printer.outputFileName());
        return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
    }
    // Back on the screen's canvas with the screen's layout, so that a point drawn next lands
    // where the screen shows it.
    void AttendRetourEcran() const {
        EXPECT_EQ(graphe.canvas, canvas.get());
        EXPECT_FALSE(graphe.Impression);
        EXPECT_EQ(graphe.LimiteFenetre, (TRect{0, 0, 1324, 541}));
        EXPECT_EQ(graphe.LimiteCourbe, ecranCourbe);
        for (const auto& [apres, avant] :
             {std::pair{&graphe.mondeX, &ecranX}, std::pair{&graphe.mondeY, &ecranY}}) {
            // Exact equality is meant: the screen scales are expected back unchanged. The world
            // bounds are not compared, so a test may change them before printing.
            EXPECT_EQ(apres->a, avant->a);
            EXPECT_EQ(apres->b, avant->b);
            EXPECT_EQ(apres->deltaAxe, avant->deltaAxe);
        }
    }

    // Declared before the printer and therefore destroyed after it, so the folder outlives the job
    // that writes there.
    QTemporaryDir dossier;
    QPrinter printer{QPrinter::HighResolution};
    Temoin temoin; // the question "Impression ?" answered OK unless a case says otherwise
    Tmonde ecranX; // the screen's layout before printing
    Tmonde ecranY;
    TRect ecranCourbe;
};

TEST_F(Impression, OneLandscapePageThenBackOnScreen) {
    EXPECT_TRUE(graphe.Imprime(printer));
    EXPECT_EQ(temoin.Questions, QStringList{"Impression ?"});
    EXPECT_TRUE(temoin.Messages.isEmpty());
    AttendRetourEcran();
    const QByteArray pdf = Pdf();
    const QString texte = QString::fromLatin1(pdf);
    // The lookahead keeps the /Pages tree node out of the count.
    EXPECT_EQ(texte.count(QRegularExpression("/Type\\s*/Page(?!s)")), 1);
    const QRegularExpressionMatch boite =
        QRegularExpression("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)").match(texte);
    ASSERT_TRUE(boite.hasMatch());
    // A MediaBox wider than high means landscape.
    EXPECT_GT(boite.captured(1).toDouble(), boite.captured(2).toDouble());
}

TEST_F(Impression, APointDrawnAfterPrintingLandsAtItsScreenPlace) {
    graphe.Trace = tPoint;
    graphe.valeurX[0] = 500;
    graphe.valeurY[1][0] = 0.6;
    graphe.nbrePoints = 1;
    Dessine();
    // Taken from the screen layout before printing, to be compared with where the point lands
    // afterwards.
    const QPoint ici = Pixel(500, 0.6);
    // Wipes the point just drawn, so the colour found at the end can come from TraceUnPoint alone.
    image.fill(Qt::white);
    ASSERT_TRUE(graphe.Imprime(printer));
    graphe.TraceUnPoint(0, 1);
    EXPECT_EQ(image.pixel(ici) & 0xffffff, CouleurCourbe(1).rgb() & 0xffffff);
}

TEST_F(Impression, PaperShowsBlackAxesAndTheCurveNoGrey) {
    ASSERT_TRUE(graphe.Imprime(printer));
    const QByteArray contenu = ContenuPdf(Pdf());
    ASSERT_FALSE(contenu.isEmpty());
    // 0.50196 is 128 / 255, the grey the axes have on screen.
    EXPECT_FALSE(contenu.contains("0.50196"));
    // SCN sets the stroke colour. The leading line feed ties the match to the start of a line, so
    // the three numbers are the whole colour: black here, blue for curve 1 next.
    EXPECT_TRUE(contenu.contains("\n0 0 0 SCN"));
    EXPECT_TRUE(contenu.contains("\n0 0 1 SCN"));
}

TEST_F(Impression, CancelPrintsNothing) {
    temoin.Accepte = false;
    EXPECT_FALSE(graphe.Imprime(printer));
    EXPECT_EQ(temoin.Questions, QStringList{"Impression ?"});
    EXPECT_FALSE(QFile::exists(printer.outputFileName()));
    AttendRetourEcran();
}

TEST_F(Impression, FailedPageDrawingStillReturnsToTheScreen) {
    graphe.SetMonde(380, 0, 380, 1);
    EXPECT_THROW(graphe.Imprime(printer), std::domain_error);
    AttendRetourEcran();
    graphe.SetMonde(380, 0, 660, 1);
    // Black makes a drawing that misses this image visible: the pixel would stay black. The curve
    // at 0.3 runs near row 520 - 0.3 * 499 = 370, so row 300 shows the background.
    image.fill(Qt::black);
    Dessine();
    EXPECT_EQ(image.pixel(600, 300) & 0xffffff, 0xffffffu);
}

TEST_F(Impression, JobThatCannotStartIsReported) {
    // The folder "absent" is not created, so the output file can't be opened and the job fails at
    // its start.
    printer.setOutputFileName(dossier.filePath("absent/graphe.pdf"));
    EXPECT_FALSE(graphe.Imprime(printer));
    EXPECT_EQ(temoin.Messages, QStringList{"L'impression n'a pas pu commencer."});
    AttendRetourEcran();
}

TEST_F(Impression, WithoutAPrinterSaysSo) {
    // The message depends on the machine having no default printer; elsewhere the test is skipped
    // so that nothing goes to a real one.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a printer is installed here";
    graphe.Imprime();
    EXPECT_EQ(temoin.Questions, QStringList{"Impression ?"});
    EXPECT_EQ(temoin.Messages, QStringList{"Aucune imprimante n'est installée."});
    AttendRetourEcran();
}

} // namespace
