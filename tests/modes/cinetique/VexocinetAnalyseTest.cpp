// The rate analysis of a kinetics run, order by order, without a window.
#include "modes/cinetique/VexocinetAnalyse.h"

#include "modes/cinetique/VexocinetPanneau.h"
#include "modes/commun/Copie.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The results table as "Copier les résultats" writes it.
QString TexteResultats(const TAnalyseCinetique& analyse) {
    return TexteTableau(TableauCopie(analyse));
}

// Feeds series of known law to AnalyseCinetique and compares the fitted constants with those the
// series were built from. The call takes times, absorbances, the two bounds of the interval and
// the absorbance at infinite time, and its result holds one fit per order plus the index of the
// best. TableauResultats and MotEcartes then turn that same result into text, so the later tests
// check the wording for dropped points and impossible fits.
struct Serie {
    std::vector<double> t, a;
};

// The virtual instrument's fading sample, A = 0.05 + 1.2 exp(-t/τ), with τ = 100 s (k = 0.01 per
// second), read every 2 s for 128 s.
Serie DeclinInstrument() {
    Serie s;
    // Both ends are included, which makes 128 / 2 + 1 = 65 points, the count expected of the full
    // fit.
    for (int t = 0; t <= 128; t += 2) {
        s.t.push_back(t);
        // The divisor must be floating point: t is an int, and t / 100 would stay 0 up to 98 s.
        s.a.push_back(0.05 + 1.2 * std::exp(-t / 100.0));
    }
    return s;
}

// A second-order decay, 1/A = 1/1.5 + 0.02 t, with a small alternating error of 0.002.
Serie DeclinOrdre2() {
    Serie s;
    for (int i = 0; i <= 40; ++i) {
        const double t = 5.0 * i;
        s.t.push_back(t);
        s.a.push_back(1 / (1 / 1.5 + 0.02 * t) + (i % 2 ? 0.002 : -0.002));
    }
    return s;
}

} // namespace

// Readings at the instrument's four decimals exactly on A = 1,2 - 0,004 t: order 0 fits them with
// no figure made of rounding, its errors 0 and its R² 1, as the table shows them.
TEST(VexocinetAnalyse, DesLecturesExactementAligneesDonnentDesErreursNulles) {
    Serie s;
    for (int i = 0; i <= 20; ++i) {
        s.t.push_back(2 * i);
        s.a.push_back((12000 - 80 * i) / 10000.0);
    }
    const TAnalyseCinetique analyse = AnalyseCinetique(s.t, s.a, 0, 40, 0);
    const TAjustementCinetique& f = analyse.ordres[Ordre0];
    ASSERT_TRUE(f.valide());
    EXPECT_EQ(analyse.meilleur, Ordre0);
    EXPECT_NEAR(f.k, 0.004, 1e-15);
    EXPECT_EQ(f.eK, 0);
    EXPECT_EQ(f.droite.sYX, 0);
    EXPECT_EQ(f.droite.r2, 1);
    EXPECT_EQ(f.ecartTypeA, 0);
    EXPECT_GT(analyse.ordres[Ordre1].ecartTypeA, 1e-4);
    const QStringList ligne = TexteResultats(analyse).split("\r\n")[1].split('\t');
    ASSERT_EQ(ligne.size(), 7);
    EXPECT_EQ(ligne[0], "ordre 0 (meilleur)");
    EXPECT_EQ(ligne[2], "0");
    EXPECT_EQ(ligne[3], "1");
    EXPECT_EQ(ligne[6], "0");
}

TEST(VexocinetAnalyse, LeDeclinDuSpectroVirtuelRedonneSonK) {
    const Serie s = DeclinInstrument();
    // With the floor 0.05 taken off, ln(A - 0.05) is exactly linear in t, so the tolerances need
    // only cover rounding. Passing 0 would bend the line and shift k.
    const TAnalyseCinetique analyse = AnalyseCinetique(s.t, s.a, 0, 128, 0.05);
    const TAjustementCinetique& f = analyse.ordres[Ordre1];
    ASSERT_TRUE(f.valide());
    EXPECT_NEAR(f.k, 0.01, 1e-12);
    EXPECT_NEAR(f.demiVie, std::log(2.0) / 0.01, 1e-8);
    EXPECT_NEAR(f.droite.r2, 1, 1e-12);
    EXPECT_EQ(f.droite.n, 65);
    EXPECT_LT(f.ecartTypeA, 1e-12);
    EXPECT_EQ(analyse.meilleur, Ordre1);
}

// Brown, LeMay et al., "Chemistry: The Central Science", the decomposition of NO2 at 300 °C:
// [NO2] 0.01000, 0.00787, 0.00649, 0.00481, 0.00380 mol/L at 0, 50, 100, 200, 300 s; 1/[NO2]
// against t is the straight line, k = 0.543 L/(mol·s).
TEST(VexocinetAnalyse, LeNO2DeBrownEtLeMayEstDOrdre2AvecLeurK) {
    const std::vector<double> t{0, 50, 100, 200, 300};
    const std::vector<double> c{0.01000, 0.00787, 0.00649, 0.00481, 0.00380};
    const TAnalyseCinetique analyse = AnalyseCinetique(t, c, 0, 300, 0);
    EXPECT_EQ(analyse.meilleur, Ordre2);
    // The tolerance is half a unit of the last digit of 0.543.
    EXPECT_NEAR(analyse.ordres[Ordre2].k, 0.543, 0.0005);
    EXPECT_GT(analyse.ordres[Ordre2].droite.r2, 0.9999);
    EXPECT_LT(analyse.ordres[Ordre1].droite.r2, analyse.ordres[Ordre2].droite.r2);
}

TEST(VexocinetAnalyse, UnDeclinDOrdre2ChoisitLOrdre2) {
    const Serie s = DeclinOrdre2();
    const TAnalyseCinetique analyse = AnalyseCinetique(s.t, s.a, 0, 200, 0);
    EXPECT_EQ(analyse.meilleur, Ordre2);
    const TAjustementCinetique& f = analyse.ordres[Ordre2];
    // The allowed gap follows the fit's own standard error, since the alternating error moves the
    // slope slightly.
    EXPECT_NEAR(f.k, 0.02, 2 * f.eK + 1e-6);
    // For order 2 the half-life depends on the starting absorbance: 1 / (0.02 * 1.5) = 33.3 s.
    EXPECT_NEAR(f.demiVie, 1 / (0.02 * 1.5), 1);
    EXPECT_NEAR(AbsorbanceAjustee(f, 0, 0), 1.5, 0.01);
}

TEST(VexocinetAnalyse, SeulsLesPointsEntreLesDeuxTempsComptent) {
    Serie s = DeclinInstrument();
    // Points outside 20..100 s that would spoil every fit.
    s.a.front() = 9;
    // A negative reading would be dropped from order 1 anyway, so it is the 9 at 0 s that shows
    // the bounds at work there.
    s.a.back() = -3;
    const TAnalyseCinetique analyse = AnalyseCinetique(s.t, s.a, 20, 100, 0.05);
    // From 20 to 100 s in steps of 2 there are 41 points, so both bounds belong to the interval.
    EXPECT_EQ(analyse.ordres[Ordre1].droite.n, 41);
    EXPECT_NEAR(analyse.ordres[Ordre1].k, 0.01, 1e-12);
}

TEST(VexocinetAnalyse, LesPointsNonPositifsSontEcartesEtDits) {
    const std::vector<double> t{0, 10, 20, 30, 40, 50};
    // The first four values halve every 10 s, hence k = ln 2 / 10 for order 1. The last two are
    // not positive: orders 1 and 2 leave them out, while order 0 keeps all six.
    const std::vector<double> a{0.8, 0.4, 0.2, 0.1, 0.0, -0.01};
    const TAnalyseCinetique analyse = AnalyseCinetique(t, a, 0, 50, 0);
    EXPECT_EQ(analyse.ordres[Ordre0].ecartes, 0);
    EXPECT_EQ(analyse.ordres[Ordre0].droite.n, 6);
    EXPECT_EQ(analyse.ordres[Ordre1].ecartes, 2);
    EXPECT_EQ(analyse.ordres[Ordre1].droite.n, 4);
    EXPECT_NEAR(analyse.ordres[Ordre1].k, std::log(2.0) / 10, 1e-12);
    EXPECT_EQ(analyse.ordres[Ordre2].ecartes, 2);
    // Order 0 dropped nothing and gets no line.
    EXPECT_EQ(MotEcartes(analyse), QStringLiteral("ordre 1 : 2 point(s) non positif(s) écarté(s)\n"
                                                  "ordre 2 : 2 point(s) non positif(s) écarté(s)"));
}

TEST(VexocinetAnalyse, LeTableauDonneUnMotPourChaqueAjustementImpossible) {
    struct Cas {
        const char* nom;
        std::vector<double> t, a;
        const char* mot;
    };
    const Cas cas[] = {
        {"deux points", {0, 2}, {1, 0.9}, "trop peu de points"},
        {"temps égaux", {4, 4, 4}, {1, 0.9, 0.8}, "temps tous égaux"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const TAnalyseCinetique analyse = AnalyseCinetique(c.t, c.a, 0, 10, 0);
        EXPECT_EQ(analyse.meilleur, -1);
        const QString mot = QString::fromUtf8(c.mot);
        EXPECT_EQ(TexteResultats(analyse),
                  QStringLiteral("Ordre\tk\tErreur type k\tR²\tDemi-vie (s)\tPoints\ts(A)\r\n") +
                      "ordre 0\t" + mot + "\r\nordre 1\t" + mot + "\r\nordre 2\t" + mot + "\r\n");
        EXPECT_FALSE(TexteResultats(analyse).contains(QStringLiteral("nan"), Qt::CaseInsensitive));
    }
}

TEST(VexocinetAnalyse, LeTableauMarqueLeMeilleurOrdreEtDitSansObjet) {
    // A rising straight line: order 0 fits exactly with a negative k and has no half-life.
    const std::vector<double> t{0, 1, 2, 3};
    const std::vector<double> a{1, 2, 3, 4};
    const QStringList lignes =
        TexteResultats(AnalyseCinetique(t, a, 0, 3, 0)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lignes.size(), 5);
    EXPECT_EQ(lignes[1], QStringLiteral("ordre 0 (meilleur)\t-1\t0\t1\tsans objet\t4\t0"));
    EXPECT_TRUE(lignes[2].startsWith(QStringLiteral("ordre 1\t-")));
    EXPECT_EQ(lignes[4], QString());
}
