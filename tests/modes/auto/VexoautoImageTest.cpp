// The plot's picture menu in the automatic spectrum window: opened by the mouse and by the
// keyboard, the picture on the clipboard, and the picture as PNG, SVG or PDF files.
#include "VexoautoFixture.h"
#include "plot/MenuImage.h"
#include "support/Pdf.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

namespace {

class ImageSpectre : public SpectreTest {
protected:
    void SetUp() override {
        SpectreTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_NO_FATAL_FAILURE(Blanc());
        ASSERT_NO_FATAL_FAILURE(Scan());
        spectre->PaintBox->Repaint();
        menu = spectre->PaintBox->findChild<TMenuImage*>();
        ASSERT_NE(menu, nullptr);
    }

    // What the screen shows of the plot.
    QImage Ecran() const {
        return spectre->PaintBox->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The picture saved under `nom` through the menu's dialog.
    QByteArray Enregistre(const QString& nom) {
        temoin.Fichier = dossier.filePath(nom);
        menu->EnregistrerImageItem->trigger();
        QFile fichier(temoin.Fichier);
        return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
    }

    TMenuImage* menu = nullptr;
    QTemporaryDir dossier;
};

TEST_F(ImageSpectre, RightClickAndTheMenuKeyOpenTheMenu) {
    EXPECT_EQ(menu->ImageMenu->actions(),
              (QList<QAction*>{menu->CopierImageItem, menu->EnregistrerImageItem,
                               menu->LargeurMenu->menuAction()}));
    EXPECT_EQ(menu->CopierImageItem->text(), "Copier l'image");
    EXPECT_EQ(menu->EnregistrerImageItem->text(), "Enregistrer l'image…");

    QWindow* fenetre = spectre->windowHandle();
    const QPoint ici = spectre->PaintBox->mapTo(spectre, QPoint(40, 40));
    QTest::mouseClick(fenetre, Qt::RightButton, Qt::NoModifier, ici);
    EXPECT_FALSE(spectre->PaintBox->hasFocus());
    ASSERT_TRUE(WaitFor([this] { return menu->ImageMenu->isVisible(); }, 2000));
    menu->ImageMenu->hide();

    // The Tab key reaches the plot; a click does not take the focus from the window's key box.
    EXPECT_EQ(spectre->PaintBox->focusPolicy(), Qt::TabFocus);
    for (int fois = 0; fois < 40 && !spectre->PaintBox->hasFocus(); ++fois)
        QTest::keyClick(fenetre, Qt::Key_Tab);
    ASSERT_TRUE(spectre->PaintBox->hasFocus());
    EXPECT_NE(Ecran(), spectre->PaintBox->Image()); // the focus frame shows, over the picture
    EXPECT_EQ(menu->Image(), spectre->PaintBox->Image());
    // What the desktop's platform makes of the menu key: a keyboard context-menu event to the
    // window, which hands it to the control that has the focus.
    QContextMenuEvent touche(QContextMenuEvent::Keyboard, QPoint(), QPoint());
    QCoreApplication::sendEvent(fenetre, &touche);
    EXPECT_TRUE(WaitFor([this] { return menu->ImageMenu->isVisible(); }, 2000));
    menu->ImageMenu->hide();
}

TEST_F(ImageSpectre, CopyPutsThePlotAtTheScreensSizeOnTheClipboard) {
    QGuiApplication::clipboard()->clear();
    menu->CopierImageItem->trigger();
    const QImage copie = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copie.size(), spectre->PaintBox->size());
    EXPECT_EQ(copie.convertToFormat(QImage::Format_RGB32), Ecran());
    EXPECT_EQ(spectre->Graphe->canvas, spectre->PaintBox->Canvas()); // the screen's again
}

TEST_F(ImageSpectre, PngIsAPictureForAReportSvgAndPdfHoldItsTexts) {
    const QByteArray png = Enregistre("spectre.png");
    ASSERT_EQ(temoin.Dialogues.size(), 1);
    const TDialogueSauvegarde& dialogue = temoin.Dialogues.first();
    EXPECT_EQ(dialogue.Titre, "Enregistrer l'image");
    EXPECT_EQ(dialogue.Filtre, "Image PNG (*.png);;Image SVG (*.svg);;Document PDF (*.pdf)");
    EXPECT_EQ(dialogue.ExtensionsFiltres, (QStringList{"png", "svg", "pdf"}));
    EXPECT_EQ(dialogue.Dossier, DataFolder);
    EXPECT_TRUE(
        QRegularExpression("^spectre-auto-\\d{8}-\\d{6}\\.png$").match(dialogue.Nom).hasMatch())
        << dialogue.Nom.toStdString();
    const QImage image = QImage::fromData(png, "PNG");
    ASSERT_FALSE(image.isNull());
    // 1600 pixels wide in the plot's proportions.
    const QSize plot = spectre->PaintBox->size();
    EXPECT_EQ(image.size(), QSize(1600, qRound(1600.0 * plot.height() / plot.width())));
    EXPECT_TRUE(temoin.Messages.isEmpty());
    // The reticule the screen shows stays out of the picture.
    const QImage sansReticule = Ecran();
    spectre->ReticuleBtn->click();
    Souris(300, 200);
    EXPECT_NE(Ecran(), sansReticule);
    const QImage reticule = QImage::fromData(Enregistre("reticule.png"), "PNG");
    EXPECT_EQ(reticule.convertToFormat(QImage::Format_RGB32),
              image.convertToFormat(QImage::Format_RGB32));
    spectre->ReticuleBtn->click();

    // The labels of the screen, as texts of the vector files.
    const QSize taille = spectre->PaintBox->size();
    const QString svg = QString::fromUtf8(Enregistre("spectre.SVG"));
    ASSERT_TRUE(svg.contains("<svg")) << svg.left(200).toStdString();
    EXPECT_TRUE(
        svg.contains(QString("viewBox=\"0 0 %1 %2\"").arg(taille.width()).arg(taille.height())));
    // A text is written as one or more runs (a letter of another font starts a run).
    QString runs;
    for (const QRegularExpressionMatch& run :
         QRegularExpression(">([^<]*)</text>").globalMatch(svg))
        runs += run.captured(1) + (run.captured(1).endsWith('(') ? "" : " ");
    // The labels, and the spectrum's name in the legend.
    for (const char* texte : {"λ(nm) ", " 400 ", " 600 ", " A ", "Spectre 1 "})
        EXPECT_TRUE(runs.contains(QString::fromUtf8(texte)))
            << texte << " in " << runs.toStdString();
    EXPECT_TRUE(svg.contains("stroke=\"#0000ff\"")); // the first curve

    Enregistre("spectre.pdf");
    const QString pdf = temoin.Fichier;
    EXPECT_EQ(PagesPdf(pdf), 1);
    EXPECT_EQ(TaillePagePdf(pdf), QSizeF(taille));
    const QStringList mots = TextePdf(pdf).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    for (const char* texte : {"λ(nm)", "400", "600", "A"})
        EXPECT_TRUE(mots.contains(QString::fromUtf8(texte))) << texte;

    // Any other name is a PNG picture.
    EXPECT_TRUE(Enregistre("spectre").startsWith("\x89PNG"));
}

TEST_F(ImageSpectre, AFailedWriteNamesTheFileAndTheReason) {
    QFile simple(dossier.filePath("simple"));
    ASSERT_TRUE(simple.open(QIODevice::WriteOnly));
    simple.close();
    QDir(dossier.path()).mkdir("lecture");
    QFile::setPermissions(dossier.filePath("lecture"),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // A folder under a plain file fails for everyone; a read-only folder stops all but root.
    QStringList noms{"simple/spectre.png", "simple/spectre.svg", "simple/spectre.pdf"};
    if (geteuid() != 0)
        noms << "lecture/spectre.png";
    for (const QString& nom : noms) {
        temoin.Messages.clear();
        Enregistre(nom);
        ASSERT_EQ(temoin.Messages.size(), 1) << nom.toStdString();
        const QString prefixe = "Impossible d'écrire le fichier " + temoin.Fichier + " : ";
        EXPECT_TRUE(temoin.Messages[0].startsWith(prefixe)) << temoin.Messages[0].toStdString();
        EXPECT_GT(temoin.Messages[0].size(), prefixe.size());
        EXPECT_FALSE(QFile::exists(temoin.Fichier));
    }
}

TEST_F(ImageSpectre, ACancelledDialogWritesNothing) {
    menu->EnregistrerImageItem->trigger();
    EXPECT_EQ(temoin.Dialogues.size(), 1);
    EXPECT_TRUE(QDir(dossier.path()).isEmpty());
    EXPECT_TRUE(temoin.Messages.isEmpty());
}

} // namespace
