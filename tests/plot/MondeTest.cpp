/*
 * Checks one axis on its own: the choice of graduation step, the conversion of a world value to a
 * pixel, and the text of a graduation label. Each test sets the public fields of a Tmonde directly
 * and calls a single method, so neither a canvas nor a graph is needed. Bad input is expected to
 * raise: domain_error for a range that can't be graduated, Enombre for a value that has no pixel.
 */
#include "plot/Graphker.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

struct CasGraduation {
    double mini;
    double maxi;
    bool grandAxe;
    // The steps are 1, 2 or 5 times a power of ten. For 380 to 660 the long axis takes 50 (5.6
    // intervals) and the short one 100 (2.8).
    double deltaAxe;
    // The first multiple of the step that is not below mini: -17 with a step of 2 gives -16, and
    // 12 with a step of 1000 gives 1000.
    double pointDebut;
};

class Graduation : public ::testing::TestWithParam<CasGraduation> {};

TEST_P(Graduation, StepAndFirstGraduation) {
    const CasGraduation& cas = GetParam();
    Tmonde monde;
    monde.mini = cas.mini;
    monde.maxi = cas.maxi;
    monde.grandAxe = cas.grandAxe;
    monde.setDelta();
    EXPECT_NEAR(monde.deltaAxe, cas.deltaAxe, std::fabs(cas.deltaAxe) * 1e-12);
    // The tolerance is a fraction of the step and not of pointDebut, which is 0 in many cases and
    // would allow no error at all.
    EXPECT_NEAR(monde.pointDebut, cas.pointDebut, std::fabs(cas.deltaAxe) * 1e-9);
}

// The long axis aims at 4 to 9 intervals, the short one at 2 to 4.
INSTANTIATE_TEST_SUITE_P(
    Plages, Graduation,
    ::testing::Values(
        CasGraduation{380, 660, true, 50, 400}, CasGraduation{380, 660, false, 100, 400},
        CasGraduation{335, 900, true, 100, 400}, CasGraduation{335, 900, false, 200, 400},
        CasGraduation{0, 1, true, 0.2, 0}, CasGraduation{0, 1, false, 0.5, 0},
        CasGraduation{0, 2.1, true, 0.5, 0}, CasGraduation{0, 2.1, false, 0.5, 0},
        CasGraduation{0, 0.105, true, 0.02, 0}, CasGraduation{0, 0.105, false, 0.05, 0},
        CasGraduation{-0.2, 1.3, true, 0.2, -0.2}, CasGraduation{0, 1.99, true, 0.2, 0},
        CasGraduation{0, 1.99, false, 0.5, 0}, CasGraduation{0, 2.5, false, 1, 0},
        CasGraduation{0, 4.99, false, 1, 0}, CasGraduation{0, 3, true, 0.5, 0},
        CasGraduation{0, 3, false, 1, 0}, CasGraduation{0, 5, true, 1, 0},
        CasGraduation{0, 5, false, 2, 0}, CasGraduation{0, 9.99, true, 1, 0},
        CasGraduation{0, 9.99, false, 2, 0}, CasGraduation{0, 600, true, 100, 0},
        CasGraduation{12, 7212, true, 1000, 1000}, CasGraduation{-17, -3, true, 2, -16}));

// A width that is an exact power of ten, or a hair below one so that the logarithm rounds up to
// the next integer: the step is the one the neighbouring decade gives.
INSTANTIATE_TEST_SUITE_P(PuissancesDeDix, Graduation,
                         ::testing::Values(CasGraduation{0, 1000, true, 200, 0},
                                           CasGraduation{0, 1000, false, 500, 0},
                                           CasGraduation{0, 0.001, true, 0.0002, 0},
                                           CasGraduation{0, 0.001, false, 0.0005, 0},
                                           CasGraduation{0, 100000, true, 20000, 0},
                                           CasGraduation{0, 1e-5, false, 5e-6, 0},
                                           CasGraduation{0, 999.9999999999999, true, 100, 0},
                                           CasGraduation{0, 999.9999999999999, false, 200, 0}));

// NaN needs its own case: comparisons with it are false, so a check written as maxi <= mini would
// let it through. This plain test can share the suite name, as the parameterised ones run under
// the prefixes Plages and PuissancesDeDix.
TEST(Graduation, EmptyOrReversedRangeFails) {
    for (const auto& [mini, maxi] : {std::pair{1.0, 1.0}, std::pair{2.0, 1.0},
                                     std::pair{0.0, std::numeric_limits<double>::quiet_NaN()}}) {
        Tmonde monde;
        monde.mini = mini;
        monde.maxi = maxi;
        EXPECT_THROW(monde.setDelta(), std::domain_error) << mini << ".." << maxi;
    }
}

struct CasPixel {
    double r;
    qint32 pixel;
};

// The pixel is a * r + b, here 2 * r + 10. Halves go to the even neighbour: 1.25 gives 12.5 and
// then 12, 1.75 gives 13.5 and then 14, and -5.75 gives -1.5 and then -2. The value 1.3 gives
// 12.6, an ordinary rounding to 13.
TEST(Pixel, RoundsHalvesToEven) {
    Tmonde monde;
    monde.a = 2;
    monde.b = 10;
    for (const CasPixel& cas :
         {CasPixel{1.25, 12}, CasPixel{1.75, 14}, CasPixel{2.25, 14}, CasPixel{0.25, 10},
          CasPixel{-0.25, 10}, CasPixel{-5.75, -2}, CasPixel{1, 12}, CasPixel{1.3, 13}}) {
        // 777 is none of the expected pixels, so a call that wrote nothing would show.
        qint32 i = 777;
        monde.affecteEntier(cas.r, i);
        EXPECT_EQ(i, cas.pixel) << cas.r;
    }
}

TEST(Pixel, UnconvertibleValueRaisesAndLeavesThePixel) {
    Tmonde monde;
    monde.a = 2;
    monde.b = 10;
    // 1e12 is finite, but 2 * 1e12 + 10 is far beyond the 32-bit limit of 2147483647, so it must
    // raise just like NaN and infinity.
    for (const double r : {std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(), 1e12, -1e12}) {
        qint32 i = 777;
        EXPECT_THROW(monde.affecteEntier(r, i), Enombre) << r;
        // The output has to keep its old value, which means the conversion is checked before the
        // assignment.
        EXPECT_EQ(i, 777) << r;
    }
    qint32 i = 0;
    // The loop above has already required that NaN raises; this part reads the message, decoded as
    // UTF-8 for its accent.
    try {
        monde.affecteEntier(std::nan(""), i);
    } catch (const Enombre& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "Valeur non initialisée");
    }
}

TEST(Axe, NewAxis) {
    const Tmonde monde;
    EXPECT_EQ(monde.mini, 0);
    EXPECT_EQ(monde.maxi, 255);
    // With a = 1 and b = 0 a new axis maps a value to itself, rounded, until a layout sets the
    // scale.
    EXPECT_EQ(monde.a, 1);
    EXPECT_EQ(monde.b, 0);
    EXPECT_TRUE(monde.zeroInclus);
    EXPECT_FALSE(monde.avecAxe);
    EXPECT_FALSE(monde.grandAxe);
    EXPECT_TRUE(monde.nom.isEmpty() && monde.unite.isEmpty() && monde.signif.isEmpty());
    EXPECT_EQ(monde.PosCurseur, -1);
    EXPECT_EQ(monde.deltaAxe, 0);
    EXPECT_EQ(monde.pointDebut, 0);
}

struct CasEtiquette {
    double x;
    const char* texte;
};

// Labels keep three significant digits, and the exponent form starts once the rounded value needs
// more than three digits before the comma: 999.4 gives 999, while 999.6 rounds to 1000 and gives
// 1E3. The last value is 0.6 as stored in single precision; its stray digits must disappear. No
// locale is set here, so the default must already be French.
TEST(Etiquette, FrenchLocale) {
    const Tmonde monde;
    for (const CasEtiquette& cas :
         {CasEtiquette{400, "400"}, CasEtiquette{0.2, "0,2"}, CasEtiquette{-0.2, "-0,2"},
          CasEtiquette{1.5, "1,5"}, CasEtiquette{0, "0"}, CasEtiquette{1000, "1E3"},
          CasEtiquette{0.000001, "1E-6"}, CasEtiquette{0.0001, "0,0001"},
          CasEtiquette{0.05, "0,05"}, CasEtiquette{999.4, "999"}, CasEtiquette{999.6, "1E3"},
          CasEtiquette{12345, "1,23E4"}, CasEtiquette{0.6000000238418579, "0,6"}})
        EXPECT_EQ(monde.FormatAxe(cas.x), QString::fromUtf8(cas.texte)) << cas.x;
}

TEST(Etiquette, FollowsTheUsersLocale) {
    // A default-constructed QLocale is the current default, so it has to be taken before
    // setDefault replaces it.
    const QLocale francais;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const Tmonde monde;
    const QString texte = monde.FormatAxe(0.2);
    // Put back before the check, because the default is shared by the whole process and other
    // label tests expect a decimal comma.
    QLocale::setDefault(francais);
    EXPECT_EQ(texte, "0.2");
}

} // namespace
