// The statistics beside a Beer-Lambert calibration, against the virtual instrument's series.
#include "VexobeerFixture.h"
#include "modes/beer/VexobeerPanneau.h"

#include <QLabel>
#include <vector>

namespace {

// Five standards of which the lowest, far below the others, reads high (a smudged cell), then an
// unknown reading 0.30.
class BeerAberrant : public BeerInstrumentTest {
protected:
    QStringList OptionsInstrument() const override {
        return BeerInstrumentTest::OptionsInstrument() << "--series-values"
                                                       << "0.171,0.479,0.601,0.719,0.842,0.30";
    }

    QString Texte() const { return form->PanneauStatistiques->StatistiquesLabel->text(); }
    // The panel is there and holds the statistics.
    bool Montre() const {
        return !form->PanneauStatistiques->isHidden() && form->PanneauStatistiques->Calculees();
    }
};

} // namespace

TEST_F(BeerAberrant, LeTestDeLOrdonneeEchoueEtChaqueInconnueASonIntervalle) {
    PasseEnClavier();
    form->BeerCalcCB->click();
    Prepare();
    TapeValeur("0.01");
    TapeValeur("0.04");
    EXPECT_FALSE(Montre()) << "two standards";
    EXPECT_EQ(Texte(), QStringLiteral("Trois étalons au moins."));
    TapeValeur("0.05");
    ASSERT_TRUE(Montre());
    EXPECT_TRUE(
        Texte().startsWith(QStringLiteral("Droite A = a + b·c (3 points), ± erreur type :\n")));
    TapeValeur("0.06");
    TapeValeur("0.07");
    const std::vector<double> c{0.01, 0.04, 0.05, 0.06, 0.07};
    const std::vector<double> a{0.171, 0.479, 0.601, 0.719, 0.842};
    const TStatistiquesBeer attendu = StatistiquesBeer(c, a);
    EXPECT_FALSE(attendu.ordonneeNulle);
    EXPECT_EQ(Texte(), TexteStatistiques(attendu, {}));
    EXPECT_TRUE(Texte().contains(QStringLiteral(
        "l'ordonnée à l'origine est significativement différente de 0 (95 %) : la droite ne passe "
        "pas par l'origine")));
    EXPECT_TRUE(Texte().contains(QStringLiteral("LD = 3 s(y/x)/b = ")));

    // The line through the origin and the value it determines stay as they were.
    const double penteOrigine = (0.171 + 0.479 + 0.601 + 0.719 + 0.842) / 0.23;
    EXPECT_NEAR(form->pente, penteOrigine, 1e-9);
    Enregistre();
    ASSERT_EQ(form->NbreCalc, 1);
    EXPECT_NEAR(form->ConcCalc[0], 0.30 / penteOrigine, 1e-9);
    const std::vector<double> inconnue{0.30};
    EXPECT_EQ(Texte(), TexteStatistiques(attendu, inconnue));
    const TConcentrationLue lue = ConcentrationLue(attendu, 0.30);
    EXPECT_TRUE(Texte().endsWith(QStringLiteral("A = 0,3 : c = %1 ± %2 (95 %)")
                                     .arg(RealToText3(lue.c), RealToText3(lue.demiLargeur))));

    // Undo takes the determination, then a standard; RàZ hides the statistics.
    form->UndoBtn->click();
    EXPECT_EQ(Texte(), TexteStatistiques(attendu, {}));
    form->UndoBtn->click();
    EXPECT_TRUE(
        Texte().startsWith(QStringLiteral("Droite A = a + b·c (4 points), ± erreur type :\n")));
    form->ResetBtn->click();
    EXPECT_FALSE(Montre());
    EXPECT_EQ(Texte(), QStringLiteral("Trois étalons au moins."));
}

TEST_F(BeerAberrant, SansLeCalculOuEnModeNumeroteRienNEstMontre) {
    PasseEnClavier();
    Prepare();
    for (const char* v : {"0.01", "0.04", "0.05"})
        TapeValeur(v);
    EXPECT_FALSE(Montre());
    form->BeerCalcCB->click();
    EXPECT_TRUE(Montre());
    form->BeerCalcCB->click();
    EXPECT_FALSE(Montre());
}

namespace {

// Standards typed 0,01 / 0,02 / 0,03 that read 0,1 / 0,2 / 0,3: exactly on A = 10 c.
class BeerAligne : public BeerAberrant {
protected:
    QStringList OptionsInstrument() const override {
        return BeerInstrumentTest::OptionsInstrument() << "--series-values"
                                                       << "0.1,0.2,0.3";
    }
};

} // namespace

TEST_F(BeerAligne, DesEtalonsExactementAlignesLeDisentSansChiffreDArrondi) {
    PasseEnClavier();
    form->BeerCalcCB->click();
    Prepare();
    for (const char* etalon : {"0,01", "0,02", "0,03"})
        TapeValeur(etalon);
    ASSERT_TRUE(Montre());
    EXPECT_EQ(Texte(), QStringLiteral("Droite A = a + b·c (3 points), ± erreur type :\n"
                                      "b = 10 ± 0\n"
                                      "a = 0 ± 0\n"
                                      "points exactement alignés par l'origine\n"
                                      "s(y/x) = 0\n"
                                      "R² = 1,00000\n"
                                      "LD = 3 s(y/x)/b = 0\n"
                                      "LQ = 10 s(y/x)/b = 0"));
}
