// The automatic spectrum window's controls and their states, the keyboard focus and the space
// bar, the reticule read-outs, the vertical range, undo, clear-all and the names grid.
#include "../commun/Gestes.h"
#include "VexoautoFixture.h"
#include "modes/commun/Annonces.h"
#include "platform/HintWatcher.h"
#include "support/Accessibilite.h"

#include <QAction>
#include <QEnterEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <cmath>

namespace {

// Drives the spectrum window through its buttons, the space bar and synthetic mouse events, and
// reads back what the user would see or hear. Curves come from two places: Blanc() and Scan() go
// through the virtual instrument, while Spectre() writes a known shape straight into the graph
// where a test needs exact values. Confirmation dialogs are answered by temoin, which refuses
// until a test sets Accepte.
class FenetreSpectre : public SpectreTest {
protected:
    // Curve c peaking at `pic` at 520 nm over 380..660, as a scan leaves it, then a repaint.
    void Spectre(indiceCourbe c, double pic) {
        Tgraphe& g = *spectre->Graphe;
        // The count is set to c, not incremented, so curves must be added in the order 1, 2, 3;
        // adding curve 3 first would declare two curves that nobody filled. Earlier curves keep
        // their valeurY, and all share valeurX.
        g.NbreCourbe = c;
        for (int l = 380; l <= 660; ++l) {
            g.valeurX[l] = l;
            // A bell centred on the middle of the range: exactly `pic` at 520, about 0.37 * pic at
            // 480 and 560, and practically zero at 380 and 660.
            g.valeurY[c][l] = pic * std::exp(-std::pow((l - 520) / 40.0, 2));
        }
        // No scan ran, so the flag is raised by hand. The repaint has to come after the data,
        // because the vertical range and the plot's image are read by the tests as soon as this
        // helper returns.
        spectre->spectreFait = true;
        spectre->PaintBox->Repaint();
    }
};

TEST_F(FenetreSpectre, ANewWindowShowsItsCaptionAndOnlyTheBlankStep) {
    // The caption is read on a window nobody has opened, since the fixture's own has already gone
    // through the main window's button and its title changes with use.
    TSpectreForm neuve;
    EXPECT_EQ(neuve.windowTitle(),
              "Tracé automatique de spectre avec Rivorid VexoPC (380 à 660 nm)");
    EXPECT_TRUE(Visible(spectre->BlancBtn));
    EXPECT_TRUE(spectre->BlancBtn->isEnabled());
    EXPECT_EQ(spectre->BlancBtn->text(), "Mettre la cuve avec le solvant puis cliquer ici");
    EXPECT_EQ(spectre->SpectreBtn->text(), "Mettre la cuve avec l'échantillon puis cliquer ici");
    EXPECT_FALSE(Visible(spectre->SpectreBtn));
    for (QWidget* cache : std::initializer_list<QWidget*>{spectre->SaveBtn, spectre->PrintBtn,
                                                          spectre->ResetBtn, spectre->UndoBtn,
                                                          spectre->SpectreGB, spectre->SpectreGrid})
        EXPECT_FALSE(Visible(cache)) << cache->accessibleName().toStdString();
    // Unlike the controls above, the reticule button is shown from the start but disabled: there
    // is no curve to read yet.
    EXPECT_TRUE(Visible(spectre->ReticuleBtn));
    EXPECT_FALSE(spectre->ReticuleBtn->isEnabled());
    EXPECT_TRUE(spectre->ReticuleBtn->isCheckable());
    EXPECT_TRUE(Visible(spectre->ExitBtn0));

    // The captions are collected in toolbar order. findChildren looks only below the widget it is
    // called on, so the buttons must sit inside a container placed on the bar. Hidden buttons are
    // listed too: "RàZ" is expected here although ResetBtn was just found invisible.
    QStringList captions;
    for (QAction* action : spectre->ToolBar1->actions())
        if (QWidget* place = spectre->ToolBar1->widgetForAction(action))
            for (auto* b : place->findChildren<QToolButton*>())
                captions << b->text();
    EXPECT_EQ(captions, (QStringList{"Sauver", "Réticule", "Maxima", "RàZ", "Défaire", "Imprimer",
                                     "Quitter"}));
    // The leading bar belongs to the stored hint; the description given to a screen reader is the
    // same text without it.
    EXPECT_EQ(HintWatcher::hintOf(spectre->ResetBtn), "|Supprimer tous les spectres");
    EXPECT_EQ(HintWatcher::hintOf(spectre->UndoBtn), "|Supprimer le dernier spectre");
    EXPECT_EQ(HintWatcher::hintOf(spectre->PrintBtn), "|Impression du graphe");
    QStringList items;
    for (QAction* item : spectre->SavePopupMenu->actions())
        items << item->text();
    EXPECT_EQ(items, (QStringList{"vers Kurvana", "vers presse papiers", "vers fichier"}));
    EXPECT_TRUE(spectre->KurvanaM->isChecked());
    EXPECT_EQ(spectre->SpectreGB->title(), "Spectres");
    EXPECT_EQ(spectre->Header->count(), 10);
    for (int k = 0; k < 10; ++k)
        EXPECT_TRUE(spectre->Header->Section(k).isEmpty());
    // The box has no width so that it can hold the keyboard focus for the space bar without being
    // seen.
    EXPECT_EQ(spectre->Edit1->width(), 0);
    EXPECT_TRUE(spectre->PaintBox->Canvas()->Font().bold()); // the graph's labels
    for (QWidget* w : std::initializer_list<QWidget*>{
             spectre->BlancBtn, spectre->SpectreBtn, spectre->Edit1, spectre->PaintBox,
             spectre->SpectreGB, spectre->SpectreGrid, spectre->Header, spectre->SaveBtn,
             spectre->ReticuleBtn, spectre->MaximaBtn, spectre->ResetBtn, spectre->UndoBtn,
             spectre->PrintBtn, spectre->ExitBtn0})
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->metaObject()->className();
    EXPECT_EQ(ControlesSansNom(spectre), QStringList());
    EXPECT_EQ(spectre->Graphe->mondeX.mini, 380);
    EXPECT_EQ(spectre->Graphe->mondeX.maxi, 660);
    EXPECT_EQ(spectre->Graphe->mondeX.signif, "Longueur d'onde");
    EXPECT_EQ(spectre->Graphe->mondeY.signif, "Absorbance");
}

// What a screen reader gets walking the window: every control named, every text shown said, every
// hint heard, the plot and the read-outs in words.
TEST_F(FenetreSpectre, AScreenReaderGetsEveryNameValueAndDescription) {
    EXPECT_EQ(ControlesSansNom(spectre), QStringList());
    EXPECT_EQ(TextesCaches(spectre), QStringList());
    EXPECT_EQ(IndicesNonDits(spectre), QStringList());
    EXPECT_EQ(NomAccessible(spectre->PaintBox) + " : " + DescriptionAccessible(spectre->PaintBox),
              "Spectres : Aucun spectre");
    EXPECT_EQ(NomAccessible(spectre->Header), "Lecture du réticule");
    EXPECT_EQ(NomAccessible(spectre->BlancBtn), "Mettre la cuve avec le solvant puis cliquer ici");
    EXPECT_EQ(NomAccessible(spectre->Edit1), "Barre d'espace : étape suivante");
    EXPECT_EQ(NomAccessible(spectre->ResetBtn) + " : " + DescriptionAccessible(spectre->ResetBtn),
              "RàZ : Supprimer tous les spectres");
}

TEST_F(FenetreSpectre, TheSpaceBarStartsTheBlankOnceTheApplicationComesBackToTheWindow) {
    ApplicationRevient();
    EspaceDans(spectre);
    ASSERT_TRUE(instrument->waitForCommands(1));
    // The log line holds tab-separated fields; the first is the bytes of the command, compared
    // whole so that any change in what the space bar sends shows up.
    EXPECT_EQ(instrument->log().first().section('\t', 0, 0), "1B 34 01 7C 02 94 03 05 01 4A");
}

TEST_F(FenetreSpectre, TheSpaceBarWorksFromTheOpeningAndClicksLeaveTheFocusInTheZeroWidthBox) {
    ASSERT_TRUE(Attend([this] { return QApplication::focusWidget() == spectre->Edit1; }));
    ASSERT_TRUE(Espace()); // the blank
    EXPECT_FALSE(spectre->BlancBtn->isEnabled());
    EXPECT_EQ(spectre->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(HintWatcher::hintOf(spectre->PaintBox), "Blanc en cours");
    ASSERT_TRUE(Attend([this] { return spectre->blancFait; }));
    EXPECT_TRUE(Visible(spectre->SpectreBtn));
    EXPECT_TRUE(spectre->SpectreBtn->isEnabled());
    EXPECT_EQ(spectre->cursor().shape(), Qt::ArrowCursor);

    ASSERT_TRUE(Espace()); // a scan, since the blank is done
    ASSERT_TRUE(Attend([this] { return spectre->spectreFait; }));
    Clic(spectre->ReticuleBtn);
    EXPECT_TRUE(spectre->ReticuleBtn->isChecked());
    Clic(spectre->SpectreBtn);
    ASSERT_TRUE(
        Attend([this] { return spectre->Graphe->NbreCourbe == 2 && !spectre->ScanEnCours(); }));
    EXPECT_EQ(QApplication::focusWidget(), spectre->Edit1);
    ASSERT_TRUE(Espace());
    ASSERT_TRUE(
        Attend([this] { return spectre->Graphe->NbreCourbe == 3 && !spectre->ScanEnCours(); }));
    ASSERT_TRUE(instrument->waitForCommands(4));
    EXPECT_EQ(instrument->commandNames(), (QStringList{"blank", "scan", "scan", "scan"}));
    EXPECT_TRUE(spectre->Edit1->text().isEmpty()); // every key swallowed
}

// Started with the space bar while the pointer rests on the plot: the status line and the caption
// tell the blank and the scan as they go; once they end, the status line says so and nothing of
// the progress stays.
TEST_F(FenetreSpectre, ProgressShowsInTheWindowAndItsCaptionWhileThePointerRestsOnThePlot) {
    const QPointF p(5, 5);
    QEnterEvent entree(p, p, spectre->PaintBox->mapToGlobal(p));
    QApplication::sendEvent(spectre->PaintBox, &entree);
    ApplicationRevient();
    const auto lu = [this] {
        return NomAccessible(spectre->LigneEtat) + " | " + spectre->windowTitle() + " | " +
               spectre->PaintBox->toolTip();
    };
    EspaceDans(spectre);
    EXPECT_EQ(lu(), "Blanc en cours | Blanc en cours | Blanc en cours");
    ASSERT_TRUE(Attend([this] { return spectre->blancFait; }));
    EXPECT_EQ(lu(), "Blanc terminé | " + FormMain->NomAppareil + " | ");
    EspaceDans(spectre);
    EXPECT_EQ(lu(),
              "Lecture du spectre en cours | Lecture du spectre en cours | Lecture du spectre "
              "en cours");
    ASSERT_TRUE(Attend([this] { return !spectre->ScanEnCours(); }));
    EXPECT_EQ(lu(), "Spectre reçu | " + FormMain->NomAppareil + " | ");
    QEvent sortie(QEvent::Leave);
    QApplication::sendEvent(spectre->PaintBox, &sortie);
}

TEST_F(FenetreSpectre, TheReticuleSnapsToTheWholeNanometreAboveAndReadsEachCurve) {
    Blanc();
    EXPECT_EQ(DescriptionAccessible(spectre->PaintBox), "Aucun spectre");
    Scan();
    // The words for the plot: the spectrum's peak in its range.
    EXPECT_TRUE(DescriptionAccessible(spectre->PaintBox).startsWith("Spectre 1 : maximum A = "))
        << DescriptionAccessible(spectre->PaintBox).toStdString();
    // The real scan was needed to enable the reticule button, as click() does nothing on a
    // disabled one. Its curve 1 is now overwritten with known values.
    Spectre(1, 1.2);
    spectre->ReticuleBtn->click();
    ASSERT_TRUE(spectre->ReticuleBtn->isChecked());
    qint32 x = 0, y = 0;
    // 452.3 tells rounding up from rounding to the nearest, which would give 452. WindowXY turns
    // graph coordinates into the pixels a mouse event needs.
    spectre->Graphe->WindowXY(452.3, 0.5, x, y);
    Souris(x, y);
    EXPECT_EQ(spectre->Header->Section(0), " λ=453 nm");
    EXPECT_EQ(spectre->Header->Section(1),
              " A=" + RealToText3(spectre->Graphe->valeurY[1][453]) + " ");
    qint32 x453 = 0, y453 = 0;
    // The expected lines are recomputed from the snapped point, not from the mouse. With a peak of
    // 1.2, curve 1 is about 0.073 at 453, well below the 0.5 where the pointer stands.
    spectre->Graphe->WindowXY(453, spectre->Graphe->valeurY[1][453], x453, y453);
    EXPECT_EQ(spectre->Graphe->XReticule, x453);
    EXPECT_EQ(spectre->Graphe->YReticule, y453); // the horizontal line follows curve 1

    Spectre(2, 0.6);
    Souris(x, y);
    // From two curves on, each read-out carries its curve number: the "A=" seen above becomes
    // "A1=".
    EXPECT_EQ(spectre->Header->Section(1),
              " A1=" + RealToText3(spectre->Graphe->valeurY[1][453]) + " ");
    EXPECT_EQ(spectre->Header->Section(2),
              " A2=" + RealToText3(spectre->Graphe->valeurY[2][453]) + " ");
    EXPECT_EQ(NomAccessible(spectre->Header),
              "λ=453 nm, A1=" + RealToText3(spectre->Graphe->valeurY[1][453]) +
                  ", A2=" + RealToText3(spectre->Graphe->valeurY[2][453]));
    // Past the measured range: the pointer's own position, no curve read-out.
    spectre->Graphe->WindowXY(665, 0.5, x, y);
    Souris(x, y);
    // Only the start is compared, because the wavelength is read back from a whole pixel and may
    // not be exactly 665.
    EXPECT_TRUE(spectre->Header->Section(0).startsWith(" λ=66"))
        << spectre->Header->Section(0).toStdString();
    EXPECT_TRUE(spectre->Header->Section(1).isEmpty());
    EXPECT_TRUE(spectre->Header->Section(2).isEmpty());

    spectre->ReticuleBtn->click(); // up: the read-outs go, the mouse no longer writes them
    for (int k = 0; k < 10; ++k)
        EXPECT_TRUE(spectre->Header->Section(k).isEmpty());
    Souris(x, y);
    EXPECT_TRUE(spectre->Header->Section(0).isEmpty());
}

TEST_F(FenetreSpectre, TheAxisTopFollowsEachNewSpectrumUpwardsOnly) {
    // The top is the highest peak plus 5 %: 1.2 gives 1.26, then 0.8 would give 0.84 and leaves
    // 1.26 alone, then 2.0 gives 2.1.
    const struct {
        indiceCourbe c;
        double pic;
        double maxi;
    } suite[] = {{1, 1.2, 1.26}, {2, 0.8, 1.26}, {3, 2.0, 2.1}};
    for (const auto& s : suite) {
        Spectre(s.c, s.pic);
        EXPECT_NEAR(spectre->Graphe->mondeY.maxi, s.maxi, 1e-9) << s.c;
    }
    for (int c = 1; c <= 3; ++c)
        EXPECT_GT(PixelsCourbe(c), 0) << c;
    // No repaint happens while the count is 0, so the painting goes from three curves to a single
    // low one. The top then becomes 3.15: it neither stays at 2.1 nor shrinks to 0.0525.
    spectre->Graphe->NbreCourbe = 0;
    Spectre(1, 0.05);
    EXPECT_NEAR(spectre->Graphe->mondeY.maxi, 3.15, 1e-9);
}

TEST_F(FenetreSpectre, UndoOfTheOnlySpectrumHidesUndoAndResetButLeavesSaveAndPrint) {
    Blanc();
    Scan();
    EXPECT_TRUE(Visible(spectre->SaveBtn));
    EXPECT_TRUE(Visible(spectre->PrintBtn));
    EXPECT_TRUE(Visible(spectre->UndoBtn));
    spectre->UndoBtnClick(); // Cancel
    EXPECT_EQ(spectre->Graphe->NbreCourbe, 1);
    temoin.Accepte = true;
    spectre->UndoBtnClick();
    // Both attempts asked, the refused one included; only the accepted one removed the curve.
    EXPECT_EQ(temoin.Questions, QStringList(2, "Suppression du dernier spectre"));
    EXPECT_EQ(spectre->Graphe->NbreCourbe, 0);
    EXPECT_FALSE(spectre->spectreFait);
    EXPECT_FALSE(Visible(spectre->UndoBtn));
    EXPECT_FALSE(Visible(spectre->ResetBtn));
    EXPECT_TRUE(Visible(spectre->SaveBtn));
    EXPECT_TRUE(Visible(spectre->PrintBtn));
    // The count alone would not show that the plot was redrawn; no pixel in the curve's colour may
    // remain.
    EXPECT_EQ(PixelsCourbe(1), 0);
}

TEST_F(FenetreSpectre, ClearAllAsksThenRemovesEverySpectrumAndTheirControls) {
    Blanc();
    Scan();
    Scan();
    ASSERT_TRUE(Visible(spectre->SpectreGB));
    spectre->ResetBtnClick(); // Cancel
    EXPECT_EQ(spectre->Graphe->NbreCourbe, 2);
    temoin.Accepte = true;
    spectre->ResetBtnClick();
    EXPECT_EQ(temoin.Questions, QStringList(2, "Suppression de tous les spectres"));
    EXPECT_EQ(spectre->Graphe->NbreCourbe, 0);
    // With no spectrum left there is nothing to save, so the saved flag must be up.
    EXPECT_TRUE(spectre->SpectreSauve);
    for (QWidget* cache :
         std::initializer_list<QWidget*>{spectre->SaveBtn, spectre->PrintBtn, spectre->ResetBtn,
                                         spectre->UndoBtn, spectre->SpectreGB})
        EXPECT_FALSE(Visible(cache));
    EXPECT_FALSE(spectre->ReticuleBtn->isEnabled());
    EXPECT_TRUE(spectre->SpectreBtn->isEnabled()); // the blank stays valid
    // Scans again without a new blank, which proves that clearing the spectra did not discard it.
    Scan();
    EXPECT_EQ(spectre->Graphe->NbreCourbe, 1);
}

TEST_F(FenetreSpectre, PrintAsksFirstAndCancelPrintsNothing) {
    Blanc();
    Scan();
    ASSERT_TRUE(Visible(spectre->PrintBtn));
    spectre->PrintBtn->click();
    EXPECT_EQ(temoin.Questions, QStringList{"Impression ?"});
    EXPECT_TRUE(temoin.Messages.isEmpty());
}

TEST_F(FenetreSpectre, TheNamesGridAppearsFromTwoSpectraInTheCurveColours) {
    Blanc();
    Scan();
    EXPECT_FALSE(Visible(spectre->SpectreGB));
    Scan();
    ASSERT_TRUE(Visible(spectre->SpectreGB));
    EXPECT_TRUE(Visible(spectre->SpectreGrid));
    // Two spectra take three rows: curve k is named in row k, so row 0 belongs to no curve.
    ASSERT_EQ(spectre->SpectreGrid->rowCount(), 3);
    spectre->SpectreGrid->editItem(spectre->SpectreGrid->item(2, 0));
    auto* editeur = spectre->SpectreGrid->findChild<QLineEdit*>();
    ASSERT_NE(editeur, nullptr);
    for (const QChar lettre : QStringLiteral("cobalt")) {
        // The key code is left unknown and the letter travels as the event's text, which is what a
        // line edit inserts.
        QKeyEvent appui(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(lettre));
        QApplication::sendEvent(editeur, &appui);
    }
    // No Enter was sent: the title must follow the typing while the editor is still open.
    EXPECT_EQ(spectre->Graphe->Titre[2], "cobalt");
    EXPECT_EQ(spectre->SpectreGrid->item(2, 0)->foreground().color(), CouleurCourbe(2));
}

} // namespace
