// The scripted kinetics run: what it leaves in its folder.
#include "modes/cinetique/VexocinetScript.h"

#include "VexocinetFixture.h"
#include "plot/Graphker.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

// Plays a whole scripted acquisition with the vexo-instrument program, then checks the exit code,
// the KW3 file, the picture and the state left in the form.
class Script : public CinetiqueTest {};

TEST_F(Script, WritesTheRunAsKW3AndAPictureOfTheWindow) {
    QTemporaryDir racine;
    // This subfolder does not exist yet, so the script has to create it.
    const QString dossier = racine.filePath("sortie");
    ASSERT_EQ(AcquisitionScriptee(dossier, VEXO_TOOLS_DIR "/vexo-instrument"), 0);

    QFile kw3(dossier + "/cinetique.kw3");
    ASSERT_TRUE(kw3.open(QIODevice::ReadOnly));
    const QStringList lignes = QString::fromLatin1(kw3.readAll()).split("\r\n");
    // The number of points is taken from the form, and the count in the file's heading must agree
    // with it.
    const int n = form->Graphe->nbrePoints;
    EXPECT_EQ(lignes.value(0), "BRENVALD KURVANA WINDOWS 1.0");
    EXPECT_TRUE(lignes.contains(QStringLiteral("&%1 VALEUR VAR").arg(n)));
    EXPECT_TRUE(lignes.contains("&1 REPERE"));
    EXPECT_GT(n, 2);
    EXPECT_EQ(form->EtatAcq, eaTerminee);
    EXPECT_EQ(form->Plan.DureeMesure, 30);
    EXPECT_FALSE(FormMain->VoieSerie->IsOpen());

    const QImage image(dossier + "/cinetique.png");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), form->size());
    // Stops at the first pure blue pixel. The equality is exact, so a blended shade does not
    // count.
    bool croix = false;
    for (int y = 0; y < image.height() && !croix; ++y)
        for (int x = 0; x < image.width() && !croix; ++x)
            croix = image.pixelColor(x, y) == QColor(0, 0, 255);
    EXPECT_TRUE(croix);
}

TEST_F(Script, SaysWhenTheInstrumentCannotStart) {
    QTemporaryDir racine;
    // The path names no program: the start fails, the result is 1 and no KW3 file is left.
    EXPECT_EQ(AcquisitionScriptee(racine.path(), racine.filePath("absent")), 1);
    EXPECT_FALSE(QFile::exists(racine.filePath("cinetique.kw3")));
}

} // namespace
