// The scripted Beer-Lambert calibration: what it leaves in its folder.
#include "modes/beer/VexobeerScript.h"

#include "VexobeerFixture.h"
#include "plot/PaintBox.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

// Runs the scripted calibration twice, once with an instrument that starts and once with a path
// that does not exist, and judges each run by its return code and by what lies on disk. The
// successful run is also checked through the form's state after the script returns. The picture is
// then searched for the colours of the plotted points, within the plot only.
class BeerScript : public BeerTest {
protected:
    // A pixel of this colour in the plot's part of the picture.
    bool CouleurDansGraphe(const QImage& image, const QColor& couleur) const {
        // Form coordinates serve as image coordinates, which holds only while the picture has the
        // form's size; the test checks that first.
        const QRect zone(form->Oscillo->mapTo(form, QPoint(0, 0)), form->Oscillo->size());
        for (int y = zone.top(); y <= zone.bottom(); ++y)
            for (int x = zone.left(); x <= zone.right(); ++x)
                if (image.pixelColor(x, y) == couleur)
                    return true;
        return false;
    }
};

TEST_F(BeerScript, WritesTheCalibrationAsKW3AndAPictureOfTheWindow) {
    QTemporaryDir racine;
    // Nothing here creates this subfolder, so the run has to make it.
    const QString dossier = racine.filePath("sortie");
    ASSERT_EQ(AcquisitionBeerScriptee(dossier, VEXO_TOOLS_DIR "/vexo-instrument"), 0);

    QFile kw3(dossier + "/beer.kw3");
    ASSERT_TRUE(kw3.open(QIODevice::ReadOnly));
    const QStringList lignes = QString::fromLatin1(kw3.readAll()).split("\r\n");
    EXPECT_EQ(lignes.mid(0, 4),
              (QStringList{"BRENVALD KURVANA WINDOWS 1.0", "£2 NOM VAR", "c", "A"}));
    // A missing heading gives -1, and the assertion then stops the test before header lines are
    // read as standards.
    const qsizetype valeurs = lignes.indexOf("&3 VALEUR VAR");
    ASSERT_GT(valeurs, 0);
    // The space in the prefix ends the number, so 0.015 would not pass for 0.01.
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(lignes.value(valeurs + i).startsWith(QStringLiteral("0.0%1 ").arg(i)))
            << lignes.value(valeurs + i).toStdString();
    EXPECT_EQ(form->ModeAcq, maClavier);
    EXPECT_EQ(form->NbreCalc, 1);
    EXPECT_EQ(form->LambdaSE->value(), 520);
    EXPECT_FALSE(FormMain->VoieSerie->IsOpen());

    const QImage image(dossier + "/beer.png");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), form->size());
    EXPECT_TRUE(CouleurDansGraphe(image, QColor(0, 0, 255))) << "the standards' crosses";
    EXPECT_TRUE(CouleurDansGraphe(image, QColor(255, 0, 0))) << "the determined point";
}

TEST_F(BeerScript, SaysWhenTheInstrumentCannotStart) {
    QTemporaryDir racine;
    EXPECT_EQ(AcquisitionBeerScriptee(racine.path(), racine.filePath("absent")), 1);
    EXPECT_FALSE(QFile::exists(racine.filePath("beer.kw3")));
}

} // namespace
