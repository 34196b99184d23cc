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

// Silent from the fifth measurement on: four points, then readings that never end.
class Muet : public CinetiqueInstrumentTest {
protected:
    QStringList OptionsInstrument() const override {
        return CinetiqueInstrumentTest::OptionsInstrument()
               << QStringList{"--fault", "silence", "--fault-on", "measure", "--fault-after", "4"};
    }

    // The short plan on the window's own timer, 20 ms making one second of the plan.
    void DemarreSurSonTimer() {
        temoin.Objet->MsParSeconde = MsParSecondeRapide;
        PlanCourt(form);
        JusquAttente();
        horloge = std::make_unique<HorlogeDuTimer>(
            form->Timer, temoin.Maintenant, qint64(form->Plan.DeltatMesure) * MsParSecondeRapide);
        form->StartBtn->click();
    }

    static constexpr qint32 MsParSecondeRapide = 20;
    std::unique_ptr<HorlogeDuTimer> horloge;
};

TEST_F(Muet, ThreeSilentReadingsEndTheRunWithTheMessageAndKeepEveryPoint) {
    DemarreSurSonTimer();
    // A marker asked for while the instrument is silent: the window answers in between.
    temoin.Textes << "pendant le silence";
    QTimer repere;
    QObject::connect(&repere, &QTimer::timeout, form, [&] {
        if (instrument->commandNames().count("measure") == 5 && !form->Graphe->ListeRepere.size()) {
            form->RepereBtn->click();
            repere.stop();
        }
    });
    repere.start(20);
    ASSERT_TRUE(Attend([this] { return form->EtatAcq != eaEnCours; }, 20000));
    EXPECT_EQ(form->EtatAcq, eaTerminee);
    EXPECT_EQ(form->Graphe->nbrePoints, 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(form->Graphe->valeurX[i], 2 * i) << i;
    ASSERT_EQ(form->Graphe->ListeRepere.size(), 1);
    EXPECT_EQ(form->Graphe->ListeRepere[0].Text, "pendant le silence");
    // Each failed reading waited once: no retry before the next tick, nothing asked after the
    // third.
    EXPECT_EQ(ApresMesures(instrument->commandNames(), 4),
              (QStringList{"read", "measure", "measure", "measure"}));
    EXPECT_EQ(temoin.Messages, QStringList{"Le spectro ne répond plus : pas de fin de mesure en 2 "
                                           "s, 3 fois de suite."});
    EXPECT_TRUE(form->SaveBtn->isVisible());
    EXPECT_FALSE(form->StopBtn->isVisible());
}

TEST_F(Muet, StopDuringASilentReadingGivesItUpAtOnce) {
    DemarreSurSonTimer();
    bool arrete = false, pendantLaLecture = false;
    QTimer stop;
    QObject::connect(&stop, &QTimer::timeout, form, [&] {
        if (instrument->commandNames().count("measure") == 5 && FormMain->CommandeEnCours()) {
            form->StopBtn->click();
            arrete = true;
            // The run has stopped while the reading still waits; it gives up next.
            pendantLaLecture = form->EtatAcq != eaEnCours && FormMain->CommandeEnCours();
            stop.stop();
        }
    });
    stop.start(20);
    ASSERT_TRUE(Attend([&] { return arrete && !FormMain->CommandeEnCours(); }, 10000));
    EXPECT_TRUE(pendantLaLecture);
    // The user's own Stop keeps its rule: 4 points of a 15-point plan are discarded.
    EXPECT_EQ(form->EtatAcq, eaAttente);
    EXPECT_EQ(FormMain->Echec, TEchecCommande::Abandonnee);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ApresMesures(instrument->commandNames(), 5).isEmpty());
    EXPECT_TRUE(temoin.Messages.isEmpty());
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
    QStringList OptionsInstrument() const override {
        return CinetiqueInstrumentTest::OptionsInstrument()
               << QStringList{"--fault", "silence", "--fault-on", "zero", "--fault-count", "1"};
    }
};

TEST_F(BlancMuet, AFailedBlankIsReportedKeepsThePreviousZeroAndAsksForItAgain) {
    form->LambdaBtnClick();
    ASSERT_TRUE(Attend([this] { return form->EtatAcq == eaReglageZero; }));
    FormMain->zeroAbs = 0.05;
    form->ZeroBtn->click();
    EXPECT_EQ(temoin.Messages, QStringList{"Le blanc n'a pas pu être fait : pas de fin de mesure "
                                           "en 5 s. Le zéro précédent est gardé ; refaire le "
                                           "blanc."});
    EXPECT_EQ(FormMain->zeroAbs, 0.05);
    EXPECT_EQ(form->EtatAcq, eaReglageZero);
    EXPECT_TRUE(form->ZeroBtn->isVisible());
    EXPECT_FALSE(form->StartBtn->isVisible());

    form->ZeroBtn->click();
    EXPECT_EQ(form->EtatAcq, eaAttente);
    EXPECT_NE(FormMain->zeroAbs, 0.05);
    EXPECT_EQ(temoin.Messages.size(), 1);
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
    EXPECT_EQ(temoin.Messages, QStringList{"Le blanc n'a pas pu être fait : réponse incomplète ou "
                                           "trop longue. Le zéro précédent est gardé ; refaire le "
                                           "blanc."});
    EXPECT_EQ(FormMain->zeroAbs, zero);
    EXPECT_EQ(form->EtatAcq, eaReglageZero);
    EXPECT_TRUE(form->ZeroBtn->isVisible());
}

// "Blanc" clicked during a run while the run's clock stands at second `de`; it reads `a` once the
// blank has held the line.
void BlancPendantLeRun(TCinetiqueForm* form, Temoin& temoin, qint64 de, qint64 a,
                       qint64 msParSeconde) {
    temoin.Maintenant = de * msParSeconde;
    const auto horloge = temoin.Objet->HorlogeMs;
    temoin.Objet->HorlogeMs = [&, premier = true]() mutable {
        const qint64 t = temoin.Maintenant;
        if (premier)
            temoin.Maintenant = a * msParSeconde;
        premier = false;
        return t;
    };
    form->ZeroBtnBis->click();
    temoin.Objet->HorlogeMs = horloge;
}

// The blank after the zero and three points of a run comes one byte short.
class BlancTronqueEnCours : public CinetiqueInstrumentTest {
protected:
    QStringList OptionsInstrument() const override {
        return CinetiqueInstrumentTest::OptionsInstrument()
               << QStringList{"--fault", "missing-byte",  "--fault-on", "read", "--fault-after",
                              "4",       "--fault-count", "1"};
    }
};

// From second 6 to second 11 of a run at 2 s the blank held the line: the ticks of 8 and 10 s were
// skipped, and the message says so; the run goes on with its points.
TEST_F(BlancTronqueEnCours, AFailedBlankDuringARunSaysHowManyReadingsItCost) {
    JusquAttente();
    Demarre(3);
    BlancPendantLeRun(form, temoin, 6, 11, MsParSecondeManuelle);
    EXPECT_EQ(temoin.Messages, QStringList{"Le blanc n'a pas pu être fait : réponse incomplète ou "
                                           "trop longue. Le zéro précédent est gardé ; refaire le "
                                           "blanc. Pendant ce blanc, 2 mesures prévues n'ont pas "
                                           "été faites."});
    EXPECT_EQ(form->EtatAcq, eaEnCours);
    EXPECT_EQ(form->Graphe->nbrePoints, 3);
}

// A blank that works but holds the line past a tick of the run: the window's line says so.
class BlancLentPendantLeRun : public CinetiqueInstrumentTest {};

TEST_F(BlancLentPendantLeRun, ABlankThatHeldTheLinePastATickSaysSoOnTheWindowsLine) {
    JusquAttente();
    Demarre(3);
    BlancPendantLeRun(form, temoin, 5, 7, MsParSecondeManuelle);
    EXPECT_TRUE(temoin.Messages.isEmpty());
    EXPECT_EQ(form->LigneEtat->text(), "Pendant ce blanc, 1 mesure prévue n'a pas été faite.");
    EXPECT_EQ(form->EtatAcq, eaEnCours);
}

} // namespace
