// What the plots show over their fitted lines: every point stays visible.
#include "FenetresEcran.h"
#include "modes/cinetique/VexocinetPanneau.h"
#include "plot/PaintBox.h"

#include <QComboBox>
#include <QToolButton>

namespace {

class Trace : public EcranClasse {
protected:
    // The centre of each cross of curve 1 in the curve's colour.
    static int CroixCachees(const TPaintBox* boite, const Tgraphe& g) {
        const QImage& image = boite->Image();
        int cachees = 0;
        for (int i = 0; i < g.nbrePoints; ++i) {
            qint32 x = 0;
            qint32 y = 0;
            g.WindowXY(g.valeurX[i], g.valeurY[1][i], x, y);
            cachees += image.pixelColor(x + 1, y) != CouleurCourbe(1);
        }
        return cachees;
    }
};

TEST_F(Trace, TheFittedCurveNeverHidesACross) {
    OuvreCinetique();
    RunFini();
    cinetique->AnalyseBtn->click();
    TPanneauAnalyse* p = cinetique->PanneauAnalyse;
    for (int ordre = 0; ordre < NbreOrdres; ++ordre) {
        p->OrdreCB->setCurrentIndex(ordre);
        cinetique->Oscillo->Repaint();
        EXPECT_EQ(CroixCachees(cinetique->Oscillo, *cinetique->Graphe), 0) << ordre;
    }
    // The curve is there all the same, under the crosses.
    int orange = 0;
    const QImage& image = cinetique->Oscillo->Image();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            orange += image.pixelColor(x, y) == CouleurAjustement;
    EXPECT_GT(orange, 200);
}

TEST_F(Trace, TheCalibrationLineNeverHidesACross) {
    OuvreBeer();
    Etalonnage();
    ASSERT_TRUE(beer->DroiteVisible());
    beer->Oscillo->Repaint();
    EXPECT_EQ(CroixCachees(beer->Oscillo, *beer->Graphe), 0);
}

} // namespace
