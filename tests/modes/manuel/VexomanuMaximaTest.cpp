// The band maxima of the parametrised spectrum window on the virtual instrument's coloured
// sample, whose bands (with the ultraviolet edge) peak at 409, 521 and 640 nm.
#include "VexomanuFixture.h"
#include "modes/commun/PanneauMaxima.h"
#include "modes/commun/Spectres.h"
#include "plot/PaintBox.h"

#include <QTableWidget>

namespace {

// The blank reads the solvent at each of its 281 points, the scan the sample.
class ManuelMaxima : public ManuelInstrumentTest {
protected:
    QStringList OptionsInstrument() const override {
        return {"--time-scale", "0", "--baud", "0", "--noise", "0", "--solvent-readings", "281"};
    }
};

} // namespace

TEST_F(ManuelMaxima, LesMaximaDesBandesEtLeReticuleSurChacun) {
    Gamme(380, 660, 1);
    Balaie(form->BlancBtn);
    Balaie(form->SpectreBtn);
    ASSERT_TRUE(form->MaximaBtn->isVisible());
    form->MaximaBtn->click();
    TPanneauMaxima* p = form->PanneauMaxima;
    ASSERT_TRUE(p->isVisible());
    ASSERT_EQ(p->MaximaGrid->rowCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const int lambda = QList<int>{409, 521, 640}[i];
        SCOPED_TRACE(lambda);
        EXPECT_EQ(p->MaximaGrid->item(i, 0)->text(), QString::number(lambda));
        EXPECT_EQ(p->MaximaGrid->item(i, 1)->text(),
                  QLocale().toString(form->graphe->valeurY[1][lambda], 'f', 3));
        EXPECT_EQ(p->MaximaGrid->item(i, 2)->text(), QStringLiteral("Spectre 1"));
    }
    // A name given to the curve names its rows.
    form->SpectreGrid->item(1, 0)->setText(QStringLiteral("colorant"));
    form->PaintBox->Repaint();
    EXPECT_EQ(p->MaximaGrid->item(0, 2)->text(), QStringLiteral("colorant"));

    p->VaAuMaximum();
    EXPECT_TRUE(form->ReticuleBtn->isChecked());
    EXPECT_EQ(form->Header->Section(0), QStringLiteral(" λ=409 nm"));
    p->VaAuMaximum();
    EXPECT_EQ(form->Header->Section(0), QStringLiteral(" λ=521 nm"));
}
