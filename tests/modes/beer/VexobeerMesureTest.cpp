// Beer-Lambert recordings against the virtual instrument's series: typed calibrations and the
// line through the origin, determinations, the numbered axis, readings the repaint drops, undo,
// reset, and what the plot shows.
#include "../commun/Gestes.h"
#include "VexobeerFixture.h"
#include "plot/PaintBox.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QItemSelectionModel>

namespace {

// A series whose standards read the given absorbances in turn.
class BeerSerie : public BeerInstrumentTest {
protected:
    QStringList OptionsInstrument() const override {
        return BeerInstrumentTest::OptionsInstrument() << "--series-values" << valeurs;
    }
    QString valeurs = "0.12,0.25,0.36,0.30,0.48";

    // Keyboard mode, fit on, 520 nm, zero, then the typed standards.
    void Calibre(const QStringList& etalons) {
        PasseEnClavier();
        form->BeerCalcCB->click();
        Prepare();
        for (const QString& etalon : etalons)
            TapeValeur(etalon);
    }

    QColor Pixel(double x, double y) const {
        qint32 xi = 0;
        qint32 yi = 0;
        form->Graphe->WindowXY(x, y, xi, yi);
        return form->Oscillo->Image().pixelColor(xi, yi);
    }

    // Something drawn at the world point or one pixel beside it.
    bool Trace(double x, double y) const {
        qint32 xi = 0;
        qint32 yi = 0;
        form->Graphe->WindowXY(x, y, xi, yi);
        const QImage& image = form->Oscillo->Image();
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (image.pixelColor(xi + dx, yi + dy) != QColor(Qt::white))
                    return true;
        return false;
    }
};

TEST_F(BeerSerie, ACalibrationOfThreeStandardsDrawsTheLineAndDeterminesTheUnknown) {
    Calibre({"0.01", "0,02"});
    EXPECT_FALSE(form->EnregistreBtn->isVisible());
    TapeValeur("0.03");
    EXPECT_EQ(Mesures(), (QStringList{"0,01 0,12", "0,02 0,25", "0,03 0,36"}));
    EXPECT_NEAR(form->pente, 12.1667, 1e-4);
    EXPECT_TRUE(form->EnregistreBtn->isVisible());
    EXPECT_TRUE(form->EnregistreBtn->isEnabled());
    EXPECT_EQ(form->EnregistreBtn->text(), "C = ?");
    EXPECT_TRUE(form->ResetBtn->isVisible());
    EXPECT_TRUE(form->SaveBtn->isVisible());
    EXPECT_TRUE(form->UndoBtn->isVisible());
    EXPECT_EQ(form->ClavierEdit->text(), "");
    // Typed points are data to hand over.
    EXPECT_FALSE(form->DejaSauve);

    Enregistre();
    EXPECT_EQ(form->NbreCalc, 1);
    EXPECT_NEAR(form->ConcCalc[0], 0.0246575, 1e-7);
    EXPECT_EQ(Calculs(), QStringList{"0,0247 0,3"});
    EXPECT_TRUE(form->beerCalcGrid->isVisible());

    form->Oscillo->Repaint();
    // Between two grid lines, whatever the plot's size.
    const double x = 0.055;
    EXPECT_TRUE(Trace(x, form->pente * x)) << "the line";
    EXPECT_EQ(Pixel(form->ConcCalc[0], 0.30), QColor(255, 0, 0)) << "the determined point";

    // Unticking hides "C = ?" and the line; the determinations stay listed.
    form->BeerCalcCB->click();
    EXPECT_FALSE(form->EnregistreBtn->isVisible());
    EXPECT_FALSE(Trace(x, form->pente * x));
    EXPECT_EQ(Calculs(), QStringList{"0,0247 0,3"});
    form->InitAttente();
    EXPECT_FALSE(form->beerCalcGrid->isVisible());
    // Ticking it again refits: the next standard moves the determination.
    form->BeerCalcCB->click();
    EXPECT_TRUE(form->EnregistreBtn->isVisible());
    TapeValeur("0.04");
    EXPECT_NEAR(form->pente, 1.21 / 0.10, 1e-12);
    EXPECT_EQ(Calculs(), QStringList{"0,0248 0,3"});
}

TEST_F(BeerSerie, PointsAtXZeroOrWithATinyAbsorbanceStayButDoNotEnterTheFit) {
    valeurs = "0.12,0.0005,0.36";
    TearDown();
    SetUp();
    Calibre({"0", "0.02", "0.03"});
    EXPECT_EQ(Mesures(), (QStringList{"0 0,12", "0,02 0,0005", "0,03 0,36"}));
    EXPECT_NEAR(form->pente, 12, 1e-12);
    EXPECT_TRUE(form->EnregistreBtn->isVisible());
}

TEST_F(BeerSerie, AFailedOrOverRangeTypedPointGoesWithItsTypedValue) {
    valeurs = "0.12,0,0.36";
    TearDown();
    SetUp();
    Calibre({"0.01", "0.02"});
    EXPECT_EQ(Mesures(), QStringList{"0,01 0,12"});
    EXPECT_EQ(form->Graphe->nbrePoints, 1);
    TapeValeur("0.03");
    EXPECT_EQ(Mesures(), (QStringList{"0,01 0,12", "0,03 0,36"}));
    EXPECT_EQ(form->Graphe->valeurX[1], 0.03);
}

TEST_F(BeerSerie, AConfirmedValueAboveTheMaximumWidensTheAxisAndIsRecorded) {
    PasseEnClavier();
    Prepare();
    temoin.Accepte = true;
    TapeValeur("0,2");
    EXPECT_EQ(temoin.Questions, QStringList{"0,2 positive ; maxi=0,1\r\n    Vous confirmez ?"});
    EXPECT_DOUBLE_EQ(form->Graphe->mondeX.maxi, 0.21);
    EXPECT_EQ(Mesures(), QStringList{"0,2 0,12"});
}

TEST_F(BeerSerie, UndoTakesTheDeterminationsFirstThenThePointsAndResetKeepsTheSlope) {
    Calibre({"0.01", "0.02", "0.03"});
    Enregistre();
    Enregistre();
    ASSERT_EQ(form->NbreCalc, 2);
    form->UndoBtn->click();
    EXPECT_EQ(form->NbreCalc, 1);
    EXPECT_EQ(Calculs(), QStringList{"0,0247 0,3"});
    form->UndoBtn->click();
    EXPECT_EQ(form->NbreCalc, 0);
    EXPECT_FALSE(form->beerCalcGrid->selectionModel()->hasSelection());
    EXPECT_EQ(form->Graphe->nbrePoints, 3);
    // No determination left: the next undo takes the last point, never a count below 0.
    form->UndoBtn->click();
    EXPECT_EQ(form->NbreCalc, 0);
    EXPECT_EQ(form->Graphe->nbrePoints, 2);
    EXPECT_FALSE(form->EnregistreBtn->isVisible());
    EXPECT_EQ(Mesures(), (QStringList{"0,01 0,12", "0,02 0,25"}));

    TapeValeur("0.04");
    ASSERT_TRUE(form->ResetBtn->isVisible());
    const double pente = form->pente;
    form->ResetBtn->click();
    EXPECT_EQ(form->Graphe->nbrePoints, 0);
    EXPECT_TRUE(Mesures().isEmpty());
    EXPECT_EQ(form->pente, pente);
    EXPECT_FALSE(form->EnregistreBtn->isVisible());
    EXPECT_FALSE(form->UndoBtn->isVisible());
    form->ZeroBtn->click();
    ASSERT_TRUE(Lecture());
    for (const char* etalon : {"0.01", "0.02"})
        TapeValeur(etalon);
    EXPECT_FALSE(form->EnregistreBtn->isVisible()) << "two new points are not a line yet";
    TapeValeur("0.03");
    EXPECT_TRUE(form->EnregistreBtn->isVisible());
}

// The wavelength the instrument is at, against the one the window shows.
class BeerLongueurOnde : public BeerInstrumentTest {};

TEST_F(BeerLongueurOnde, AWavelengthAnotherWindowSentMakesMajBlinkAgainOnActivation) {
    Prepare();
    QEvent activation(QEvent::WindowActivate);
    QApplication::sendEvent(form, &activation);
    EXPECT_FALSE(form->MajBtn->isVisible()) << "the instrument is where the window shows";
    EXPECT_FALSE(form->Timer->isActive());
    // The parametrised spectrum's last point, or the automatic spectrum's own sweep.
    FormMain->SetLambda(800);
    ASSERT_TRUE(Lecture());
    QApplication::sendEvent(form, &activation);
    EXPECT_TRUE(form->MajBtn->isVisible());
    EXPECT_TRUE(form->Timer->isActive());
    form->MajBtn->click();
    ASSERT_TRUE(WaitFor([this] { return form->Hlambda == 0; }, 5000));
    FormMain->LambdaInstrument = 0;
    QApplication::sendEvent(form, &activation);
    EXPECT_TRUE(form->Timer->isActive());
}

// Standards k x 0.15, the eighth being 1.2; round again after eight.
class BeerBarre : public BeerInstrumentTest {};

// The main window gives the keyboard focus to the window itself, none of its controls.
TEST_F(BeerBarre, TheSpaceBarRecordsFromTheMomentTheWindowOpens) {
    form->hide();
    FormMain->BeerBtnClick();
    ApplicationRevient();
    EspaceDans(form);
    ASSERT_TRUE(Lecture());
    ASSERT_TRUE(instrument->waitForCommands(2));
    EXPECT_EQ(instrument->commandNames().mid(0, 2), (QStringList{"measure", "read"}));
    EXPECT_EQ(form->Graphe->nbrePoints, 1);
}

TEST_F(BeerBarre, TheSpaceBarNumbersThePointsAndTheAxisGrowsBySixteen) {
    Prepare();
    EXPECT_EQ(form->Graphe->mondeX.maxi, 16);
    QList<double> maxis;
    for (int n = 1; n <= 33; ++n) {
        Tape(form->LambdaSE, Qt::Key_Space, " ");
        ASSERT_TRUE(Lecture());
        ASSERT_EQ(form->Graphe->nbrePoints, n);
        if (n == 1 || n == 16 || n == 17 || n == 33)
            maxis << form->Graphe->mondeX.maxi;
        if (n == 2) {
            EXPECT_FALSE(form->DejaSauve);
        }
    }
    EXPECT_EQ(maxis, (QList<double>{32, 32, 48, 64}));
    EXPECT_EQ(form->LambdaSE->value(), 520) << "the space never reaches the spin box";
    const QStringList mesures = Mesures();
    ASSERT_EQ(mesures.size(), 33);
    EXPECT_EQ(mesures.first(), "0 0,15");
    EXPECT_EQ(mesures[7], "7 1,2");
    EXPECT_EQ(mesures.last(), "32 0,15");
    EXPECT_EQ(form->BeerMesureGrid->currentRow(), 34);
    EXPECT_EQ(form->BeerMesureGrid->currentColumn(), 0);
    for (int ligne : {0, 1, 2})
        EXPECT_FALSE(form->BeerMesureGrid->item(ligne, 1)->flags() & Qt::ItemIsSelectable);
    EXPECT_TRUE(form->BeerMesureGrid->item(2, 0)->flags() & Qt::ItemIsSelectable);
    EXPECT_FALSE(form->BeerMesureGrid->item(0, 0)->flags() & Qt::ItemIsSelectable);
    EXPECT_EQ(form->Graphe->mondeY.maxi, 1.2);

    // Re-initialisation keeps every point on the axis.
    form->InitAttente();
    EXPECT_EQ(form->Graphe->mondeX.maxi, 64);
    form->UndoBtn->click();
    EXPECT_EQ(form->Graphe->nbrePoints, 32);
    form->ResetBtn->click();
    EXPECT_EQ(form->Graphe->nbrePoints, 0);
    EXPECT_EQ(form->Graphe->mondeX.maxi, 16);
    EXPECT_EQ(form->Graphe->mondeY.maxi, 1);
    EXPECT_FALSE(form->BeerMesureGrid->selectionModel()->hasSelection())
        << "an empty grid shows no row as the last point";
}

// A calibration series with the keyboard alone, every value the user needs read as a screen
// reader reads it: the wavelength box, the status line, the grid of points and the plot.
TEST_F(BeerBarre, ACalibrationWithTheKeysAloneReadThroughTheAccessibilityTree) {
    form->hide();
    FormMain->BeerBtnClick();
    ApplicationRevient();
    QWidget* etat = form->findChild<QWidget*>("LigneEtat");
    ASSERT_NE(etat, nullptr);
    ASSERT_TRUE(VaA(form, "Lambda (nm)"));
    ToucheDans(form, Qt::Key_A, Qt::ControlModifier);
    TapeDans(form, "520");
    EXPECT_EQ(ValeurAccessible(ControleNomme(form, "Lambda (nm)")), "520");
    ASSERT_TRUE(VaA(form, "MàJ", true));
    EspaceDans(form); // the wavelength sent
    ASSERT_TRUE(
        WaitFor([&] { return NomAccessible(etat) == "Longueur d'onde réglée : 520 nm"; }, 5000))
        << NomAccessible(etat).toStdString();
    ASSERT_TRUE(VaA(form, "Zero/Blanc"));
    EspaceDans(form); // the blank
    ASSERT_TRUE(Lecture());
    EXPECT_EQ(NomAccessible(etat), "Blanc terminé");
    ASSERT_TRUE(VaA(form, "Points mesurés"));
    for (int standard = 0; standard < 3; ++standard) {
        EspaceDans(form);
        ASSERT_TRUE(Lecture());
    }
    QWidget* grille = ControleNomme(form, "Points mesurés");
    QStringList points;
    for (int ligne = 2; ligne < 5; ++ligne)
        points << CelluleAccessible(grille, ligne, 0) + " " + CelluleAccessible(grille, ligne, 1);
    EXPECT_EQ(points, (QStringList{"0 0,15", "1 0,3", "2 0,45"}));
    EXPECT_EQ(NomAccessible(etat), "") << "the blank's end is old news once points are read";
    EXPECT_EQ(DescriptionAccessible(ControleNomme(form, "Graphe")),
              "3 points ; dernier : n = 2, A = 0,45");
}

// The pointer stays where "Enregistrer" is: the buttons that go ("MàJ" once sent) or come
// ("Défaire", then "Sauver" and "RàZ" at the third point) move no other one, so the fourth click
// records a fourth point instead of zeroing the instrument on the sample.
TEST_F(BeerBarre, ButtonsThatComeAndGoMoveNoOtherOneUnderThePointer) {
    const QList<QToolButton*> fixes{form->ModeBtn0, form->ZeroBtn, form->EnregistreBtn,
                                    form->PrintBtn0, form->ExitBtn0};
    const auto abscisses = [this, &fixes] {
        QApplication::processEvents();
        QList<int> x;
        for (const QToolButton* bouton : fixes)
            x << bouton->mapTo(form->ToolBar1, QPoint(0, 0)).x();
        return x;
    };
    const QList<int> avant = abscisses();
    Prepare();
    ASSERT_FALSE(form->MajBtn->isVisible());
    EXPECT_EQ(abscisses(), avant);

    const QPoint pointeur =
        form->EnregistreBtn->mapTo(form->ToolBar1, form->EnregistreBtn->rect().center());
    for (int n = 1; n <= 4; ++n) {
        auto* sous = qobject_cast<QToolButton*>(form->ToolBar1->childAt(pointeur));
        ASSERT_NE(sous, nullptr) << "click " << n;
        ASSERT_EQ(sous->text(), "Enregistrer") << "click " << n;
        Clic(sous);
        ASSERT_TRUE(Lecture());
        ASSERT_EQ(form->Graphe->nbrePoints, n);
        EXPECT_EQ(abscisses(), avant) << "after point " << n;
    }
    for (const QToolButton* venu : {form->SaveBtn, form->ResetBtn, form->UndoBtn})
        EXPECT_TRUE(venu->isVisible()) << venu->text().toStdString();
}

// The fourth standard moves the line; undone, the line and the determinations come back to the
// three first ones, on screen and on the clipboard; RàZ leaves no determination row.
TEST_F(BeerSerie, UndoOfAStandardRefitsTheLineAndTheDeterminationsFollow) {
    valeurs = "0.12,0.25,0.36,0.30,0.80,0.30";
    TearDown();
    SetUp();
    Calibre({"0.01", "0.02", "0.03"});
    Enregistre();
    ASSERT_EQ(Calculs(), QStringList{"0,0247 0,3"});
    TapeValeur("0.04");
    EXPECT_NEAR(form->pente, 1.53 / 0.10, 1e-12);
    EXPECT_EQ(Calculs(), QStringList{"0,0196 0,3"});
    form->UndoBtn->click();
    EXPECT_NEAR(form->pente, 0.73 / 0.06, 1e-12);
    EXPECT_EQ(Calculs(), QStringList{"0,0247 0,3"});
    Enregistre();
    EXPECT_EQ(Calculs(), (QStringList{"0,0247 0,3", "0,0247 0,3"}));
    form->ClipM->trigger();
    const QStringList lignes = QGuiApplication::clipboard()->text().split("\r\n");
    EXPECT_EQ(lignes.count("0.02465753\t0.3"), 2);
    EXPECT_FALSE(lignes.contains("0.01960784\t0.3"));
    form->ResetBtn->click();
    EXPECT_TRUE(Calculs().isEmpty());
    EXPECT_TRUE(form->beerCalcGrid->isVisible());
}

// Undone down to two standards there is no line left: the determinations go with it.
TEST_F(BeerSerie, UndoBelowThreeStandardsTakesTheDeterminationsAway) {
    Calibre({"0.01", "0.02", "0.03"});
    Enregistre();
    TapeValeur("0.04");
    form->UndoBtn->click();
    form->UndoBtn->click();
    EXPECT_EQ(form->Graphe->nbrePoints, 2);
    EXPECT_EQ(form->NbreCalc, 0);
    EXPECT_TRUE(Calculs().isEmpty());
    EXPECT_FALSE(form->EnregistreBtn->isVisible());
}

TEST_F(BeerSerie, AZeroBeforeTheWavelengthWasSentLeavesMajBlinking) {
    form->LambdaSE->setValue(530);
    ASSERT_TRUE(form->Timer->isActive());
    form->ZeroBtn->click();
    ASSERT_TRUE(Lecture());
    EXPECT_TRUE(form->MajBtn->isVisible());
    EXPECT_TRUE(form->Timer->isActive());
    EXPECT_EQ(form->Timer->interval(), TBeerForm::IntervalleClignotement);
    // Sent, then zeroed: the cue is off.
    form->MajBtn->click();
    ASSERT_TRUE(WaitFor([this] { return form->Hlambda == 0; }, 5000));
    form->ZeroBtn->click();
    ASSERT_TRUE(Lecture());
    EXPECT_FALSE(form->MajBtn->isVisible());
    EXPECT_FALSE(form->Timer->isActive());
}

TEST_F(BeerSerie, AReadingThatFindsTheLineCutSaysSoInOneLine) {
    Prepare();
    temoin.Messages.clear();
    instrument.reset();
    ASSERT_TRUE(WaitFor([] { return !FormMain->VoieSerie->IsOpen(); }, 5000));
    Enregistre();
    EXPECT_EQ(temoin.Messages,
              QStringList{"Le spectro ne répond plus : la liaison série est coupée."});
    EXPECT_EQ(form->Graphe->nbrePoints, 0);
}

class BeerHorsGamme : public BeerSerie {};

TEST_F(BeerHorsGamme, AZeroReadingIsDroppedAtTheNextRepaintAndThePointsRenumbered) {
    valeurs = "0.15,0,0.45";
    TearDown();
    SetUp();
    Prepare();
    temoin.Messages.clear();
    for (int i = 0; i < 3; ++i)
        Enregistre();
    EXPECT_EQ(form->Graphe->nbrePoints, 3);
    EXPECT_EQ(temoin.Messages, QStringList{"Absorbance hors gamme : la mesure n'est pas gardée."});
    form->Oscillo->Repaint();
    EXPECT_EQ(form->Graphe->nbrePoints, 2);
    EXPECT_EQ(Mesures(), (QStringList{"0 0,15", "1 0,45"}));
    EXPECT_EQ(Pixel(2, 0.45), QColor(Qt::white)) << "no cross left where the third point was";
}

// The blank's value comes one byte short.
class BeerBlancTronque : public BeerInstrumentTest {
protected:
    QStringList OptionsInstrument() const override {
        return BeerInstrumentTest::OptionsInstrument() << QStringList{
                   "--fault", "missing-byte", "--fault-on", "read", "--fault-count", "1"};
    }
};

TEST_F(BeerBlancTronque, AFailedBlankIsReportedAndKeepsThePreviousZero) {
    FormMain->zeroAbs = 0.05;
    Prepare();
    EXPECT_EQ(temoin.Messages, QStringList{"Le blanc n'a pas pu être fait : réponse incomplète ou "
                                           "trop longue. Le zéro précédent est gardé ; refaire le "
                                           "blanc."});
    EXPECT_EQ(FormMain->zeroAbs, 0.05);
    EXPECT_TRUE(form->ZeroBtn->isEnabled());
    form->ZeroBtn->click();
    ASSERT_TRUE(Lecture());
    EXPECT_EQ(temoin.Messages.size(), 1);
    EXPECT_NE(FormMain->zeroAbs, 0.05);
}

} // namespace
