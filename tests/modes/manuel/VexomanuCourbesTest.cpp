// The curves of the parametrised spectrum window after real scans: clear-all and undo with their
// confirmations, the names grid, the reticule, the space bar with a blank, printing, and closing
// in the middle of a scan.
#include "VexomanuFixture.h"
#include "plot/PaintBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Drives the window through its own buttons and checks what the curves, the names grid, the header
// and the scan state become afterwards. Prepare sets the range and scans a blank before any
// sample, because the sample button stays disabled without one. Confirmation boxes are answered
// from Reponse, which has to be set before the click that opens the box, and their titles gather
// in Boites in order. A test that starts a scan without Balaie waits on the window's state or
// visibility before it checks the outcome.
class ManuelCourbes : public ManuelInstrumentTest {
protected:
    // A blank then `n` sample scans over 500..560 nm at 20 nm.
    void Prepare(int n) {
        // The range comes before the blank because a change of range voids it. These values give
        // four points: 500, 520, 540 and 560.
        Gamme(500, 560, 20);
        Balaie(form->BlancBtn);
        for (int i = 0; i < n; ++i)
            Balaie(form->SpectreBtn);
    }
};

TEST_F(ManuelCourbes, ClearAllAsksThenLeavesNoCurveNoTableAndAnEditableRange) {
    Prepare(2);
    ASSERT_TRUE(form->ResetBtn->isVisible());
    Reponse = QMessageBox::Cancel;
    form->ResetBtn->click();
    EXPECT_EQ(Boites, QStringList{"Suppression de tous les spectres"});
    EXPECT_EQ(form->graphe->NbreCourbe, 2);
    EXPECT_TRUE(form->BlancFait);

    Reponse = QMessageBox::Ok;
    form->ResetBtn->click();
    // Clear-all drops the blank along with the curves, so sample scans stay off until a new blank
    // is made.
    EXPECT_EQ(form->graphe->NbreCourbe, 0);
    EXPECT_EQ(form->graphe->NbreSpectre(), 0);
    EXPECT_TRUE(form->Sauve);
    EXPECT_FALSE(form->BlancFait);
    EXPECT_TRUE(form->DebutSE->isEnabled());
    EXPECT_EQ(form->DebutSE->toolTip(), "");
    EXPECT_FALSE(form->SpectreBtn->isEnabled());
    EXPECT_FALSE(form->ResetBtn->isVisible());
    EXPECT_FALSE(form->SpectreGB->isVisible());
    EXPECT_FALSE(form->SaveBtn->isEnabled());
}

TEST_F(ManuelCourbes, UndoAsksThenRemovesTheLastCurve) {
    Prepare(2);
    Reponse = QMessageBox::Cancel;
    form->UndoBtn->click();
    EXPECT_EQ(form->graphe->NbreCourbe, 2);
    Reponse = QMessageBox::Ok;
    form->UndoBtn->click();
    EXPECT_EQ(form->graphe->NbreCourbe, 1);
    // The grid has one row more than there are curves, so one remaining curve leaves two rows.
    EXPECT_EQ(form->SpectreGrid->rowCount(), 2);
    form->UndoBtn->click();
    // One title for each click, the refused one included: Cancel, then Ok twice, as Reponse keeps
    // its value.
    EXPECT_EQ(Boites, QStringList(3, "Suppression du dernier spectre"));
    EXPECT_EQ(form->graphe->NbreCourbe, 0);
    EXPECT_FALSE(form->UndoBtn->isVisible());
    EXPECT_FALSE(form->ReticuleBtn->isVisible());
    EXPECT_FALSE(form->SpectreGB->isVisible());
    // The blank is still there: a new sample scan can start.
    EXPECT_TRUE(form->SpectreBtn->isEnabled());
    EXPECT_TRUE(form->ResetBtn->isVisible());
}

TEST_F(ManuelCourbes, NamesTypedInTheGridGoWithTheirCurves) {
    Prepare(2);
    ASSERT_TRUE(form->SpectreGB->isVisible());
    ASSERT_EQ(form->SpectreGrid->rowCount(), 3);
    EXPECT_TRUE(form->SpectreGrid->font().bold());
    form->SpectreGrid->item(2, 0)->setText("témoin");
    EXPECT_EQ(form->graphe->Titre[2], "témoin");
    // Row and curve share the same number, so row 2 carries the title and the colour of curve 2.
    EXPECT_EQ(form->SpectreGrid->item(2, 0)->foreground().color(), CouleurCourbe(2));
}

TEST_F(ManuelCourbes, TheReticuleReadsTheWavelengthAndAbsorbanceUnderThePointer) {
    Prepare(1);
    // Repainting first makes the saved image a valid reference for the comparison after the
    // crosshair is gone.
    form->PaintBox->Repaint();
    const QImage avant = form->PaintBox->Image();
    form->ReticuleBtn->click();
    ASSERT_TRUE(form->ReticuleBtn->isChecked());
    EXPECT_EQ(form->Header->Section(0), "");
    qint32 x = 0;
    qint32 y = 0;
    // Turns the point 520 nm, 0.5 into pixels, so the test does not depend on the plot's size.
    form->graphe->WindowXY(520, 0.5, x, y);
    form->PaintBoxMouseMove(Qt::NoModifier, x, y);
    EXPECT_EQ(form->Header->Section(0), " λ=520 nm");
    // Only the start of the absorbance is checked, since a whole pixel rarely falls exactly on
    // 0.5.
    EXPECT_TRUE(form->Header->Section(1).startsWith(" A=0,"));
    EXPECT_TRUE(form->Header->Section(1).endsWith(" "));
    EXPECT_NE(form->PaintBox->Image(), avant);
    // Up again: the crosshair is drawn once more, which takes it away.
    form->ReticuleBtn->click();
    EXPECT_EQ(form->PaintBox->Image(), avant);
}

TEST_F(ManuelCourbes, WithABlankTheSpaceBarStartsASampleScan) {
    Prepare(0);
    QKeyEvent espace(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(form->Edit1, &espace);
    // The state has already changed when sendEvent returns; the curve is counted only after the
    // wait.
    EXPECT_EQ(form->Etat, esSpectreEnCours);
    ASSERT_TRUE(WaitFor([this] { return form->Etat == esAttente; }));
    EXPECT_EQ(form->graphe->NbreCourbe, 1);
}

TEST_F(ManuelCourbes, PrintingAsksFirst) {
    Prepare(1);
    // Cancel keeps the test from printing anything.
    Reponse = QMessageBox::Cancel;
    form->PrintBtn->click();
    EXPECT_EQ(Boites, QStringList{"Impression ?"});
}

TEST_F(ManuelCourbes, ClosingDuringAScanGivesTheLineBackAndStopEndsTheScanOnReopening) {
    Gamme(500, 800, 10);
    form->BlancBtn->click();
    QuandLambda(550, [this] { form->close(); });
    ASSERT_TRUE(WaitFor([this] { return !form->isVisible(); }));
    EXPECT_EQ(form->HLambda, 0u);
    EXPECT_EQ(form->Habs, 0u);
    EXPECT_EQ(FormMain->AcquisitionEnCours, mNone);
    EXPECT_EQ(form->Etat, esBlancEnCours);
    const int commandes = int(instrument->commands().size());

    FormMain->SpectreMinMaxBtnClick();
    ASSERT_TRUE(form->isVisible());
    EXPECT_TRUE(form->StopBtn->isVisible());
    EXPECT_FALSE(form->BlancBtn->isEnabled());
    // Nothing more was asked of the instrument meanwhile.
    EXPECT_LE(instrument->commands().size(), commandes + 1);
    form->StopBtn->click();
    EXPECT_EQ(form->Etat, esAttente);
    // Once the answer of the point given up has come and been dropped.
    ASSERT_TRUE(WaitFor([this] { return form->BlancBtn->isEnabled(); }));
    Balaie(form->BlancBtn);
    EXPECT_TRUE(form->BlancFait);
}

} // namespace
