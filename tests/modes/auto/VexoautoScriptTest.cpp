// The scripted automatic spectrum session: what it leaves in its folder.
#include "modes/auto/VexoautoScript.h"

#include "../cinetique/VexocinetFixture.h"
#include "modes/auto/Vexoauto.h"
#include "plot/Graphker.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

// Adds an automatic spectrum window to the kinetics fixture and hands it to FormMain, so the
// curves of the scripted session can be read from SpectreForm once it returns.
class ScriptSpectre : public CinetiqueTest {
protected:
    void SetUp() override {
        CinetiqueTest::SetUp();
        CinetiqueForm->hide();
        SpectreForm = new TSpectreForm;
        FormMain->FenetreSpectreAuto = SpectreForm;
    }
    void TearDown() override {
        // FormMain lets go of the window before it is deleted, so no dangling pointer is left
        // while SetMode and the base TearDown run.
        FormMain->FenetreSpectreAuto = nullptr;
        delete SpectreForm;
        SpectreForm = nullptr;
        FormMain->SetMode(mNone);
        CinetiqueTest::TearDown();
    }
};

TEST_F(ScriptSpectre, WritesABlankAndTwoSpectraAsKW3AndAPictureOfTheWindow) {
    QTemporaryDir racine;
    const QString dossier = racine.filePath("sortie");
    // The test does not create the folder, so the session has to. The checks below need a session
    // that returned 0.
    ASSERT_EQ(AcquisitionSpectreScriptee(dossier, VEXO_TOOLS_DIR "/vexo-instrument"), 0);

    QFile kw3(dossier + "/spectre.kw3");
    ASSERT_TRUE(kw3.open(QIODevice::ReadOnly));
    // Latin-1 maps each byte to one character, so the 0x88 byte of the header can be compared as
    // QChar(0x88).
    const QStringList lignes = QString::fromLatin1(kw3.readAll()).split("\r\n");
    EXPECT_EQ(lignes.value(0), "BRENVALD KURVANA WINDOWS 1.0");
    EXPECT_EQ(lignes.mid(1, 4), (QStringList{"£3 NOM VAR", QString(QChar(0x88)), "A1", "A2"}));
    const qsizetype valeurs = lignes.indexOf("&281 VALEUR VAR");
    ASSERT_GT(valeurs, 0);
    EXPECT_TRUE(lignes.value(valeurs + 1).startsWith("380 "));
    // One line per nanometre with both ends included: 660 - 380 + 1 = 281 values.
    EXPECT_TRUE(lignes.value(valeurs + 281).startsWith("660 "));
    const Tgraphe& g = *SpectreForm->Graphe;
    EXPECT_EQ(g.NbreCourbe, 2);
    EXPECT_EQ(g.Titre[1], "échantillon 1");
    EXPECT_EQ(g.Titre[2], "échantillon 2");
    // Two different samples: the coloured solution, then the same diluted to 0.6.
    EXPECT_GT(g.valeurY[1][520], 0.8);
    EXPECT_NEAR(g.valeurY[2][520] / g.valeurY[1][520], 0.6, 0.03);
    EXPECT_TRUE(SpectreForm->SpectreSauve);
    EXPECT_FALSE(FormMain->VoieSerie->IsOpen());

    const QImage image(dossier + "/spectre.png");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), SpectreForm->size());
    // Counting exact matches of the second curve's colour shows that the picture holds the drawn
    // curves, not just an empty window.
    int rouges = 0; // the second spectrum, below the first
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            rouges += image.pixelColor(x, y) == CouleurCourbe(2);
    EXPECT_GT(rouges, 100);
}

TEST_F(ScriptSpectre, SaysWhenTheInstrumentCannotStart) {
    QTemporaryDir racine;
    EXPECT_EQ(AcquisitionSpectreScriptee(racine.path(), racine.filePath("absent")), 1);
    EXPECT_FALSE(QFile::exists(racine.filePath("spectre.kw3")));
}

} // namespace
