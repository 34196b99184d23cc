// The scripted parametrised spectrum: what it leaves in its folder.
#include "modes/manuel/VexomanuScript.h"

#include "VexomanuFixture.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

// A suite name of its own over ManuelTest, so that the scripted tests share its windows (`form`,
// `FormMain`) yet are listed apart.
class ManuelScript : public ManuelTest {};

TEST_F(ManuelScript, WritesTheSpectrumAsKW3AndAPictureOfTheWindow) {
    QTemporaryDir racine;
    const QString dossier = racine.filePath("sortie");
    // The folder "sortie" does not exist yet: QTemporaryDir makes only its parent, so the call has
    // to create it.
    ASSERT_EQ(AcquisitionManuelleScriptee(dossier, VEXO_TOOLS_DIR "/vexo-instrument"), 0);

    QFile kw3(dossier + "/spectre-manuel.kw3");
    ASSERT_TRUE(kw3.open(QIODevice::ReadOnly));
    const QStringList lignes = QString::fromLatin1(kw3.readAll()).split("\r\n");
    EXPECT_EQ(lignes.value(0), "BRENVALD KURVANA WINDOWS 1.0");
    EXPECT_TRUE(lignes.contains("&9 VALEUR VAR"));
    // One line per wavelength, 480 to 560 nm, the coloured sample's band at 520 nm above 0.9.
    const qsizetype premiere = lignes.indexOf("&9 VALEUR VAR") + 1;
    // A missing heading makes indexOf give -1, hence `premiere` 0; stopping here keeps the checks
    // below from reading the file's header as data.
    ASSERT_GT(premiere, 0);
    EXPECT_TRUE(lignes.value(premiere).startsWith("480 "));
    EXPECT_TRUE(lignes.value(premiere + 8).startsWith("560 "));
    EXPECT_GT(lignes.value(premiere + 4).section(' ', 1).toDouble(), 0.9);
    EXPECT_EQ(form->graphe->NbreCourbe, 1);
    EXPECT_TRUE(form->Sauve);
    EXPECT_FALSE(FormMain->VoieSerie->IsOpen());

    const QImage image(dossier + "/spectre-manuel.png");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), form->size());
    // One pixel of the curve's exact colour is enough; PNG is lossless, so equality holds.
    bool courbe = false;
    for (int y = 0; y < image.height() && !courbe; ++y)
        for (int x = 0; x < image.width() && !courbe; ++x)
            courbe = image.pixelColor(x, y) == CouleurCourbe(1);
    EXPECT_TRUE(courbe);
}

TEST_F(ManuelScript, SaysWhenTheInstrumentCannotStart) {
    QTemporaryDir racine;
    EXPECT_EQ(AcquisitionManuelleScriptee(racine.path(), racine.filePath("absent")), 1);
    EXPECT_FALSE(QFile::exists(racine.filePath("spectre-manuel.kw3")));
}

} // namespace
