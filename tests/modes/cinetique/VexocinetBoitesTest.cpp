// Kinetics: a box the user opens during a reading (the marker's text, "Imprimer") leaves the run as
// it would have been without it: every tick due while the box is open is taken, and each reading
// is stored when it arrives, stamped with its own time and holding its own value.
#include "VexocinetFixture.h"
#include "modes/commun/Annonces.h"
#include "support/Accessibilite.h"

#include <QFrame>
#include <cmath>
#include <functional>

namespace {

// A sample whose k-th reading since the zero is known: the decay moves on by one interval of the
// plan per measurement. The instrument takes 40 ms to measure.
class BoiteOuverte : public CinetiqueInstrumentTest {
protected:
    static constexpr double Tau = 10;
    static constexpr double SecondesParMesure = 2;
    static constexpr qint32 BoiteSecondes = 7; // how long the box stays open, on the run's clock

    QStringList OptionsInstrument() const override {
        return {"--time-scale", "0.05",     "--baud", "0",  "--noise",         "0",
                "--sample",     "kinetics", "--tau",  "10", "--kinetics-step", "2"};
    }

    // What the instrument sends for its k-th measurement, as the window reads it (the solvent's
    // zero taken off).
    static double Envoyee(int k) { return 0.05 + 1.2 * std::exp(-k * SecondesParMesure / Tau); }

    // The run's clock moves on by `secondes`, a tenth of a second at a time, while the event loop
    // runs: each tick of the plan on the way is taken, as the window's timer would take it, and
    // its reply is handled as it comes.
    void LaisseCouler(qint32 secondes) {
        const qint64 dixieme = MsParSecondeManuelle / 10;
        const qint64 pas = qint64(form->Plan.DeltatMesure) * MsParSecondeManuelle;
        const qint64 fin = temoin.Maintenant + qint64(secondes) * MsParSecondeManuelle;
        while (temoin.Maintenant < fin) {
            temoin.Maintenant += dixieme;
            if (form->Timer->isActive() && temoin.Maintenant % pas == 0)
                form->TimerTimer();
            if (!LigneLibre()) {
                ADD_FAILURE() << "no reply at " << temoin.Maintenant / dixieme << " tenths";
                return;
            }
        }
    }

    // The short plan run to its end, the box opened by `ouvre` right after the tick of 6 s has
    // asked its reading: the box stays open 7 s, up to 13 s. How many points were stored when it
    // closed goes to pointsALaFermeture.
    void RunAvecBoite(const std::function<void()>& ouvre) {
        ASSERT_NO_FATAL_FAILURE(PlanCourt(form));
        ASSERT_NO_FATAL_FAILURE(JusquAttente());
        ASSERT_NO_FATAL_FAILURE(Demarre(3));
        Horloge(6);
        form->TimerTimer();
        ASSERT_TRUE(form->LectureS->isVisible()) << "the reading of 6 s is on the line";
        ouvre();
        for (int s = 0; s < 60 && form->EtatAcq == eaEnCours; ++s)
            LaisseCouler(1);
    }

    // Box open or not, 17 points, one per tick, each with the value sent for it.
    void RunIntact() {
        ASSERT_EQ(form->EtatAcq, eaTerminee);
        ASSERT_EQ(form->Graphe->nbrePoints, 17);
        for (int i = 0; i < 17; ++i) {
            EXPECT_EQ(form->Graphe->valeurX[i], 2 * i) << i;
            EXPECT_NEAR(form->Graphe->valeurY[1][i], Envoyee(i), 2e-4) << i;
        }
        EXPECT_EQ(instrument->commandNames().count("measure"), 17);
        EXPECT_EQ(NomAccessible(form->LigneEtat), "Acquisition terminée : 17 points");
        EXPECT_TRUE(temoin.Messages.isEmpty()) << temoin.Messages.join("\n").toStdString();
    }

    int pointsALaFermeture = -1;
};

TEST_F(BoiteOuverte, TheMarkersBoxHeldOpenDuringAReadingLeavesEveryTickAndItsValue) {
    temoin.Objet->DemandeTexte = [this](QWidget*, const QString&, const QString&) {
        LaisseCouler(BoiteSecondes);
        pointsALaFermeture = form->Graphe->nbrePoints;
        return QStringLiteral("ajout de réactif");
    };
    ASSERT_NO_FATAL_FAILURE(RunAvecBoite([this] { form->RepereBtn->click(); }));
    RunIntact();
    // Stored as they came: those of 6, 8, 10 and 12 s while the box was open.
    EXPECT_EQ(pointsALaFermeture, 7);
    ASSERT_EQ(form->Graphe->ListeRepere.size(), 1);
    EXPECT_EQ(form->Graphe->ListeRepere[0].Valeur, 6);
    EXPECT_EQ(form->Graphe->ListeRepere[0].Text, "ajout de réactif");
}

TEST_F(BoiteOuverte, ThePrintQuestionOpenDuringAReadingLeavesEveryTickAndItsValue) {
    const auto boite = temoin.Objet->Boite;
    temoin.Objet->Boite = [this, boite](QWidget* parent, QMessageBox::Icon icone,
                                        const QString& titre, const QString& texte,
                                        QMessageBox::StandardButtons boutons) {
        if (texte == "Impression ?") {
            LaisseCouler(BoiteSecondes);
            pointsALaFermeture = form->Graphe->nbrePoints;
        }
        return boite(parent, icone, titre, texte, boutons);
    };
    ASSERT_NO_FATAL_FAILURE(RunAvecBoite([this] { form->PrintBtn->click(); }));
    RunIntact();
    EXPECT_EQ(pointsALaFermeture, 7);
    EXPECT_EQ(temoin.Questions, QStringList{"Impression ?"});
}

} // namespace
