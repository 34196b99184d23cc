// Number texts under a comma and under a point as the regional decimal separator.
#include "util/Talutil.h"

#include <QLocale>
#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>

namespace {

// NaN equals nothing, itself included, so the tables below check it through the text it gives.
constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

struct Regional {
    const char* nom;
    QLocale locale;
    QChar separateur;
};

const Regional Regionaux[] = {
    {"virgule", QLocale(QLocale::French, QLocale::France), QLatin1Char(',')},
    {"point", QLocale(QLocale::English, QLocale::UnitedStates), QLatin1Char('.')},
};

// Each TEST_P below runs once per entry of Regionaux. SetUp changes the default QLocale of the
// whole process, so TearDown has to put French back for the tests that follow without this
// fixture.
class SousRegional : public ::testing::TestWithParam<Regional> {
protected:
    void SetUp() override { QLocale::setDefault(GetParam().locale); }
    void TearDown() override { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    // The expected text with "." standing for the regional separator.
    QString Regionalise(const char* texte) const {
        return QString::fromLatin1(texte).replace(QLatin1Char('.'), GetParam().separateur);
    }
};

// Names the parameter in test listings instead of dumping its bytes.
void PrintTo(const Regional& r, std::ostream* os) {
    *os << r.nom;
}

std::string NomRegional(const ::testing::TestParamInfo<Regional>& info) {
    return info.param.nom;
}

struct CasTexte {
    double x;
    const char* texte;
};

// The expected texts do not go through Regionalise, because the point must stay under both
// locales. Seven significant digits are kept: 1234567.8 gives 1234568, while 10000000 needs eight
// and turns into 1E07. On the small side 0.0001 stays plain and 0.00001 takes an exponent, which
// has at least two digits.
TEST_P(SousRegional, RealToTextEcritToujoursUnPoint) {
    const CasTexte cas[] = {
        {1.5, "1.5"},
        {0.00012345, "0.00012345"},
        {0.000012345, "1.2345E-05"},
        {123456789, "1.234568E08"},
        {-123456789, "-1.234568E08"},
        {2.0 / 3.0, "0.6666667"},
        {0, "0"},
        {-0.5, "-0.5"},
        {1e-20, "1E-20"},
        {1e100, "1E100"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {9999999, "9999999"},
        {10000000, "1E07"},
        {1234567.8, "1234568"},
        {1234567, "1234567"},
        {100, "100"},
        {2.5, "2.5"},
        {Nan, "NAN"},
        {Inf, "INF"},
        {-Inf, "-INF"},
    };
    for (const CasTexte& c : cas)
        EXPECT_EQ(RealToText(c.x), QString::fromLatin1(c.texte)) << c.x;
}

// Three significant digits are kept and the exponent is not padded. The form is chosen after
// rounding: 999 fits, but 999.6 rounds to 1000, which needs four digits and so becomes 1E3.
TEST_P(SousRegional, RealToText3GardeLeSeparateurRegional) {
    const CasTexte cas[] = {
        {2.5, "2.5"},
        {1234, "1.23E3"},
        {-1234, "-1.23E3"},
        {1e12, "1E12"},
        {1e10, "1E10"},
        {999, "999"},
        {999.6, "1E3"},
        {0.001234, "0.00123"},
        {0.0001234, "0.000123"},
        {0.00001234, "1.23E-5"},
        {1.5e-10, "1.5E-10"},
        {1e-11, "1E-11"},
        {0, "0"},
        {-0.5, "-0.5"},
        {Nan, "NAN"},
        {-Inf, "-INF"},
    };
    for (const CasTexte& c : cas)
        EXPECT_EQ(RealToText3(c.x), Regionalise(c.texte)) << c.x;
}

// The precision decides when the exponent appears: 1e5 has six digits before the separator, more
// than the 4 allowed. The third argument is the least number of exponent digits, so 3 pads 5 to
// 005 and 0 pads nothing.
TEST_P(SousRegional, FormatGeneralSuitPrecisionEtChiffresDExposant) {
    struct Cas {
        double x;
        int precision;
        int chiffres;
        const char* texte;
    };
    const Cas cas[] = {
        {3.0, 15, 0, "3"},     {2.5, 15, 0, "2.5"},  {1e20, 15, 0, "1E20"},
        {1e-5, 15, 0, "1E-5"}, {1e5, 4, 3, "1E005"}, {0.1, 15, 0, "0.1"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(FormatGeneral(c.x, c.precision, c.chiffres), Regionalise(c.texte)) << c.x;
}

// Both separators must be read under both locales, so the texts are passed as they stand. Blanks
// around the number and a missing digit before the separator are accepted too.
TEST_P(SousRegional, TextToRealAccepteLePointEtLaVirgule) {
    const CasTexte cas[] = {
        {2.5, "2.5"}, {2.5, "2,5"},    {-1000, "-1e3"}, {0.001, "1E-3"},    {2.5, " 2,5 "},
        {7, "7"},     {-0.25, "-,25"}, {0.5, ".5"},     {1234.5, "1234.5"},
    };
    for (const CasTexte& c : cas)
        EXPECT_DOUBLE_EQ(TextToReal(QString::fromLatin1(c.texte)), c.x) << c.texte;
}

// One separator at most is allowed, so grouped thousands fail whichever sign groups them. 1e400 is
// well formed but beyond the range of a double, and must throw rather than give infinity.
TEST_P(SousRegional, TextToRealRefuseCeQuiNEstPasUnNombre) {
    const char* const textes[] = {"",        " ",       "abc", "2.5.3", "2,5,3", "2.5,3",
                                  "1,000.5", "1.000,5", "nan", "inf",   "1e400", "12x"};
    for (const char* texte : textes)
        EXPECT_THROW(TextToReal(QString::fromLatin1(texte)), EConvertError) << texte;
}

INSTANTIATE_TEST_SUITE_P(Separateurs, SousRegional, ::testing::ValuesIn(Regionaux), NomRegional);

TEST(TextToReal, LeMessageDErreurCiteLeTexte) {
    try {
        TextToReal(QStringLiteral("douze"));
        // Reached only when TextToReal returns, since a throw jumps straight to the handler.
        FAIL() << "no conversion error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("'douze' n'est pas une valeur numérique correcte"));
    }
}

TEST(RealToText, IgnoreLaLangueDeLaBibliothequeC) {
    // Copied into a string because the next setlocale call may overwrite the text that the
    // returned pointer designates.
    const std::string avant = std::setlocale(LC_NUMERIC, nullptr);
    const bool francais = std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") != nullptr;
    const QString texte = RealToText(1.5);
    const QString court = RealToText3(1234);
    // Restored before the ASSERT, which leaves the test at once when it fails and would otherwise
    // leave the C locale changed.
    std::setlocale(LC_NUMERIC, avant.c_str());
    ASSERT_TRUE(francais) << "fr_FR.UTF-8 locale missing";
    EXPECT_EQ(texte, "1.5");
    EXPECT_EQ(court, "1,23E3");
}

TEST(TextToReal, RefuseLeSeparateurDeMilliersFrancais) {
    // U+202F is the narrow no-break space that French uses between groups of thousands.
    EXPECT_THROW(TextToReal(QStringLiteral("1\u202F000")), EConvertError);
}

} // namespace
