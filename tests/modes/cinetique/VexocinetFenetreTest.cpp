// The kinetics window: its controls, hints, plan, wavelength validation and steps, without an
// instrument (the port stays closed, so every command fails at once) unless a step needs one.
#include "VexocinetFixture.h"
#include "modes/cinetique/VexocinetSpin.h"
#include "modes/commun/Annonces.h"
#include "platform/ComPort.h"
#include "platform/HintWatcher.h"
#include "plot/Graphker.h"
#include "plot/PaintBox.h"
#include "support/Accessibilite.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

namespace {

// Hands the key press straight to the widget, whether or not it has the focus. sendEvent is
// synchronous, so the effect can be checked on the next line; no key release follows.
void Tape(QWidget* cible, Qt::Key touche, const QString& texte) {
    QKeyEvent appui(QEvent::KeyPress, touche, Qt::NoModifier, texte);
    QApplication::sendEvent(cible, &appui);
}

template <class Base> class AvecEtapes : public Base {
protected:
    // The step buttons visible now, by name.
    QStringList Etapes() const {
        // isVisible is true only when the window itself is shown, so an empty list means "no step
        // offered" only while the form is on screen; the fixture's SetUp shows it.
        QStringList visibles;
        if (this->form->LambdaBtn->isVisible())
            visibles << "LambdaBtn";
        if (this->form->ZeroBtn->isVisible())
            visibles << "ZeroBtn";
        if (this->form->StartBtn->isVisible())
            visibles << "StartBtn";
        return visibles;
    }
};

class Fenetre : public AvecEtapes<CinetiqueTest> {};

// The same with an instrument, for the steps past the blank: a blank needs one that answers.
class FenetreInstrument : public AvecEtapes<CinetiqueInstrumentTest> {};

// An instrument that never ends a measurement, each measurement's limit passing on the test's
// clock.
class FenetreMuette : public FenetreInstrument {
protected:
    static constexpr qint64 LimiteMesureMs = 2100;

    // With no fault count, the silence is not limited to one measurement. The zero and read of a
    // blank still get their answers, so a test can reach the start of a run.
    QStringList OptionsInstrument() const override {
        return {"--time-scale", "0.01",    "--baud",     "0",
                "--fault",      "silence", "--fault-on", "measure"};
    }

    void SetUp() override {
        FenetreInstrument::SetUp();
        HorlogeManuelle();
    }

    // The reading asked at `secondes` of the run, once the instrument has its command, fails.
    void LectureMuette(qint32 secondes) {
        const qsizetype mesures = instrument->commandNames().count("measure");
        Horloge(secondes);
        form->TimerTimer();
        ASSERT_TRUE(Attend([&] { return instrument->commandNames().count("measure") > mesures; }));
        horloge->Advance(LimiteMesureMs);
    }
};

TEST_F(Fenetre, ANewWindowShowsThePlanAndOnlyTheWavelengthStep) {
    EXPECT_EQ(form->windowTitle(), "Cinétique avec Rivorid V.exoPC");
    EXPECT_EQ(form->LabelDeltat->text(), "δt=2 s");
    EXPECT_EQ(form->NbreEdit->text(), "64");
    EXPECT_EQ(form->DureeEdit->text(), "00:02:08");
    EXPECT_FALSE(form->DureeEdit->isEnabled());
    EXPECT_EQ(form->LambdaSE->value(), 500);
    EXPECT_EQ(form->LambdaSE->minimum(), Spectro->MiniLambda);
    EXPECT_EQ(form->LambdaSE->maximum(), Spectro->MaxiLambda);
    EXPECT_EQ(Etapes(), QStringList{"LambdaBtn"});
    EXPECT_EQ(form->LambdaBtn->text(), "Choisir la longueur d'onde puis cliquer ici");
    EXPECT_EQ(form->ZeroBtn->text(), "Mettre la cuve avec le solvant puis cliquer ici");
    EXPECT_EQ(form->StartBtn->text(), "Mettre la cuve avec la solution puis cliquer ici");
    EXPECT_EQ(form->Label2->text(), "Lambda (nm)");
    EXPECT_EQ(form->Label3->text(), "*Nbre");
    EXPECT_EQ(form->Label4->text(), "=");
    EXPECT_EQ(form->minimumSize(), QSize(550, 120));
    // As large as the screen's work area holds, and never below the layout's design size.
    const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(zone.contains(form->frameGeometry()));
    EXPECT_GE(form->width(), 692);
    EXPECT_GE(form->height(), 313 + form->LigneEtat->height());
    const QSize ecran = QApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(form->maximumSize(), ecran - QSize(20, 20));
    EXPECT_EQ(form->EtatAcq, eaReglageLambda);
}

TEST_F(Fenetre, TheToolBarAndTheSaveMenuCarryTheirCaptions) {
    const std::pair<QToolButton*, const char*> boutons[] = {
        {form->SaveBtn, "Sauver"}, {form->RepereBtn, "Repère"}, {form->ResetBtn, "RàZ"},
        {form->StopBtn, "Stop"},   {form->ZeroBtnBis, "Blanc"}, {form->PrintBtn, "Imprimer"},
        {form->ExitBtn, "Quitter"}};
    for (const auto& [bouton, texte] : boutons)
        EXPECT_EQ(bouton->text(), QString::fromUtf8(texte));
    ASSERT_EQ(form->SaveBtn->menu(), form->SavePopupMenu);
    QStringList items;
    // A star marks the checked item, so one comparison covers the captions, their order and the
    // default destination.
    for (QAction* item : form->SavePopupMenu->actions())
        items << item->text() + (item->isChecked() ? "*" : "");
    EXPECT_EQ(items, (QStringList{"vers Kurvana*", "vers presse papiers", "vers fichier"}));
}

TEST_F(Fenetre, HintsHoldBothPartsAndShowTheShortOneAsToolTip) {
    const struct {
        QWidget* controle;
        const char* hint;
        const char* bulle;
    } cas[] = {
        {form->LambdaBtn, "|Validation de la longueur d'onde", ""},
        {form->StartBtn, "START|Lance l'acquisition", "START"},
        {form->RepereBtn, "|Placer un repère temporel", ""},
        {form->ResetBtn, "|Remise à zéro de l'acquisition", ""},
        {form->StopBtn, "|Arrêt de l'acquisition", ""},
        {form->ZeroBtnBis, "|Mettre la cuve avec le solvant puis cliquer ici", ""},
        {form->PrintBtn, "|Impression du graphe", ""},
    };
    for (const auto& c : cas) {
        // The hint property holds "short|long". "START|Lance l'acquisition" must give the tool tip
        // "START" and the accessible description "Lance l'acquisition"; a hint that starts with
        // the bar gives an empty tool tip but still has its description.
        EXPECT_EQ(c.controle->property("hint").toString(), QString::fromUtf8(c.hint));
        EXPECT_EQ(c.controle->toolTip(), QString::fromUtf8(c.bulle)) << c.hint;
        EXPECT_EQ(DescriptionAccessible(c.controle), HintWatcher::longHint(c.hint)) << c.hint;
    }
}

// Closed at another place and size, the window opens there at the next run; its plot takes the
// height it is given.
TEST_F(Fenetre, TheWindowRemembersItsPlaceAndSizeAndThePlotFollowsIt) {
    const int hauteurGraphe = form->Oscillo->height();
    form->setGeometry(20, 30, 700, 360);
    QApplication::processEvents();
    EXPECT_LT(form->Oscillo->height(), hauteurGraphe - 100);
    form->close();
    TCinetiqueForm suivante;
    EXPECT_EQ(suivante.geometry(), QRect(20, 30, 700, 360));
}

// What a screen reader gets walking the window: every control named, every text shown said, every
// hint heard, the values of the plan and the plot in words.
TEST_F(Fenetre, AScreenReaderGetsEveryNameValueAndDescription) {
    // These helpers return the offending controls rather than a yes or no, so a failure prints
    // which ones they are; an empty list is the pass.
    EXPECT_EQ(ControlesSansNom(form), QStringList());
    EXPECT_EQ(TextesCaches(form), QStringList());
    EXPECT_EQ(IndicesNonDits(form), QStringList());
    EXPECT_EQ(ValeurAccessible(form->LambdaSE), "500");
    EXPECT_EQ(ValeurAccessible(form->NbreEdit), "64");
    EXPECT_EQ(NomAccessible(form->DureeEdit) + " " + ValeurAccessible(form->DureeEdit),
              "Durée 00:02:08");
    EXPECT_EQ(NomAccessible(form->LabelDeltat) + " " + DescriptionAccessible(form->LabelDeltat),
              "δt=2 s Intervalle Dt");
    EXPECT_EQ(NomAccessible(form->Oscillo) + " : " + DescriptionAccessible(form->Oscillo),
              "Graphe : Aucun point");
    EXPECT_EQ(DescriptionAccessible(form->LambdaBtn), "Validation de la longueur d'onde");
}

TEST_F(Fenetre, EveryControlHasANameAScreenReaderCanSay) {
    EXPECT_EQ(NomsDifferents({
                  {form->DureeSB->UpButton(), "Augmenter Dt"},
                  {form->DureeSB->DownButton(), "Diminuer Dt"},
                  {form->NbreSpin->UpButton(), "Augmenter Nbre"},
                  {form->NbreSpin->DownButton(), "Diminuer Nbre"},
                  {form->LambdaSE, "Lambda (nm)"},
                  {form->NbreEdit, "Nbre"},
                  {form->DureeEdit, "Durée"},
                  {form->EditBidon, "Barre d'espace : étape suivante"},
                  {form->SaveBtn, "Sauver"},
                  {form->ZeroBtnBis, "Blanc"},
              }),
              QStringList());
    EXPECT_EQ(ControlesSansNom(form), QStringList());
}

enum class Controle { DtPlus, DtMoins, NPlus, NMoins };

TEST_F(Fenetre, ThePlanControlsShowIntervalNumberAndDuration) {
    // maxiX is the duration in seconds: one DtPlus gives 64 x 3 = 192 s, or 00:03:12. The duration
    // is not Dt times N in every row: DtMoins, which cannot bring Dt under 2 s here, ends with N
    // 40 and 84 s, and NMoins shows N 50 while the 128 s stay.
    const struct {
        Controle controle;
        int fois;
        const char* dt;
        const char* n;
        const char* duree;
        double maxiX;
    } cas[] = {
        {Controle::DtPlus, 1, "3 s", "64", "00:03:12", 192},
        {Controle::DtMoins, 1, "2 s", "40", "00:01:24", 84},
        {Controle::NPlus, 1, "2 s", "70", "00:02:20", 140},
        {Controle::NMoins, 1, "2 s", "50", "00:02:08", 128},
        {Controle::DtPlus, 60, "60 s", "64", "01:04:00", 3840},
    };
    for (const auto& c : cas) {
        // Each row needs the default plan, so the window is rebuilt by hand. The calls stay
        // balanced with the framework's own: the first TearDown undoes its SetUp, and its final
        // TearDown undoes the last SetUp here.
        TearDown();
        SetUp();
        for (int i = 0; i < c.fois; ++i) {
            switch (c.controle) {
            case Controle::DtPlus:
                form->DureeSB->UpButton()->click();
                break;
            case Controle::DtMoins:
                form->DureeSB->DownButton()->click();
                break;
            case Controle::NPlus:
                form->NbreSpin->UpButton()->click();
                break;
            case Controle::NMoins:
                form->NbreSpin->DownButton()->click();
                break;
            }
        }
        EXPECT_EQ(form->LabelDeltat->text(), c.dt);
        EXPECT_EQ(form->NbreEdit->text(), c.n);
        EXPECT_EQ(form->DureeEdit->text(), c.duree);
        EXPECT_EQ(form->Graphe->mondeX.maxi, c.maxiX);
    }
}

TEST_F(Fenetre, EveryTextTypedIntoTheNumberBoxIsAppliedAtOnce) {
    // The box rewrites what it is given: 1000 becomes 960 (960 x 2 s = 00:32:00), 5 is raised to
    // 15 and 2000 is brought down to 1020. For 15 the duration of 128 s is kept and Dt follows as
    // whole seconds, 128 / 15 = 8.5 giving 8 s.
    const struct {
        const char* texte;
        const char* n;
        const char* dt;
        const char* duree;
    } cas[] = {{"1000", "960", "2 s", "00:32:00"},
               {"5", "15", "8 s", "00:02:08"},
               {"2000", "1020", "2 s", "00:34:00"}};
    for (const auto& c : cas) {
        TearDown();
        SetUp();
        form->NbreEdit->setText(c.texte);
        EXPECT_EQ(form->NbreEdit->text(), c.n);
        EXPECT_EQ(form->LabelDeltat->text(), c.dt);
        EXPECT_EQ(form->DureeEdit->text(), c.duree);
    }
}

TEST_F(Fenetre, ADigitTypedOverTheNumberBecomesFifteen) {
    form->NbreEdit->setFocus();
    // Selecting all makes the digit replace the 64 instead of being inserted beside it. The text
    // is then "1", which is raised to 15 at once, as part of the key press.
    form->NbreEdit->selectAll();
    Tape(form->NbreEdit, Qt::Key_1, "1");
    EXPECT_EQ(form->NbreEdit->text(), "15");
    EXPECT_EQ(form->LabelDeltat->text(), "8 s");
    EXPECT_EQ(form->DureeEdit->text(), "00:02:08");
    EXPECT_TRUE(rapports.Messages.isEmpty());
}

TEST_F(Fenetre, ATextThatIsNotANumberIsReportedAndLeavesThePlan) {
    form->NbreEdit->setText("6x");
    // The message arrives in rapports, the application's error report, and not in temoin, which
    // records the window's own dialogs.
    EXPECT_EQ(rapports.Messages, QStringList{"'6x' n'est pas une valeur entière correcte"});
    // The refused text stays in the box, so the box and Plan.NbreMax disagree until a number is
    // typed. The label still reading "δt=2 s" shows that the plan was not recomputed: once
    // changed, it shows the interval without "δt=".
    EXPECT_EQ(form->NbreEdit->text(), "6x");
    EXPECT_EQ(form->Plan.NbreMax, 64);
    EXPECT_EQ(form->LabelDeltat->text(), "δt=2 s");
    EXPECT_EQ(form->DureeEdit->text(), "00:02:08");
}

TEST_F(FenetreInstrument, ValidatingTheWavelengthWaitsForTheNewestMoveOnly) {
    form->LambdaBtnClick();
    const TEchangeur::TTicket premier = form->Hlambda;
    EXPECT_NE(premier, 0);
    EXPECT_TRUE(Etapes().isEmpty());
    EXPECT_TRUE(FormMain->StartBtn->isHidden());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    // Validated again before the first ESC: the first move's ESC validates nothing, and the
    // second move leaves only once it has come.
    form->LambdaBtnClick();
    EXPECT_NE(form->Hlambda, premier);
    EXPECT_EQ(form->EtatAcq, eaReglageLambda);
    ASSERT_TRUE(LigneLibre());
    EXPECT_EQ(instrument->commandNames(), (QStringList{"move", "move"}));
    EXPECT_TRUE(instrument->earlyLog().isEmpty())
        << instrument->earlyLog().join("\n").toStdString();
    EXPECT_EQ(form->EtatAcq, eaReglageZero);
    EXPECT_EQ(Etapes(), QStringList{"ZeroBtn"});
    EXPECT_EQ(form->Hlambda, 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(form->ZeroBtnBis->isVisible());
}

TEST_F(FenetreInstrument, ChangingTheWavelengthDuringAMoveAsksForValidationAgain) {
    form->LambdaBtnClick();
    form->LambdaSE->setValue(520);
    EXPECT_EQ(Etapes(), QStringList{"LambdaBtn"});
    EXPECT_EQ(form->Hlambda, 0);
    // The move given up still ends on its ESC, which validates nothing.
    ASSERT_TRUE(LigneLibre());
    EXPECT_EQ(instrument->commandNames(), QStringList{"move"});
    EXPECT_EQ(form->EtatAcq, eaReglageLambda);
    EXPECT_EQ(Etapes(), QStringList{"LambdaBtn"});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FenetreInstrument, ChangingTheWavelengthWhileItCanBeChangedAsksForValidation) {
    ASSERT_NO_FATAL_FAILURE(JusquAttente());
    ASSERT_EQ(Etapes(), QStringList{"StartBtn"});
    form->LambdaSE->setValue(600);
    EXPECT_EQ(form->EtatAcq, eaReglageLambda);
    EXPECT_EQ(Etapes(), QStringList{"LambdaBtn"});

    ASSERT_NO_FATAL_FAILURE(JusquAttente());
    form->StartBtnClick();
    EXPECT_FALSE(form->LambdaSE->isEnabled());
    form->LambdaSE->setValue(650);
    EXPECT_EQ(form->EtatAcq, eaEnCours);
    ASSERT_TRUE(LigneLibre());
    EXPECT_EQ(form->Graphe->nbrePoints, 1);
}

// Changing the wavelength during the blank gives the blank up: no zero comes of it, and the
// wavelength is asked for again.
TEST_F(FenetreInstrument, ChangingTheWavelengthDuringABlankGivesItUp) {
    ASSERT_NO_FATAL_FAILURE(JusquAttente());
    FormMain->zeroAbs = 0.05;
    form->ZeroBtnBis->click();
    form->LambdaSE->setValue(600);
    ASSERT_TRUE(LigneLibre());
    EXPECT_EQ(instrument->commandNames(), (QStringList{"move", "zero", "read", "zero"}));
    EXPECT_EQ(FormMain->zeroAbs, 0.05);
    EXPECT_EQ(form->EtatAcq, eaReglageLambda);
    EXPECT_EQ(Etapes(), QStringList{"LambdaBtn"});
    EXPECT_TRUE(temoin.Messages.isEmpty());
}

TEST_F(Fenetre, OpensInTheMiddleOfTheScreensWorkArea) {
    const QRect zone = QGuiApplication::primaryScreen()->availableGeometry();
    // Placed before the window system adds its frame: off by no more than the frame's width.
    const int cadre = form->frameGeometry().width() - form->width();
    EXPECT_LE((form->frameGeometry().center() - zone.center()).manhattanLength(), cadre + 1);
}

TEST_F(Fenetre, PrintingAsksFirst) {
    form->PrintBtn->click(); // the question is answered Cancel
    EXPECT_EQ(temoin.Questions, QStringList{"Impression ?"});
}

TEST_F(FenetreInstrument, TheSpaceBarWalksThroughTheStepsAndTypesNothing) {
    Tape(form->EditBidon, Qt::Key_Space, " ");
    EXPECT_TRUE(Etapes().isEmpty());
    ASSERT_TRUE(Attend([this] { return form->EtatAcq == eaReglageZero; }));
    EXPECT_EQ(Etapes(), QStringList{"ZeroBtn"});
    Tape(form->EditBidon, Qt::Key_Space, " ");
    // While the blank is measured, the space bar takes no step.
    Tape(form->EditBidon, Qt::Key_Space, " ");
    ASSERT_TRUE(LigneLibre());
    EXPECT_EQ(instrument->commandNames(), (QStringList{"move", "zero", "read"}));
    EXPECT_EQ(Etapes(), QStringList{"StartBtn"});
    EXPECT_EQ(form->EtatAcq, eaAttente);
    Tape(form->EditBidon, Qt::Key_A, "a");
    EXPECT_EQ(form->EtatAcq, eaAttente);
    Tape(form->EditBidon, Qt::Key_Space, " ");
    EXPECT_EQ(form->EtatAcq, eaEnCours);
    EXPECT_TRUE(Etapes().isEmpty());
    EXPECT_EQ(form->EditBidon->text(), "");
    ASSERT_TRUE(LigneLibre());
}

// Three failed readings in a row end the run; with no point taken there is nothing to keep.
TEST_F(FenetreMuette, ARunWhoseReadingsAllFailEndsAfterThreeWithNothingToKeep) {
    ASSERT_NO_FATAL_FAILURE(JusquAttente());
    form->StartBtnClick();
    EXPECT_EQ(form->EtatAcq, eaEnCours);
    EXPECT_TRUE(form->StopBtn->isVisible());
    ASSERT_TRUE(instrument->waitForCommands(4));
    horloge->Advance(LimiteMesureMs);
    EXPECT_TRUE(temoin.Messages.isEmpty());
    ASSERT_NO_FATAL_FAILURE(LectureMuette(2));
    EXPECT_EQ(form->EtatAcq, eaEnCours);
    ASSERT_NO_FATAL_FAILURE(LectureMuette(4));
    Horloge(6);
    form->TimerTimer();
    RunEventsFor(50);
    EXPECT_EQ(instrument->commandNames().count("measure"), 3);
    EXPECT_EQ(form->EtatAcq, eaAttente);
    EXPECT_EQ(form->Graphe->nbrePoints, 0);
    EXPECT_EQ(Etapes(), QStringList{"StartBtn"});
    EXPECT_FALSE(form->SaveBtn->isVisible());
    EXPECT_EQ(
        temoin.Messages,
        QStringList{"Le spectro ne répond plus : pas de fin de mesure en 2 s, 3 fois de suite."});
}

} // namespace
