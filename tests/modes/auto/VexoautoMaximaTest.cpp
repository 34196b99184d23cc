// The band maxima of the automatic spectrum window on the virtual instrument's coloured sample,
// whose bands (with the ultraviolet edge) peak at 409, 521 and 640 nm.
#include "../commun/Gestes.h"
#include "VexoautoFixture.h"
#include "modes/commun/PanneauMaxima.h"

#include <QDoubleSpinBox>
#include <QTableWidget>
#include <QTest>

namespace {

QStringList Lignes(const TPanneauMaxima* p) {
    QStringList lignes;
    for (int i = 0; i < p->MaximaGrid->rowCount(); ++i)
        lignes << p->MaximaGrid->item(i, 0)->text() + " " + p->MaximaGrid->item(i, 1)->text() +
                      " " + p->MaximaGrid->item(i, 2)->text();
    return lignes;
}

} // namespace

TEST_F(SpectreTest, LesMaximaDesBandesEtLeReticuleQuiSautDeLUnALAutre) {
    EXPECT_FALSE(spectre->MaximaBtn->isEnabled());
    Blanc();
    Scan();
    ASSERT_TRUE(spectre->MaximaBtn->isEnabled());
    spectre->MaximaBtn->click();
    TPanneauMaxima* p = spectre->PanneauMaxima;
    ASSERT_TRUE(p->isVisible());
    const auto a = [this](int lambda) {
        return QLocale().toString(spectre->Graphe->valeurY[1][lambda], 'f', 3);
    };
    EXPECT_EQ(Lignes(p),
              (QStringList{"409 " + a(409) + " Spectre 1", "521 " + a(521) + " Spectre 1",
                           "640 " + a(640) + " Spectre 1"}));
    EXPECT_EQ(p->MaximaGrid->item(0, 0)->foreground().color(), CouleurCourbe(1));

    // The 640 nm band stands only 0.061 above the valley before it.
    p->SeuilSE->setValue(0.07);
    EXPECT_EQ(Lignes(p).size(), 2);
    p->SeuilSE->setValue(SeuilMaximaDefaut);

    // Ctrl+M turns the reticule on at the maximum nearest to it, then walks through the others.
    EXPECT_FALSE(spectre->ReticuleBtn->isChecked());
    spectre->activateWindow();
    QTest::keyClick(spectre->windowHandle(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(spectre->ReticuleBtn->isChecked());
    EXPECT_EQ(spectre->Header->Section(0), QStringLiteral(" λ=409 nm"));
    EXPECT_EQ(spectre->Header->Section(1),
              QStringLiteral(" A=") + RealToText3(spectre->Graphe->valeurY[1][409]) + " ");
    for (const char* attendu : {" λ=521 nm", " λ=640 nm", " λ=409 nm"}) {
        p->VaAuMaximum();
        EXPECT_EQ(spectre->Header->Section(0), QString::fromUtf8(attendu));
    }
    EXPECT_EQ(p->MaximaGrid->currentRow(), 0);

    // The curve a second scan adds has its own rows; the panel goes with its button.
    Scan();
    EXPECT_EQ(Lignes(p).size(), 6);
    EXPECT_TRUE(Lignes(p).last().endsWith(QStringLiteral(" Spectre 2")));
    spectre->MaximaBtn->click();
    EXPECT_TRUE(p->isHidden());
}
