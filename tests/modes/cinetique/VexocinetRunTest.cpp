// Kinetics runs against the virtual instrument: the bytes on the line, the points, the end of the
// run, the stop rule, markers, the absorbance axis and the controls of each state.
#include "VexocinetFixture.h"
#include "modes/cinetique/VexocinetSpin.h"
#include "modes/commun/Annonces.h"
#include "plot/Graphker.h"
#include "plot/PaintBox.h"
#include "support/Accessibilite.h"

#include <QEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <cmath>

namespace {

class Run : public CinetiqueInstrumentTest {};

// The short plan has 15 intervals of 2 s, so 30 s. The point at 30 s doesn't end the run; the one
// at 32 s does, which makes 17 points. The line then carries 3 commands of preparation and 2 per
// point, 37 in all, and an extra or missing request anywhere breaks the comparison.
TEST_F(Run, ACompleteRunMovesZeroesThenMeasuresAndReadsOncePerPoint) {
    ASSERT_NO_FATAL_FAILURE(RunCourt());

    EXPECT_EQ(form->Graphe->nbrePoints, 17); // N + 2 with regular ticks
    for (int i = 0; i < form->Graphe->nbrePoints; ++i) {
        EXPECT_EQ(form->Graphe->valeurX[i], 2 * i);
        EXPECT_FALSE(std::isnan(form->Graphe->valeurY[1][i]));
    }
    EXPECT_GT(form->Graphe->valeurY[1][0], form->Graphe->valeurY[1][16]); // the sample fades
    QStringList attendus{"move", "zero", "read"};
    for (int i = 0; i < 17; ++i)
        attendus << "measure"
                 << "read";
    // Waits for the instrument to have logged the full count before comparing, as its log may lag
    // behind the window.
    ASSERT_TRUE(instrument->waitForCommands(int(attendus.size())));
    EXPECT_EQ(instrument->commandNames(), attendus);
    EXPECT_EQ(instrument->commands().first().toHex(' '), "1b 31 01 f4 01 4a ff");
    EXPECT_EQ(form->EtatAcq, eaTerminee);
    EXPECT_TRUE(form->SaveBtn->isVisible());
    EXPECT_TRUE(form->ResetBtn->isVisible());
    EXPECT_FALSE(form->StopBtn->isVisible());
    EXPECT_EQ(NomAccessible(form->LigneEtat), "Acquisition terminée : 17 points");
    EXPECT_EQ(form->Oscillo->toolTip(), "");
}

// 3725 s is 1 h 2 min 5 s. 93605 s gives 26 hours, so the hours must run on past 24 instead of
// starting again from zero. The panels, their accessible names and the curve's description must
// all agree on the same point.
TEST_F(Run, EachPointShowsItsTimeAndAbsorbance) {
    JusquAttente();
    const struct {
        qint32 secondes;
        const char* temps;
    } cas[] = {{3725, "01:02:05"}, {93605, "26:00:05"}};
    for (const auto& c : cas) {
        // Goes back to waiting with an empty graph, so each case starts from its own point 0 and
        // the tick is its second point.
        form->InitAttente();
        Demarre(1);
        EXPECT_EQ(NomAccessible(form->LigneEtat), "Acquisition en cours : 1 point");
        Tick(c.secondes);
        ASSERT_EQ(form->Graphe->nbrePoints, 2);
        EXPECT_EQ(form->PanelDuree->text(), c.temps);
        EXPECT_EQ(form->Graphe->valeurX[1], c.secondes);
        const double a = form->Graphe->valeurY[1][1];
        EXPECT_EQ(form->PanelAbs->text(), QLocale().toString(a, 'f', 3));
        EXPECT_TRUE(form->PanelAbs->text().contains(QLatin1Char(','))); // the user's separator
        EXPECT_EQ(form->ValeurCourante, a);
        EXPECT_TRUE(rapports.Messages.isEmpty());
        EXPECT_EQ(NomAccessible(form->PanelDuree), c.temps);
        EXPECT_EQ(DescriptionAccessible(form->PanelDuree), "Temps écoulé");
        EXPECT_EQ(NomAccessible(form->PanelAbs), form->PanelAbs->text());
        EXPECT_EQ(DescriptionAccessible(form->PanelAbs), "Absorbance");
        EXPECT_EQ(DescriptionAccessible(form->Oscillo),
                  QStringLiteral("2 points ; dernier : t = %1 s, A = %2")
                      .arg(RealToText3(c.secondes), RealToText3(a)));
    }
}

// The same rule as RunRetenu, seen through the Stop button: a kept run ends with its points and
// can be saved, a discarded one empties the graph and offers Start again.
TEST_F(Run, StopKeepsARunOfMoreThan15PointsOrMoreThanHalfN) {
    const struct {
        const char* n;
        int points;
        TEtatAcquisition apres;
        const char* etat; // the status line
    } cas[] = {{"64", 16, eaTerminee, "Acquisition arrêtée : 16 points"},
               {"64", 15, eaAttente, "Acquisition abandonnée : trop peu de points"},
               {"15", 8, eaTerminee, "Acquisition arrêtée : 8 points"},
               {"15", 7, eaAttente, "Acquisition abandonnée : trop peu de points"}};
    for (const auto& c : cas) {
        form->NbreEdit->setText(c.n);
        // Only the first case has to set the wavelength and take the blank; later ones still have
        // both and merely return to waiting.
        if (form->EtatAcq == eaReglageLambda)
            JusquAttente();
        else
            form->InitAttente();
        Demarre(c.points);
        form->StopBtn->click();
        EXPECT_EQ(form->EtatAcq, c.apres) << c.n << " " << c.points;
        EXPECT_EQ(form->Graphe->nbrePoints, c.apres == eaTerminee ? c.points : 0);
        EXPECT_EQ(form->SaveBtn->isVisible(), c.apres == eaTerminee);
        EXPECT_EQ(form->StartBtn->isVisible(), c.apres == eaAttente);
        EXPECT_EQ(NomAccessible(form->LigneEtat), QString::fromUtf8(c.etat));
    }
}

// A stopped run too short to keep goes only on the user's word: "Sauvegarde" first. Yes saves it,
// then it goes; a save that does not go through keeps it as a stopped run, and RàZ asks again.
TEST_F(Run, StoppingARunTooShortToKeepAsksFirst) {
    JusquAttente();
    Demarre(15);
    form->FileM->setChecked(true);
    temoin.Accepte = true; // the save dialog then cancelled
    form->StopBtn->click();
    EXPECT_EQ(temoin.Questions, QStringList{"Sauvegarde"});
    EXPECT_EQ(form->EtatAcq, eaTerminee);
    EXPECT_EQ(form->Graphe->nbrePoints, 15);
    EXPECT_TRUE(form->SaveBtn->isVisible());
    EXPECT_EQ(NomAccessible(form->LigneEtat), "Acquisition arrêtée : 15 points");
    temoin.Accepte = false;
    form->ResetBtn->click();
    EXPECT_EQ(temoin.Questions, (QStringList{"Sauvegarde", "Sauvegarde"}));
    EXPECT_EQ(form->EtatAcq, eaAttente);
    EXPECT_EQ(form->Graphe->nbrePoints, 0);

    QTemporaryDir dossier;
    temoin.Fichier = dossier.filePath("court.kw3");
    temoin.Accepte = true;
    Demarre(15);
    form->StopBtn->click();
    EXPECT_EQ(temoin.Questions.size(), 3);
    QFile fichier(temoin.Fichier);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(fichier.readAll()).contains("\r\n&15 VALEUR VAR\r\n0 "));
    EXPECT_EQ(form->EtatAcq, eaAttente);
    EXPECT_EQ(form->Graphe->nbrePoints, 0);
    EXPECT_EQ(NomAccessible(form->LigneEtat), "Acquisition abandonnée : trop peu de points");
}

// The program paused for 10 s in a run at Dt 2 s (the machine suspended): the readings due at 6,
// 8, 10 and 12 s were never taken. The time stamps show the gap, and the run's line says how many
// readings it cost, to its end.
TEST_F(Run, APauseOfTheProgramSaysHowManyReadingsItMissed) {
    ASSERT_NO_FATAL_FAILURE(PlanCourt(form));
    ASSERT_NO_FATAL_FAILURE(JusquAttente());
    ASSERT_NO_FATAL_FAILURE(Demarre(3));
    EXPECT_EQ(NomAccessible(form->LigneEtat), "Acquisition en cours : 3 points");
    ASSERT_NO_FATAL_FAILURE(Tick(14));
    EXPECT_EQ(form->Graphe->valeurX[3], 14);
    EXPECT_EQ(NomAccessible(form->LigneEtat),
              "Acquisition en cours : 4 points (4 mesures prévues n'ont pas été faites)");
    for (qint32 secondes = 16; form->EtatAcq == eaEnCours; secondes += 2)
        ASSERT_NO_FATAL_FAILURE(Tick(secondes));
    EXPECT_EQ(form->Graphe->nbrePoints, 13);
    EXPECT_EQ(NomAccessible(form->LigneEtat),
              "Acquisition terminée : 13 points (4 mesures prévues n'ont pas été faites)");
    // The next run starts with none missed.
    form->ClipM->trigger();
    form->ResetBtn->click();
    ASSERT_NO_FATAL_FAILURE(Demarre(2));
    EXPECT_EQ(NomAccessible(form->LigneEtat), "Acquisition en cours : 2 points");
}

// A marker takes the clock's time, not that of the last point. Three points leave the clock at 4
// s, and the second marker is asked for at 7 s, after the point at 6 s. A single text is scripted,
// so the second box finds no answer and counts as cancelled, yet its marker stays.
TEST_F(Run, MarkersKeepTheirTimeAndTextAndACancelledOneIsEmpty) {
    JusquAttente();
    Demarre(3);
    temoin.Textes = QStringList{"ajout de réactif"};
    form->RepereBtn->click();
    Tick(6);
    temoin.Maintenant = 7 * temoin.Objet->MsParSeconde;
    form->RepereBtn->click(); // the box is cancelled
    ASSERT_EQ(form->Graphe->ListeRepere.size(), 2);
    EXPECT_EQ(form->Graphe->ListeRepere[0].Valeur, 4);
    EXPECT_EQ(form->Graphe->ListeRepere[0].Text, "ajout de réactif");
    EXPECT_EQ(form->Graphe->ListeRepere[1].Valeur, 7);
    EXPECT_EQ(form->Graphe->ListeRepere[1].Text, "");
    EXPECT_EQ(form->EtatAcq, eaEnCours);
}

// 16 points are the fewest that Stop keeps under the default 64 intervals; with 15 the run would
// be discarded and Reset would have nothing to empty.
TEST_F(Run, ResetEmptiesPointsAndMarkers) {
    JusquAttente();
    Demarre(16);
    form->RepereBtn->click();
    form->StopBtn->click();
    ASSERT_EQ(form->EtatAcq, eaTerminee);
    form->ResetBtn->click();
    EXPECT_EQ(form->EtatAcq, eaAttente);
    EXPECT_EQ(form->Graphe->nbrePoints, 0);
    EXPECT_TRUE(form->Graphe->ListeRepere.isEmpty());
    EXPECT_EQ(form->PanelDuree->text(), "");
    EXPECT_EQ(form->PanelAbs->text(), "");
    // The absorbance axis, fitted at the end of the run, must go back to the instrument's full
    // range for the next one.
    EXPECT_EQ(form->Graphe->mondeY.maxi, Spectro->MaxiAbs);
}

// Hiding and showing alone must not lose the setting. Only a wavelength changed while the window
// was hidden sends it back to the first step, so that a run can't start at a wavelength other than
// the one shown.
TEST_F(Run, ReopenedAfterAnotherWindowMovedTheInstrumentItAsksForTheWavelengthAgain) {
    JusquAttente();
    form->hide();
    form->show();
    EXPECT_EQ(form->EtatAcq, eaAttente) << "the instrument is where the window shows";
    form->hide();
    // The parametrised spectrum's last point, or the automatic spectrum's own sweep.
    FormMain->SetLambda(800);
    form->show();
    EXPECT_EQ(form->EtatAcq, eaReglageLambda);
    EXPECT_TRUE(form->LambdaBtn->isVisible());
    EXPECT_FALSE(form->StartBtn->isVisible());
}

// A sample that fades slowly enough for its first readings to stay above 1 however loaded the
// machine is between the zero and the first reading.
class RunFanePeu : public CinetiqueInstrumentTest {
protected:
    // Replaces the base options whole instead of adding to them, so each setting the test needs
    // has to be listed here.
    QStringList OptionsInstrument() const override {
        return {"--time-scale", "0.01",     "--baud", "0",  "--noise", "0",
                "--sample",     "kinetics", "--tau",  "600"};
    }
};

TEST_F(RunFanePeu, TheAbsorbanceAxisFitsTheRunAtItsEnd) {
    JusquAttente();
    // Two points only: the axis goes up to the instrument's maximum.
    Demarre(1);
    // One tick far past the planned duration ends the run with just two points, one at 0 s and one
    // at 1000 s.
    Tick(1000);
    ASSERT_EQ(form->EtatAcq, eaTerminee);
    EXPECT_EQ(form->Graphe->mondeY.maxi, Spectro->MaxiAbs);
    // The time axis reaches the point taken past the planned duration.
    ASSERT_LT(form->Plan.DureeMesure, 1000);
    EXPECT_EQ(form->Graphe->mondeX.maxi, 1000);

    // A full run of the fading sample: up to its largest absorbance, which is above 1.
    form->ResetBtn->click();
    Demarre(16);
    form->StopBtn->click();
    double plusGrande = 0;
    for (int i = 0; i < form->Graphe->nbrePoints; ++i)
        plusGrande = std::max(plusGrande, form->Graphe->valeurY[1][i]);
    // Guards the last check: with a maximum of 1 or less the axis would stop at 1 and the equality
    // below would fail for another reason.
    ASSERT_GT(plusGrande, 1);
    EXPECT_EQ(form->Graphe->mondeY.mini, 0);
    EXPECT_EQ(form->Graphe->mondeY.maxi, plusGrande);
}

// Also replaces the base options. The raw value is fixed, so the readings don't depend on how fast
// the machine is; the test checks that the first absorbance is below 1.
class RunFaible : public CinetiqueInstrumentTest {
protected:
    QStringList OptionsInstrument() const override {
        return {"--time-scale", "0.01", "--baud", "0", "--raw", "1F40", "--zero", "instrument"};
    }
};

// The other side of the fit: 1 is the least the axis goes up to here, so a weak run isn't
// stretched to fill the height.
TEST_F(RunFaible, AtTheEndOfARunBelowOneTheAxisRunsFromZeroToOne) {
    JusquAttente();
    Demarre(16);
    form->StopBtn->click();
    ASSERT_EQ(form->EtatAcq, eaTerminee);
    EXPECT_LT(form->Graphe->valeurY[1][0], 1);
    EXPECT_EQ(form->Graphe->mondeY.mini, 0);
    EXPECT_EQ(form->Graphe->mondeY.maxi, 1);
}

// Typing 1020 keeps the 2 s interval and plans 2040 s, so a point at 1000 s can't end the run by
// its duration. The store is filled by hand up to index 1023; the tick takes index 1024, the count
// reaches 1025 and that alone must end the run.
TEST_F(Run, AFullStoreEndsTheRun) {
    form->NbreEdit->setText("1020");
    JusquAttente();
    Demarre(1);
    // A long run so far: 1023 points already stored, well within the planned duration.
    for (int i = 0; i < 1024; ++i) {
        form->Graphe->valeurX[i] = 2 * i;
        form->Graphe->valeurY[1][i] = 0.5;
    }
    form->Graphe->nbrePoints = 1024;
    Tick(1000);
    EXPECT_EQ(form->Graphe->nbrePoints, 1025);
    EXPECT_EQ(form->EtatAcq, eaTerminee);
    EXPECT_LT(1000, form->Plan.DureeMesure);
}

// With 720 intervals the lengthening goes through the interval: 2 s becomes 3 s and 1440 s becomes
// 2160 s, shown as 00:36:00. As 600 points are more than 512, every other one is dropped and 300
// stay, the last taken from index 598 at 1196 s. The running timer must follow the new interval
// too.
TEST_F(Run, LengtheningARunningRunThinsAFullishStore) {
    JusquAttente();
    Demarre(1);
    form->Plan = TPlanCinetique(2, 720, 1440);
    for (int i = 0; i < 600; ++i) {
        form->Graphe->valeurX[i] = 2 * i;
        form->Graphe->valeurY[1][i] = 0.001 * i;
    }
    form->Graphe->nbrePoints = 600;
    form->DureeSB->UpButton()->click();
    EXPECT_EQ(form->LabelDeltat->text(), "3 s");
    EXPECT_EQ(form->DureeEdit->text(), "00:36:00");
    EXPECT_EQ(form->Timer->interval(), 3 * temoin.Objet->MsParSeconde);
    ASSERT_EQ(form->Graphe->nbrePoints, 300);
    EXPECT_EQ(form->Graphe->valeurX[299], 4 * 299);
    EXPECT_DOUBLE_EQ(form->Graphe->valeurY[1][299], 0.002 * 299);
}

// Half as much again would be 97920 s, beyond the 65535 a 16-bit duration holds. The click must
// leave both the plan and the run as they were.
TEST_F(Run, ALengtheningPastTheLongestDurationIsRefused) {
    JusquAttente();
    Demarre(1);
    form->Plan = TPlanCinetique(64, 1020, 65280);
    form->DureeSB->UpButton()->click();
    EXPECT_EQ(form->Plan.DeltatMesure, 64);
    EXPECT_EQ(form->Plan.DureeMesure, 65280);
    EXPECT_EQ(form->EtatAcq, eaEnCours);
}

// A repeated blank sends zero and read only: the wavelength is already set, so a second move would
// be an error.
TEST_F(Run, BlancZeroesAgainWithoutChangingTheStep) {
    JusquAttente();
    form->ZeroBtnBis->click();
    EXPECT_EQ(form->EtatAcq, eaAttente);
    ASSERT_TRUE(instrument->waitForCommands(5));
    EXPECT_EQ(instrument->commandNames(), (QStringList{"move", "zero", "read", "zero", "read"}));
}

// What each state shows: anything not listed is hidden or disabled.
TEST_F(Run, EachStateShowsItsOwnControls) {
    const auto vus = [this] {
        QStringList noms;
        const std::pair<QWidget*, const char*> visibles[] = {
            {form->LambdaBtn, "LambdaBtn"},   {form->ZeroBtn, "ZeroBtn"},
            {form->StartBtn, "StartBtn"},     {form->StopBtn, "StopBtn"},
            {form->PanelDuree, "PanelDuree"}, {form->PanelAbs, "PanelAbs"},
            {form->ResetBtn, "ResetBtn"},     {form->SaveBtn, "SaveBtn"},
            {form->ExitBtn, "ExitBtn"},       {form->NbreSpin, "NbreSpin"},
            {form->ZeroBtnBis, "ZeroBtnBis"}, {form->DureeSB, "DureeSB"}};
        for (const auto& [controle, nom] : visibles)
            if (controle->isVisible())
                noms << nom;
        const std::pair<QWidget*, const char*> actifs[] = {{form->RepereBtn, "RepereBtn+"},
                                                           {form->NbreEdit, "NbreEdit+"},
                                                           {form->LambdaSE, "LambdaSE+"}};
        for (const auto& [controle, nom] : actifs)
            if (controle->isEnabled())
                noms << nom;
        return noms.join(' ');
    };
    EXPECT_EQ(vus(), "LambdaBtn ExitBtn NbreSpin ZeroBtnBis DureeSB NbreEdit+ LambdaSE+");
    form->LambdaBtnClick();
    ASSERT_TRUE(Attend([this] { return form->EtatAcq == eaReglageZero; }));
    EXPECT_EQ(vus(), "ZeroBtn ExitBtn NbreSpin DureeSB NbreEdit+ LambdaSE+");
    form->ZeroBtnClick();
    ASSERT_TRUE(Attend([this] { return form->EtatAcq == eaAttente; }));
    EXPECT_EQ(vus(), "StartBtn ExitBtn NbreSpin ZeroBtnBis DureeSB NbreEdit+ LambdaSE+");
    Demarre(16);
    EXPECT_EQ(vus(), "StopBtn PanelDuree PanelAbs ZeroBtnBis DureeSB RepereBtn+");
    EXPECT_TRUE(form->Timer->isActive());
    form->StopBtn->click();
    EXPECT_EQ(vus(), "ResetBtn SaveBtn ExitBtn NbreSpin ZeroBtnBis DureeSB NbreEdit+");
    EXPECT_FALSE(form->Timer->isActive());
}

} // namespace

namespace {

// Painting first gives the graph its scale and its image, so that the new point can be drawn onto
// it. The marker is placed at 3 s, between ticks, where no point's cross can be mistaken for it.
TEST_F(Run, EachNewPointIsDrawnAsABlueCrossAndAMarkerAsARedLine) {
    JusquAttente();
    form->Oscillo->Repaint();
    Demarre(2);
    QCoreApplication::processEvents();
    qint32 x = -1, y = -1;
    form->Graphe->WindowXY(form->Graphe->valeurX[1], form->Graphe->valeurY[1][1], x, y);
    ASSERT_GE(x, 0);
    const QImage& image = form->Oscillo->Image();
    EXPECT_EQ(image.pixelColor(x, y), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(x, y - 1), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(x - 1, y), QColor(0, 0, 255));

    temoin.Maintenant = 3 * temoin.Objet->MsParSeconde;
    form->RepereBtn->click();
    form->Graphe->WindowXY(3, 0, x, y);
    int rouges = 0;
    for (int ligne = form->Graphe->LimiteCourbe.Top; ligne < form->Graphe->LimiteCourbe.Bottom;
         ++ligne)
        rouges += image.pixelColor(x, ligne) == QColor(255, 0, 0);
    // A third of the column is enough, so the test doesn't depend on the line being unbroken.
    EXPECT_GT(rouges, (form->Graphe->LimiteCourbe.Bottom - form->Graphe->LimiteCourbe.Top) / 3);
}

// Printing lays the same graph out for a page, with other scales. The screen's scales are kept
// beforehand and used to work out where the next point belongs; if the page's scales stayed in
// force, the cross would land elsewhere.
TEST_F(Run, APointAfterPrintingMidRunIsDrawnAtItsScreenPlace) {
    JusquAttente();
    form->Oscillo->Repaint();
    Demarre(3);
    QCoreApplication::processEvents();
    const Tmonde ecranX = form->Graphe->mondeX;
    const Tmonde ecranY = form->Graphe->mondeY;

    QTemporaryDir dossier;
    QPrinter page(QPrinter::HighResolution);
    page.setOutputFormat(QPrinter::PdfFormat);
    page.setOutputFileName(dossier.filePath("cinetique.pdf"));
    temoin.Accepte = true;
    ASSERT_TRUE(form->Graphe->Imprime(page));
    ASSERT_TRUE(QFile::exists(page.outputFileName()));
    // A deep copy, since the live image changes with the next point. The pixel must not be blue
    // here for its later blue to prove anything.
    const QImage avant = form->Oscillo->Image().copy();

    // The fourth point, at 6 s under the 2 s interval.
    Tick(3 * form->Plan.DeltatMesure);
    ASSERT_EQ(form->Graphe->nbrePoints, 4);
    qint32 x = -1, y = -1;
    ecranX.affecteEntier(form->Graphe->valeurX[3], x);
    ecranY.affecteEntier(form->Graphe->valeurY[1][3], y);
    const QImage& image = form->Oscillo->Image();
    ASSERT_TRUE(image.rect().contains(x, y));
    EXPECT_NE(avant.pixelColor(x, y), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(x, y), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(x - 1, y), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(x, y + 1), QColor(0, 0, 255));
}

// The last two points are at 30 s and 32 s: one right at the planned end, one past it. The time
// axis must stretch to 32, or the last cross would fall outside the curve's frame.
TEST_F(Run, TheEndOfARunShowsItsLastPointPastThePlannedDuration) {
    ASSERT_NO_FATAL_FAILURE(RunCourt());
    const int dernier = form->Graphe->nbrePoints - 1;
    ASSERT_EQ(form->Graphe->valeurX[dernier], 32);
    EXPECT_EQ(form->Graphe->mondeX.mini, 0);
    EXPECT_EQ(form->Graphe->mondeX.maxi, 32);

    form->Oscillo->Repaint();
    const QImage& image = form->Oscillo->Image();
    for (const int i : {dernier - 1, dernier}) {
        qint32 x = -1, y = -1;
        form->Graphe->WindowXY(form->Graphe->valeurX[i], form->Graphe->valeurY[1][i], x, y);
        const qint32 bras = form->Graphe->dimPoint;
        // Checked before reading pixels: a point outside the frame or the image must fail here,
        // not as a wrong colour.
        ASSERT_LE(x, form->Graphe->LimiteCourbe.Right) << i;
        ASSERT_TRUE(image.rect().contains(x + bras, y)) << i;
        // The whole cross shows: its centre and both ends of its arms (a line stops one pixel
        // short of its end).
        for (const QPoint p : {QPoint(x, y), QPoint(x - bras, y), QPoint(x + bras - 1, y),
                               QPoint(x, y - bras), QPoint(x, y + bras - 1)})
            EXPECT_EQ(image.pixelColor(p), QColor(0, 0, 255)) << i << " " << p.x() << "," << p.y();
    }
}

// Runs on the window's own timer, 20 ms making one second of the plan.
class RunMinute : public CinetiqueInstrumentTest {
protected:
    // The 2 s interval becomes 40 ms, so the 30 s plan takes a little over half a second of real
    // time.
    static constexpr qint32 MsParSecondeRapide = 20;

    void SetUp() override {
        CinetiqueInstrumentTest::SetUp();
        temoin.Objet->MsParSeconde = MsParSecondeRapide;
    }

    void RunComplet() {
        PlanCourt(form);
        JusquAttente();
        // Ties the run's clock to the timer's ticks by steps of 40 ms. It has to exist before
        // Start and last until the run ends, hence a local that covers the wait.
        const HorlogeDuTimer horloge(form->Timer, temoin.Maintenant,
                                     qint64(form->Plan.DeltatMesure) * MsParSecondeRapide);
        form->StartBtn->click();
        ASSERT_TRUE(Attend([this] { return form->EtatAcq == eaTerminee; }, 20000));
    }
};

// The number of points isn't fixed, since a tick can be skipped during a reading. What must hold
// is the end rule: the point before last is at 30 s or earlier and the last is beyond.
TEST_F(RunMinute, ARunOnItsTimerEndsAfterTheFirstPointPastItsDurationAndIsSaved) {
    RunComplet();
    const int n = form->Graphe->nbrePoints;
    // Makes the index n - 2 below valid.
    ASSERT_GE(n, 2);
    EXPECT_EQ(form->Graphe->valeurX[0], 0);
    for (int i = 1; i < n; ++i)
        EXPECT_GE(form->Graphe->valeurX[i], form->Graphe->valeurX[i - 1]) << i;
    EXPECT_LE(form->Graphe->valeurX[n - 2], 30);
    EXPECT_GT(form->Graphe->valeurX[n - 1], 30);
    const QStringList noms = instrument->commandNames();
    // One measurement per stored point: none lost, none asked for after the end.
    EXPECT_EQ(noms.count("measure"), n);

    QTemporaryDir dossier;
    temoin.Fichier = dossier.filePath("minute.kw3");
    form->KurvanaMClick(form->FileM);
    QFile fichier(temoin.Fichier);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    const QString texte = QString::fromLatin1(fichier.readAll());
    // The header carries the number of points and the first row starts at time 0.
    EXPECT_TRUE(texte.contains(QStringLiteral("\r\n&%1 VALEUR VAR\r\n0 ").arg(n)));
}

// Three pieces mean two gaps, so 120 ms, long enough for a tick to fall inside the reading.
class RunLent : public CinetiqueInstrumentTest {
protected:
    // Each value comes in three pieces 60 ms apart: a reading lasts over 100 ms.
    QStringList OptionsInstrument() const override {
        return {"--time-scale", "0.01",  "--baud",     "0",    "--sample",    "kinetics",
                "--fault",      "split", "--fault-on", "read", "--split-gap", "60"};
    }
};

TEST_F(RunLent, ATickDuringAReadingIsSkippedSoReadingsNeverMixOnTheLine) {
    JusquAttente();
    // A tick falls while the first reading waits for its value.
    bool tick = false;
    QTimer::singleShot(40, form, [&] {
        tick = true;
        form->TimerTimer();
    });
    form->StartBtnClick();
    ASSERT_TRUE(LigneLibre());
    ASSERT_TRUE(Attend([&] { return tick; }));
    ASSERT_TRUE(LigneLibre());
    EXPECT_EQ(instrument->commandNames(), (QStringList{"move", "zero", "read", "measure", "read"}));
    EXPECT_TRUE(instrument->earlyLog().isEmpty());
    EXPECT_EQ(form->Graphe->nbrePoints, 1);
    Tick(2);
    EXPECT_EQ(form->Graphe->nbrePoints, 2);
}

} // namespace
