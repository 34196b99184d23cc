// Parametrised spectra against the virtual instrument: the bytes of each point, the wavelengths
// measured, the blank and the curves, the stop rules, the late answers of a stopped scan, the
// progress display and the seconds per point learned from the blank.
#include "../commun/Gestes.h"
#include "VexomanuFixture.h"
#include "modes/commun/Annonces.h"
#include "modes/manuel/VexomanuPlan.h"
#include "plot/PaintBox.h"
#include "support/Accessibilite.h"
#include "support/Lectures.h"

#include <QLineEdit>
#include <cmath>
#include <cstring>

namespace {

class ManuelBalayage : public ManuelInstrumentTest {};

// The bytes of one point at `lambda`: the move, the measurement, the read request.
QStringList OctetsPoint(int lambda) {
    const QByteArray deplacement{"\x1b\x31", 2};
    QByteArray octets = deplacement;
    octets.append(char(lambda / 256)).append(char(lambda % 256)).append("\x01\x4a\xff", 3);
    return {octets.toHex(' '), "1b 32", "45"};
}

// The solvent's absorbance that the instrument reads at `lambda`, to the resolution of its values.
double Solvant(int lambda) {
    return std::round((0.040 + 0.00002 * (900 - lambda)) * 10000) / 10000;
}

TEST_F(ManuelBalayage, TheSpaceBarStartsTheBlankFromTheMomentTheWindowOpens) {
    form->hide();
    FormMain->SpectreMinMaxBtnClick();
    ApplicationRevient();
    EspaceDans(form);
    ASSERT_TRUE(instrument->waitForCommands(1));
    EXPECT_EQ(instrument->log().first().section('\t', 0, 0).toLower(), OctetsPoint(500).first());
    EXPECT_EQ(form->Etat, esBlancEnCours);
    form->StopBtn->click();
}

TEST_F(ManuelBalayage, TheWorkedExamplesMeasureTheirWavelengthsPointByPoint) {
    const struct {
        int debut, fin, pas;
        QList<int> points;
    } cas[] = {{500, 550, 20, {500, 520, 540, 550}},
               {370, 420, 10, {370, 381, 391, 401, 411, 420}}};
    for (const auto& c : cas) {
        const int depuis = int(instrument->commands().size());
        Gamme(c.debut, c.fin, c.pas);
        Balaie(form->BlancBtn);
        Balaie(form->SpectreBtn);
        QStringList attendus;
        for (int scan = 0; scan < 2; ++scan)
            for (int lambda : c.points)
                attendus << OctetsPoint(lambda);
        ASSERT_TRUE(instrument->waitForCommands(depuis + int(attendus.size())));
        const QStringList lus = instrument->log().mid(depuis);
        QStringList octets;
        for (const QString& ligne : lus)
            octets << ligne.section('\t', 0, 0).toLower();
        EXPECT_EQ(octets, attendus);
        for (int lambda : c.points) {
            EXPECT_EQ(form->graphe->valeurX[lambda], lambda);
            EXPECT_NEAR(form->graphe->AbsRef[lambda], Solvant(lambda), 1e-9) << lambda;
        }
        EXPECT_EQ(form->graphe->NbreSpectre(), c.points.size());
        EXPECT_EQ(form->graphe->MinRef, c.debut);
        EXPECT_EQ(form->graphe->MaxRef, c.fin);
        EXPECT_TRUE(form->BlancFait);
        EXPECT_EQ(form->graphe->NbreCourbe, 1);
        form->Sauvegarde->MarqueSauve(); // handed over: the next case's scan replaces it
    }
}

// The instrument reads the solvent for a blank of four points, then the coloured sample.
class ManuelEchantillon : public ManuelInstrumentTest {
protected:
    QStringList OptionsInstrument() const override {
        return {"--time-scale", "0", "--baud", "0", "--noise", "0", "--solvent-readings", "4"};
    }
};

TEST_F(ManuelEchantillon, ASampleScanKeepsTheSampleMinusTheBlank) {
    Gamme(500, 560, 20);
    Balaie(form->BlancBtn);
    Balaie(form->SpectreBtn);
    // The coloured sample over its solvent: its main band at 520 nm.
    const Vecteur& a = form->graphe->valeurY[1];
    // Each point is the instrument's four decimals, not the binary rounding of the subtraction.
    for (int lambda : {500, 520, 540, 560})
        EXPECT_EQ(a[lambda], std::round(a[lambda] * 10000) / 10000) << lambda;
    EXPECT_GT(a[520], 0.9);
    EXPECT_GT(a[520], a[500]);
    EXPECT_GT(a[520], a[560]);
    EXPECT_FALSE(form->Sauve);
    EXPECT_TRUE(form->SaveBtn->isEnabled());
    EXPECT_TRUE(form->SpectreGB->isVisible());
    EXPECT_TRUE(form->UndoBtn->isVisible());
    EXPECT_FALSE(form->StopBtn->isVisible());
    EXPECT_FALSE(form->PanelLambda->isVisible());
    // The range is locked while the blank holds.
    EXPECT_FALSE(form->DebutSE->isEnabled());
    EXPECT_EQ(form->DebutSE->toolTip(), "Inactif");
}

// The status line tells the scan as it goes and how it ended; the wavelength panel shows nothing
// of the former scan before the first point of the new one.
TEST_F(ManuelBalayage, AScanShowsItsOwnProgressOnlyAndNothingOnceOver) {
    Gamme(500, 560, 20);
    Balaie(form->BlancBtn);
    EXPECT_EQ(NomAccessible(form->LigneEtat), "Blanc terminé : 4 points");
    form->SpectreBtn->click();
    EXPECT_EQ(form->PanelLambda->text(), "");
    EXPECT_EQ(NomAccessible(form->LigneEtat), "Spectre en cours");
    QString pendant;
    QuandLambda(540, [&] { pendant = NomAccessible(form->LigneEtat); });
    ASSERT_TRUE(WaitFor([this] { return form->Etat == esAttente; }));
    EXPECT_EQ(pendant, "Spectre en cours : 520 nm");
    EXPECT_EQ(NomAccessible(form->LigneEtat), "Spectre reçu : 4 points");
    EXPECT_EQ(form->PaintBox->toolTip(), "");
}

TEST_F(ManuelBalayage, TheBlankTeachesTheSecondsPerPointOfTheEstimate) {
    Gamme(500, 800, 10);
    Instants = {0, 900000}; // the blank starts at 0 and ends 900 s later
    Balaie(form->BlancBtn);
    EXPECT_EQ(Spectro->IntervalGOTO, 31);
    EXPECT_EQ(form->PanelDuree->text(), "00:15:30");
}

TEST_F(ManuelBalayage, TheProgressDisplayMovesWithEveryPoint) {
    Gamme(500, 560, 20);
    Spectro->IntervalGOTO = 7;
    QStringList lambdas, restes, lus;
    form->BlancBtn->click();
    EXPECT_TRUE(form->PanelLambda->isVisible());
    EXPECT_TRUE(form->StopBtn->isVisible());
    EXPECT_EQ(form->PanelDuree->text(), "00:00:21");
    // Each point shows itself and the time left from it, before the next move.
    QString lambda;
    ApresChaqueEchange([&] {
        if (form->PanelLambda->text() != lambda) {
            lambda = form->PanelLambda->text();
            lambdas << form->PanelLambda->text();
            restes << form->PanelDuree->text();
            // What a screen reader reads of the two panels.
            lus << NomAccessible(form->PanelLambda) + " " + DescriptionAccessible(form->PanelLambda)
                << NomAccessible(form->PanelDuree) + " " + DescriptionAccessible(form->PanelDuree);
        }
    });
    ASSERT_TRUE(WaitFor([this] { return form->Etat == esAttente; }));
    EXPECT_EQ(lambdas, (QStringList{"500", "520", "540", "560"}));
    EXPECT_EQ(restes.mid(0, 3), (QStringList{"00:00:21", "00:00:14", "00:00:07"}));
    // After the last point: the estimate of the next scan, from the seconds per point just learned.
    EXPECT_EQ(Spectro->IntervalGOTO, 1);
    EXPECT_EQ(restes.value(3), "00:00:03");
    EXPECT_EQ(lus.mid(0, 2), (QStringList{"500 Longueur d'onde mesurée (nm)",
                                          "00:00:21 Temps restant du balayage"}));
    EXPECT_EQ(NomAccessible(form->PanelDuree), "00:00:03");
    EXPECT_EQ(DescriptionAccessible(form->PanelDuree), "Durée estimée du balayage");
    EXPECT_EQ(DescriptionAccessible(form->PaintBox), "Aucun spectre");
}

TEST_F(ManuelBalayage, ABlankFollowsARangeChangedWhileItRuns) {
    Gamme(500, 800, 20);
    form->BlancBtn->click();
    EXPECT_EQ(form->graphe->mondeX.maxi, 800);
    QuandLambda(540, [this] {
        EXPECT_TRUE(form->FinSE->isEnabled());
        form->FinSE->setValue(610);
        form->pasSE->setValue(10);
    });
    ASSERT_TRUE(WaitFor([this] { return form->Etat == esAttente; }));
    EXPECT_EQ(Deplacements(), (QList<int>{500, 520, 540, 550, 560, 570, 580, 590, 600, 610}));
    EXPECT_EQ(form->graphe->mondeX.maxi, 610);
    EXPECT_EQ(form->graphe->MaxRef, 610);
    EXPECT_TRUE(form->BlancFait);
}

// Stop while `arret` is being measured, in a blank from 400 nm at 10 nm.
struct CasArretBlanc {
    int arret;
    int finApres;
    bool blancFait;
};

TEST_F(ManuelBalayage, AStoppedBlankKeepsItsRangeOrEndsItWhereItStopped) {
    const CasArretBlanc cas[] = {{450, 800, false}, {650, 650, false}};
    for (const auto& c : cas) {
        Gamme(400, 800, 10);
        form->BlancBtn->click();
        bool blancTenu = false;
        QuandLambda(c.arret, [&] {
            form->StopBtn->click();
            blancTenu = !form->BlancBtn->isEnabled();
        });
        ASSERT_TRUE(WaitFor([this] { return form->Etat == esAttente; }));
        EXPECT_EQ(form->FinSE->value(), c.finApres) << c.arret;
        EXPECT_EQ(form->BlancFait, c.blancFait) << c.arret;
        EXPECT_TRUE(form->DebutSE->isEnabled());
        // The steps come back once the pending point's answer has arrived, and it is dropped.
        EXPECT_TRUE(blancTenu);
        ASSERT_TRUE(WaitFor([this] { return form->BlancBtn->isEnabled(); }));
        EXPECT_FALSE(form->SpectreBtn->isEnabled());
        EXPECT_TRUE(std::isnan(form->graphe->AbsRef[c.arret]));
    }
}

// A blank stopped while its point at Maxi was pending still counts; the sample scans then end
// at the blank's last wavelength instead of measuring one it has no value for.
TEST_F(ManuelBalayage, ABlankStoppedOnItsLastPointGivesSampleScansItsOwnWavelengths) {
    Gamme(500, 550, 1);
    form->BlancBtn->click();
    QuandLambda(550, [this] { form->StopBtn->click(); });
    ASSERT_TRUE(WaitFor([this] { return form->Etat == esAttente; }));
    ASSERT_TRUE(form->BlancFait);
    EXPECT_EQ(form->FinSE->value(), 550);
    EXPECT_EQ(form->graphe->MaxRef, 549);
    ASSERT_TRUE(WaitFor([this] { return form->SpectreBtn->isEnabled(); }));
    const int depuis = int(instrument->commands().size());
    Balaie(form->SpectreBtn);
    const QList<int> deplacements = Deplacements(depuis);
    ASSERT_FALSE(deplacements.isEmpty());
    EXPECT_EQ(deplacements.first(), 500);
    EXPECT_EQ(deplacements.last(), 549);
    EXPECT_EQ(form->graphe->valeurX[550], 0);
    for (int lambda = 500; lambda < 550; ++lambda)
        EXPECT_FALSE(std::isnan(form->graphe->valeurY[1][lambda])) << lambda;
}

TEST_F(ManuelBalayage, AStoppedSampleScanIsDroppedOverFewerThanTwentyWavelengths) {
    const struct {
        int pas;
        int courbes;
    } cas[] = {{20, 0}, {1, 1}};
    for (const auto& c : cas) {
        Reponse = QMessageBox::Ok;
        if (form->ResetBtn->isVisible())
            form->ResetBtn->click();
        Gamme(500, 560, c.pas);
        Balaie(form->BlancBtn);
        form->SpectreBtn->click();
        QuandLambda(520 / c.pas * c.pas, [this] { form->StopBtn->click(); });
        ASSERT_TRUE(WaitFor([this] { return form->Etat == esAttente; }));
        EXPECT_EQ(form->graphe->NbreCourbe, c.courbes) << c.pas;
        EXPECT_EQ(form->Etat, esAttente);
        EXPECT_TRUE(WaitFor([this] { return form->SpectreBtn->isEnabled(); })) << c.pas;
    }
}

// A sample scan stopped too short to keep goes only on the user's word: "Sauvegarde" first, and a
// save that does not go through keeps the curve as measured.
TEST_F(ManuelBalayage, AStoppedSampleScanTooShortToKeepAsksFirst) {
    Gamme(500, 560, 20);
    Balaie(form->BlancBtn);
    form->FileM->setChecked(true);
    Reponse = QMessageBox::Yes; // the save dialog then cancelled
    form->SpectreBtn->click();
    QuandLambda(540, [this] { form->StopBtn->click(); });
    ASSERT_TRUE(WaitFor([this] { return form->Etat == esAttente; }));
    EXPECT_EQ(Boites, QStringList{"Sauvegarde"});
    ASSERT_EQ(form->graphe->NbreCourbe, 1);
    EXPECT_FALSE(std::isnan(form->graphe->valeurY[1][520]));
    Reponse = QMessageBox::No;
    // The steps come back once the stopped point's answer has passed.
    ASSERT_TRUE(WaitFor([this] { return form->SpectreBtn->isEnabled(); }));
    form->SpectreBtn->click();
    ASSERT_EQ(form->graphe->NbreCourbe, 2);
    QuandLambda(540, [this] { form->StopBtn->click(); });
    ASSERT_TRUE(WaitFor([this] { return form->Etat == esAttente; }));
    EXPECT_EQ(Boites, (QStringList{"Sauvegarde", "Sauvegarde"}));
    EXPECT_EQ(form->graphe->NbreCourbe, 1);
}

TEST_F(ManuelBalayage, TheNinthSampleScanIsRefusedAndChangesNothing) {
    Gamme(500, 550, 20);
    Balaie(form->BlancBtn);
    for (int c = 1; c <= 8; ++c)
        Balaie(form->SpectreBtn);
    ASSERT_EQ(form->graphe->NbreCourbe, 8);
    const int depuis = int(instrument->commands().size());
    form->SpectreBtn->click();
    EXPECT_EQ(Boites, QStringList{"Nombre maximal de courbes atteint"});
    EXPECT_EQ(form->graphe->NbreCourbe, 8);
    EXPECT_EQ(form->Etat, esAttente);
    EXPECT_FALSE(instrument->waitForCommands(depuis + 1, std::chrono::milliseconds(100)));
    EXPECT_EQ(form->SpectreGrid->rowCount(), 9);
}

// Only a curve handed over is replaced: after a fresh blank, the only curve never handed over
// stays beside the new one.
TEST_F(ManuelBalayage, AfterASaveTheOnlyCurveIsReplacedButNeverOneNotHandedOver) {
    Gamme(500, 550, 20);
    Balaie(form->BlancBtn);
    Balaie(form->SpectreBtn);
    const Vecteur premiere = form->graphe->valeurY[1];
    form->Sauvegarde->MarqueSauve(); // as after handing it over
    Balaie(form->SpectreBtn);
    EXPECT_EQ(form->graphe->NbreCourbe, 1);
    Balaie(form->SpectreBtn); // unsaved: a second curve
    EXPECT_EQ(form->graphe->NbreCourbe, 2);
    Balaie(form->UndoBtn);
    Boites.clear();
    Balaie(form->BlancBtn); // asks first, answered No
    EXPECT_EQ(Boites, QStringList{"Sauvegarde"});
    Balaie(form->SpectreBtn);
    ASSERT_EQ(form->graphe->NbreCourbe, 2);
    for (int lambda : {500, 520, 540, 550})
        EXPECT_EQ(form->graphe->valeurY[1][lambda], premiere[lambda]) << lambda;
}

// The answers of a stopped scan may still be on their way when the next scan starts: they are
// taken off the line before the new scan's first move, and none of them becomes one of its points.
TEST_F(ManuelBalayage, LateAnswersOfAStoppedScanNeverLandInTheNextOne) {
    // Stopped with its move pending, then with its measurement pending.
    for (const char* attente : {"move", "measure"}) {
        FormMain->VoieSerie->Close();
        FormMain->Echanges->PortFerme();
        instrument = std::make_unique<VirtualInstrument>(QStringList{
            "--time-scale", "0.1", "--baud", "0", "--noise", "0", "--solvent-readings", "100"});
        ASSERT_TRUE(instrument->start());
        FormMain->DirectBtnClick();
        Gamme(400, 450, 10);
        form->BlancBtn->click();
        ASSERT_TRUE(WaitFor([&] { return instrument->commandNames().contains(attente); }));
        form->StopBtn->click();
        // The blank is offered again once the stopped point's answer has been dropped.
        ASSERT_TRUE(WaitFor([this] { return form->BlancBtn->isEnabled(); }));
        Gamme(600, 650, 10);
        form->BlancBtn->click();
        ASSERT_TRUE(WaitFor([this] { return form->Etat == esAttente; }));
        ASSERT_TRUE(form->BlancFait);
        QStringList attendus{"move"};
        if (QLatin1String(attente) == "measure")
            attendus << "measure";
        for (int lambda = 600; lambda <= 650; lambda += 10)
            attendus << "move"
                     << "measure"
                     << "read";
        EXPECT_EQ(instrument->commandNames(), attendus) << attente;
        EXPECT_EQ(Deplacements(), (QList<int>{400, 600, 610, 620, 630, 640, 650})) << attente;
        for (int lambda = 600; lambda <= 650; lambda += 10)
            EXPECT_NEAR(form->graphe->AbsRef[lambda], Solvant(lambda), 1e-9) << lambda;
        EXPECT_TRUE(std::isnan(form->graphe->AbsRef[400]));
    }
}

TEST_F(ManuelBalayage, UndoDuringASampleScanEndsItWithItsCurve) {
    Gamme(500, 800, 10);
    Balaie(form->BlancBtn);
    Balaie(form->SpectreBtn);
    const Vecteur premiere = form->graphe->valeurY[1];
    form->SpectreBtn->click();
    QuandLambda(530, [this] {
        ASSERT_TRUE(form->UndoBtn->isEnabled());
        form->UndoBtn->click();
    });
    ASSERT_TRUE(WaitFor([this] { return form->Etat == esAttente; }));
    EXPECT_EQ(Boites, QStringList{"Suppression du dernier spectre"});
    EXPECT_EQ(form->graphe->NbreCourbe, 1);
    EXPECT_EQ(form->Etat, esAttente);
    ASSERT_TRUE(WaitFor([this] { return form->SpectreBtn->isEnabled(); }));
    // Bit for bit: the wavelengths the first scan never measured are not numbers in both.
    EXPECT_EQ(std::memcmp(form->graphe->valeurY[1].data(), premiere.data(), sizeof(Vecteur)), 0);
}

TEST_F(ManuelBalayage, StopReticuleNamesAndUndoStayUsableDuringAScan) {
    Gamme(500, 800, 10);
    Balaie(form->BlancBtn);
    Balaie(form->SpectreBtn);
    form->SpectreBtn->click();
    QuandLambda(520, [this] {
        for (QWidget* controle : std::initializer_list<QWidget*>{form->StopBtn, form->ReticuleBtn,
                                                                 form->UndoBtn, form->SpectreGrid})
            EXPECT_TRUE(controle->isVisible() && controle->isEnabled());
        EXPECT_FALSE(form->ResetBtn->isEnabled());
        EXPECT_FALSE(form->BlancBtn->isEnabled());
        EXPECT_FALSE(form->SpectreBtn->isEnabled());
        form->StopBtn->click();
    });
    ASSERT_TRUE(WaitFor([this] { return form->Etat == esAttente; }));
}

// The desktop's focus may reach the window just after it was closed: the next window's blank and
// readings still get the instrument's answers.
TEST_F(ManuelBalayage, AClosedWindowActivatedLateLeavesTheLineToTheNextWindow) {
    Gamme(500, 560, 20);
    Balaie(form->BlancBtn);
    form->close();
    ASSERT_FALSE(form->isVisible());
    QApplication::setActiveWindow(form);
    FormMain->SetMode(mCinetique);
    EXPECT_TRUE(FaitZero());
    EXPECT_FALSE(std::isnan(LitAbsorbance()));
}

// A sample absorbance above the axis top raises the top to 1.1 times the value; points below the
// new top are drawn without moving it.
class ManuelAxe : public ManuelInstrumentTest {
protected:
    QStringList OptionsInstrument() const override {
        return {"--time-scale",
                "0",
                "--baud",
                "0",
                "--noise",
                "0",
                "--sample",
                "kinetics",
                "--tau",
                "1e9",
                "--solvent-readings",
                "4"};
    }
};

TEST_F(ManuelAxe, AValueAboveTheAxisRaisesItToOnePointOneTimesTheValue) {
    Gamme(500, 560, 20);
    Balaie(form->BlancBtn);
    form->SpectreBtn->click();
    EXPECT_EQ(form->graphe->mondeY.maxi, 1); // fitted to the new curve, still empty
    // The axis top after each point, a repaint included.
    QList<double> hauts;
    quint16 lambda = form->Lambda;
    ApresChaqueEchange([&] {
        if (form->Lambda != lambda && form->Etat != esAttente) {
            form->PaintBox->Repaint();
            hauts << form->graphe->mondeY.maxi;
        }
        lambda = form->Lambda;
    });
    ASSERT_TRUE(WaitFor([this] { return form->Etat == esAttente; }));
    const double v = form->graphe->valeurY[1][500];
    ASSERT_GT(v, 1);
    EXPECT_LT(form->graphe->valeurY[1][520], 1.1 * v);
    ASSERT_EQ(hauts.size(), 3);
    EXPECT_DOUBLE_EQ(hauts[0], 1.1 * v);
    // The next points are below the new top: drawn without moving it.
    EXPECT_DOUBLE_EQ(hauts[1], 1.1 * v);
    EXPECT_DOUBLE_EQ(hauts[2], 1.1 * v);
}

} // namespace
