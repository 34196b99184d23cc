// Parametrised spectra against an instrument that hangs up or goes silent during a scan: the scan
// ends as finished with every point it measured, whatever their number, and says why.
#include "VexomanuFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>

namespace {

const QString Coupee = QStringLiteral("Le spectro ne répond plus : la liaison série est coupée.");

// The instrument hangs up on the measurement after the first `apres`.
template <int apres> class ManuelCoupe : public ManuelInstrumentTest {
protected:
    QStringList OptionsInstrument() const override {
        return ManuelInstrumentTest::OptionsInstrument()
               << QStringList{"--fault", "hangup",        "--fault-on",
                              "measure", "--fault-after", QString::number(apres)};
    }
};

// 500, 510, 520 and 530 measured, the line cut at 540.
using BalayageCoupe = ManuelCoupe<4>;

TEST_F(BalayageCoupe, ABlankCutByTheLineIsKeptUpToItsLastPoint) {
    Gamme(500, 600, 10);
    form->BlancBtn->click();
    ASSERT_TRUE(WaitFor([this] { return form->Etat == esAttente; }));
    EXPECT_TRUE(form->BlancFait);
    // The sample scans end at the blank's last point; the range keeps its smallest width.
    EXPECT_EQ(form->graphe->MaxRef, 530);
    EXPECT_TRUE(form->SpectreBtn->isEnabled());
    for (int lambda = 500; lambda <= 530; lambda += 10)
        EXPECT_FALSE(std::isnan(form->graphe->AbsRef[lambda])) << lambda;
    EXPECT_EQ(Boites, QStringList{Coupee});
    EXPECT_FALSE(form->StopBtn->isVisible());
}

// The blank's 11 points, then 500..540 of the sample, the line cut at 550.
using EchantillonCoupe = ManuelCoupe<16>;

TEST_F(EchantillonCoupe, ASampleScanCutByTheLineKeepsItsCurveWhateverItsLength) {
    Gamme(500, 600, 10);
    Balaie(form->BlancBtn);
    form->SpectreBtn->click();
    ASSERT_TRUE(WaitFor([this] { return form->Etat == esAttente; }));
    EXPECT_EQ(form->graphe->NbreCourbe, 1);
    for (int lambda = 500; lambda <= 540; lambda += 10)
        EXPECT_FALSE(std::isnan(form->graphe->valeurY[1][lambda])) << lambda;
    EXPECT_EQ(Boites, QStringList{Coupee});
    EXPECT_TRUE(form->SaveBtn->isEnabled());
}

// The engine on the test's clock, and an instrument that leaves some measurements unanswered.
class ManuelSilencieux : public ManuelInstrumentTest {
protected:
    void SetUp() override {
        ManuelInstrumentTest::SetUp();
        horloge = HorlogeManuelle();
    }

    // The instrument leaves its measurement numbered `mesure` (from 1) unanswered.
    virtual bool Muette(int mesure) const = 0;

    // Waits for the scan's end; for each measurement left unanswered the engine's clock passes
    // its time limit (the line silent since it was sent, nothing more is waited for).
    void JusquALaFin() {
        for (int mesure = 1; form->Etat != esAttente; ++mesure) {
            ASSERT_TRUE(WaitFor([&] {
                return form->Etat == esAttente ||
                       instrument->commandNames().count("measure") >= mesure;
            }));
            if (form->Etat != esAttente && Muette(mesure))
                horloge->Advance(horloge->NextAlarmIn());
        }
    }

    std::shared_ptr<ManualClock> horloge;
};

// Silent on the measurements after the first four: each point's measurement gets `muettes` tries
// that never end (0: every one after the fourth).
template <int muettes> class ManuelMuet : public ManuelSilencieux {
protected:
    static constexpr int Avant = 4;

    QStringList OptionsInstrument() const override {
        return ManuelInstrumentTest::OptionsInstrument()
               << QStringList{"--fault",       "silence",
                              "--fault-on",    "measure",
                              "--fault-after", QString::number(Avant),
                              "--fault-count", QString::number(muettes)};
    }

    bool Muette(int mesure) const override {
        return mesure > Avant && (muettes == 0 || mesure <= Avant + muettes);
    }

    // The moves the scan sent, by wavelength.
    QList<int> Lambdas() const { return Deplacements(); }
};

using BalayageMuet = ManuelMuet<0>;

TEST_F(BalayageMuet, ThreeSilentTriesOfAPointEndTheBlankWithWhatItMeasured) {
    Gamme(500, 600, 10);
    form->BlancBtn->click();
    ASSERT_NO_FATAL_FAILURE(JusquALaFin());
    EXPECT_EQ(Lambdas(), (QList<int>{500, 510, 520, 530, 540, 540, 540}));
    EXPECT_TRUE(form->BlancFait);
    EXPECT_EQ(form->graphe->MaxRef, 530);
    EXPECT_EQ(Boites, QStringList{"Le spectro ne répond plus : pas de fin de mesure en 2 s, 3 fois "
                                  "de suite."});
}

using BalayageHesitant = ManuelMuet<2>;

TEST_F(BalayageHesitant, APointThatFailsTwiceIsMeasuredAgainAndTheScanGoesOn) {
    Gamme(500, 600, 10);
    form->BlancBtn->click();
    ASSERT_NO_FATAL_FAILURE(JusquALaFin());
    EXPECT_EQ(Lambdas(),
              (QList<int>{500, 510, 520, 530, 540, 540, 540, 550, 560, 570, 580, 590, 600}));
    EXPECT_TRUE(form->BlancFait);
    EXPECT_EQ(form->graphe->MaxRef, 600);
    EXPECT_TRUE(Boites.isEmpty());
}

// The blank's 11 points and the sample's 500..530, then silent for good from 540 nm.
class EchantillonMuet : public ManuelSilencieux {
protected:
    static constexpr int Avant = 15;

    QStringList OptionsInstrument() const override {
        QStringList options = ManuelInstrumentTest::OptionsInstrument();
        options.last() = "11"; // solvent readings: the blank's
        return options << QStringList{"--fault", "silence",       "--fault-on",
                                      "measure", "--fault-after", QString::number(Avant)};
    }

    bool Muette(int mesure) const override { return mesure > Avant; }
};

TEST_F(EchantillonMuet, ASampleScanCutBySilenceHandsOverNanFromWhereItWentSilent) {
    Gamme(500, 600, 10);
    Balaie(form->BlancBtn);
    form->SpectreBtn->click();
    ASSERT_NO_FATAL_FAILURE(JusquALaFin());
    EXPECT_EQ(Boites, QStringList{"Le spectro ne répond plus : pas de fin de mesure en 2 s, 3 fois "
                                  "de suite."});
    ASSERT_EQ(form->graphe->NbreCourbe, 1);
    form->ClipM->trigger();
    const QStringList lignes = QGuiApplication::clipboard()->text().split("\r\n");
    for (int lambda = 500; lambda <= 600; lambda += 10) {
        const QString debut = QString::number(lambda) + '\t';
        const auto ligne = std::find_if(lignes.cbegin(), lignes.cend(),
                                        [&](const QString& l) { return l.startsWith(debut); });
        ASSERT_NE(ligne, lignes.cend()) << lambda;
        if (lambda < 540)
            EXPECT_EQ(*ligne, debut + RealToText(form->graphe->valeurY[1][lambda]));
        else
            EXPECT_EQ(*ligne, debut + "NAN");
        EXPECT_NE(*ligne, debut + "0") << lambda;
    }
}

} // namespace
