// Kinetics runs against an instrument that goes silent, cuts the line or botches a blank: the
// window keeps answering, keeps every point taken and says what happened.
#include "VexocinetFixture.h"
#include "modes/commun/Annonces.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

namespace {

const QString CoupeeMessage =
    QStringLiteral("Le spectro ne répond plus : la liaison série est coupée.");

// The commands received after the first `n` measurements.
QStringList ApresMesures(const QStringList& noms, int n) {
    int vus = 0;
    for (qsizetype i = 0; i < noms.size(); ++i)
        if (noms[i] == "measure" && ++vus == n)
            return noms.mid(i + 1);
    return {};
}

// Silent from the fifth measurement on: four points, then readings that never end. The
// exchanges run on the test's clock, so that each reading's 2 s pass at once.
class Muet : public CinetiqueInstrumentTest {
protected:
    static constexpr qint64 LimiteMesureMs = 2100; // past the "T" of a measurement's limit

    QStringList OptionsInstrument() const override {
        return CinetiqueInstrumentTest::OptionsInstrument()
               << QStringList{"--fault", "silence", "--fault-on", "measure", "--fault-after", "4"};
    }

    void SetUp() override {
        CinetiqueInstrumentTest::SetUp();
        HorlogeManuelle();
    }

    // The four points at 0, 2, 4 and 6 s of the short plan.
    void QuatrePoints() {
        ASSERT_NO_FATAL_FAILURE(PlanCourt(form));
        ASSERT_NO_FATAL_FAILURE(JusquAttente());
        ASSERT_NO_FATAL_FAILURE(Demarre(4));
        ASSERT_EQ(form->Graphe->nbrePoints, 4);
    }

    // The tick at `secondes`, whose measurement the instrument receives and never ends.
    void TickMuet(qint32 secondes) {
        const qsizetype mesures = instrument->commandNames().count("measure");
        Horloge(secondes);
        form->TimerTimer();
        ASSERT_TRUE(Attend([&] { return instrument->commandNames().count("measure") > mesures; }));
    }
};

TEST_F(Muet, ThreeSilentReadingsEndTheRunWithTheMessageAndKeepEveryPoint) {
    ASSERT_NO_FATAL_FAILURE(QuatrePoints());
    ASSERT_NO_FATAL_FAILURE(TickMuet(8));
    // A marker asked for while the instrument is silent: the window answers meanwhile.
    temoin.Textes << "pendant le silence";
    form->RepereBtn->click();
    // The tick of 10 s falls while the reading of 8 s still holds the line: it is not taken.
    Horloge(10);
    form->TimerTimer();
    horloge->Advance(LimiteMesureMs);
    EXPECT_EQ(form->EtatAcq, eaEnCours);
    EXPECT_TRUE(temoin.Messages.isEmpty());
    ASSERT_NO_FATAL_FAILURE(TickMuet(12));
    horloge->Advance(LimiteMesureMs);
    ASSERT_NO_FATAL_FAILURE(TickMuet(14));
    horloge->Advance(LimiteMesureMs);
    EXPECT_EQ(form->EtatAcq, eaTerminee);
    EXPECT_EQ(form->Graphe->nbrePoints, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(form->Graphe->valeurX[i], 2 * i) << i;
    ASSERT_EQ(form->Graphe->ListeRepere.size(), 1);
    EXPECT_EQ(form->Graphe->ListeRepere[0].Valeur, 8);
    EXPECT_EQ(form->Graphe->ListeRepere[0].Text, "pendant le silence");
    // Each failed reading was asked once: nothing asked after the third, even on a tick.
    Horloge(16);
    form->TimerTimer();
    RunEventsFor(50);
    EXPECT_EQ(ApresMesures(instrument->commandNames(), 4),
              (QStringList{"read", "measure", "measure", "measure"}));
    EXPECT_EQ(temoin.Messages, QStringList{"Le spectro ne répond plus : pas de fin de mesure en 2 "
                                           "s, 3 fois de suite."});
    EXPECT_TRUE(form->SaveBtn->isVisible());
    EXPECT_FALSE(form->StopBtn->isVisible());
}

TEST_F(Muet, AFailedReadingFreesTheLineAtOnceAndWaitsForTheNextRegularTick) {
    ASSERT_NO_FATAL_FAILURE(QuatrePoints());
    ASSERT_NO_FATAL_FAILURE(TickMuet(8));
    Horloge(9);
    horloge->Advance(LimiteMesureMs);
    // Failed at 9 s of the run: the next reading comes at 10 s, with the run's own rhythm.
    EXPECT_EQ(form->Timer->interval(), MsParSecondeManuelle);
    EXPECT_TRUE(form->Timer->isActive());
    EXPECT_FALSE(FormMain->Echanges->Occupe()) << "the line has been quiet for 2 s already";
}

TEST_F(Muet, StopDuringASilentReadingGivesItUpAtOnce) {
    ASSERT_NO_FATAL_FAILURE(QuatrePoints());
    ASSERT_NO_FATAL_FAILURE(TickMuet(8));
    EXPECT_TRUE(form->LectureS->isVisible());
    form->StopBtn->click();
    // The user's own Stop keeps its rule: 4 points of a 15-point plan are discarded.
    EXPECT_EQ(form->EtatAcq, eaAttente);
    EXPECT_FALSE(form->LectureS->isVisible());
    // The "T" it still owes is waited for a second at most, then the line is free again.
    EXPECT_TRUE(FormMain->Echanges->Occupe());
    horloge->Advance(TEchangeur::SilenceDrainMs);
    EXPECT_FALSE(FormMain->Echanges->Occupe());
    form->ZeroBtnBis->click();
    ASSERT_TRUE(LigneLibre());
    EXPECT_EQ(ApresMesures(instrument->commandNames(), 5), (QStringList{"zero", "read"}));
    EXPECT_TRUE(temoin.Messages.isEmpty());
    EXPECT_EQ(form->EtatAcq, eaAttente);
}

// The instrument hangs up on the fifth measurement.
class Raccroche : public CinetiqueInstrumentTest {
protected:
    QStringList OptionsInstrument() const override {
        return CinetiqueInstrumentTest::OptionsInstrument()
               << QStringList{"--fault", "hangup", "--fault-on", "measure", "--fault-after", "4"};
    }
};

TEST_F(Raccroche, ARunCutByTheLineKeepsItsFourPointsAndCanBeSaved) {
    PlanCourt(form);
    JusquAttente();
    Demarre(4);
    Tick(8);
    EXPECT_EQ(form->EtatAcq, eaTerminee);
    EXPECT_EQ(form->Graphe->nbrePoints, 4);
    EXPECT_EQ(temoin.Messages, QStringList{CoupeeMessage});
    EXPECT_TRUE(form->SaveBtn->isVisible());

    QTemporaryDir dossier;
    temoin.Fichier = dossier.filePath("coupee.kw3");
    form->KurvanaMClick(form->FileM);
    QFile fichier(temoin.Fichier);
    ASSERT_TRUE(fichier.open(QIODevice::ReadOnly));
    EXPECT_TRUE(fichier.readAll().contains("\r\n&4 VALEUR VAR\r\n0 "));
    EXPECT_TRUE(form->DejaSauve);
}

class Coupure : public CinetiqueInstrumentTest {};

// A line cut between two readings ends the run at once: the user's Stop never gets to discard
// it, and closing asks whether to save it.
TEST_F(Coupure, ALineCutBetweenReadingsEndsTheRunAndClosingAsksToSaveIt) {
    PlanCourt(form);
    JusquAttente();
    Demarre(3);
    instrument->stop();
    ASSERT_TRUE(Attend([this] { return form->EtatAcq != eaEnCours; }));
    EXPECT_EQ(form->EtatAcq, eaTerminee);
    EXPECT_EQ(form->Graphe->nbrePoints, 3);
    EXPECT_EQ(temoin.Messages, QStringList{CoupeeMessage});
    form->close();
    EXPECT_EQ(temoin.Questions, QStringList{"Sauvegarde"});
    EXPECT_EQ(form->Graphe->nbrePoints, 3);
}

// The first blank never ends; the second works.
class BlancMuet : public CinetiqueInstrumentTest {
protected:
    static constexpr qint64 LimiteZeroMs = 5100; // past the "T" of a blank's limit

    QStringList OptionsInstrument() const override {
        return CinetiqueInstrumentTest::OptionsInstrument()
               << QStringList{"--fault", "silence", "--fault-on", "zero", "--fault-count", "1"};
    }
};

TEST_F(BlancMuet, AFailedBlankIsReportedKeepsThePreviousZeroAndAsksForItAgain) {
    HorlogeManuelle();
    form->LambdaBtnClick();
    ASSERT_TRUE(Attend([this] { return form->EtatAcq == eaReglageZero; }));
    FormMain->zeroAbs = 0.05;
    form->ZeroBtn->click();
    ASSERT_TRUE(instrument->waitForCommands(2));
    EXPECT_TRUE(temoin.Messages.isEmpty());
    horloge->Advance(LimiteZeroMs);
    EXPECT_EQ(temoin.Messages, QStringList{"Le blanc n'a pas pu être fait : pas de fin de mesure "
                                           "en 5 s. Le zéro précédent est gardé ; refaire le "
                                           "blanc."});
    EXPECT_EQ(FormMain->zeroAbs, 0.05);
    EXPECT_EQ(form->EtatAcq, eaReglageZero);
    EXPECT_TRUE(form->ZeroBtn->isVisible());
    EXPECT_TRUE(form->ZeroBtn->isEnabled());
    EXPECT_FALSE(form->StartBtn->isVisible());

    form->ZeroBtn->click();
    ASSERT_TRUE(Attend([this] { return form->EtatAcq == eaAttente; }));
    EXPECT_NE(FormMain->zeroAbs, 0.05);
    EXPECT_EQ(temoin.Messages.size(), 1);
    EXPECT_EQ(instrument->commandNames(), (QStringList{"move", "zero", "zero", "read"}));
}

// The second blank's value comes one byte short.
class BlancTronque : public CinetiqueInstrumentTest {
protected:
    QStringList OptionsInstrument() const override {
        return CinetiqueInstrumentTest::OptionsInstrument()
               << QStringList{"--fault", "missing-byte",  "--fault-on", "read", "--fault-after",
                              "1",       "--fault-count", "1"};
    }
};

TEST_F(BlancTronque, ABrokenBlancBeforeARunKeepsTheZeroAndAsksForABlankAgain) {
    JusquAttente();
    const double zero = FormMain->zeroAbs;
    form->ZeroBtnBis->click();
    ASSERT_TRUE(Attend([this] { return !temoin.Messages.isEmpty(); }));
    EXPECT_EQ(temoin.Messages, QStringList{"Le blanc n'a pas pu être fait : réponse incomplète ou "
                                           "trop longue. Le zéro précédent est gardé ; refaire le "
                                           "blanc."});
    EXPECT_EQ(FormMain->zeroAbs, zero);
    EXPECT_EQ(form->EtatAcq, eaReglageZero);
    EXPECT_TRUE(form->ZeroBtn->isVisible());
}

// "Blanc" clicked during a run while the run's clock stands at second `de`; its outcome comes
// once the clock reads `a`, the ticks due meanwhile finding the line busy.
class BlancPendantLeRun : public CinetiqueInstrumentTest {
protected:
    void Blanc(qint32 de, qint32 a) {
        Horloge(de);
        form->ZeroBtnBis->click();
        for (qint32 t = de + 1; t <= a; ++t) {
            Horloge(t);
            if (t % form->Plan.DeltatMesure == 0)
                form->TimerTimer();
        }
    }

    // The commands since the last measurement of the run's points.
    QStringList ApresLesPoints() const {
        return ApresMesures(instrument->commandNames(), form->Graphe->nbrePoints);
    }
};

// The blank after the zero and three points of a run comes one byte short.
class BlancTronqueEnCours : public BlancPendantLeRun {
protected:
    QStringList OptionsInstrument() const override {
        return BlancPendantLeRun::OptionsInstrument()
               << QStringList{"--fault", "missing-byte",  "--fault-on", "read", "--fault-after",
                              "4",       "--fault-count", "1"};
    }
};

// From second 6 to second 11 of a run at 2 s the blank held the line: the ticks of 8 and 10 s were
// skipped, and the message says so; the run goes on with its points.
TEST_F(BlancTronqueEnCours, AFailedBlankDuringARunSaysHowManyReadingsItCost) {
    JusquAttente();
    Demarre(3);
    Blanc(6, 11);
    ASSERT_TRUE(Attend([this] { return !temoin.Messages.isEmpty(); }));
    EXPECT_EQ(ApresLesPoints(), (QStringList{"read", "zero", "read"}));
    EXPECT_EQ(temoin.Messages, QStringList{"Le blanc n'a pas pu être fait : réponse incomplète ou "
                                           "trop longue. Le zéro précédent est gardé ; refaire le "
                                           "blanc. Pendant ce blanc, 2 mesures prévues n'ont pas "
                                           "été faites."});
    EXPECT_EQ(form->EtatAcq, eaEnCours);
    EXPECT_EQ(form->Graphe->nbrePoints, 3);
}

// A blank that works but holds the line past a tick of the run: the window's line says so.
class BlancLentPendantLeRun : public BlancPendantLeRun {};

TEST_F(BlancLentPendantLeRun, ABlankThatHeldTheLinePastATickSaysSoOnTheWindowsLine) {
    JusquAttente();
    Demarre(3);
    Blanc(5, 7);
    ASSERT_TRUE(LigneLibre());
    EXPECT_EQ(ApresLesPoints(), (QStringList{"read", "zero", "read"}));
    EXPECT_TRUE(temoin.Messages.isEmpty());
    EXPECT_EQ(form->LigneEtat->text(), "Pendant ce blanc, 1 mesure prévue n'a pas été faite.");
    EXPECT_EQ(form->EtatAcq, eaEnCours);
}

} // namespace
