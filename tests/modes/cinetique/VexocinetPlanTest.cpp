#include "modes/cinetique/VexocinetPlan.h"

#include "util/Talutil.h"

#include <gtest/gtest.h>

namespace {

enum class Geste { DtPlus, DtMoins, NPlus, NMoins, Tape, DtPlusEnCours };

// A plan before the gesture, the gesture, and the plan expected after it. The duration is listed
// apart because it need not equal interval times number: 2 s by 50 goes with 128 s after NMoins.
struct CasPlan {
    const char* nom;
    quint16 dt, n, duree;
    Geste geste;
    const char* texte; // typed into the number box (Tape)
    quint16 dtAttendu, nAttendu, dureeAttendue;
};

// Found by GoogleTest through the type's namespace; without it a failing row would be printed as
// raw bytes.
void PrintTo(const CasPlan& c, std::ostream* os) {
    *os << c.nom;
}

// Lowering the number keeps the duration and refits the interval, rounded down: 128 / 50 gives 2.
// The four-hour ceiling cuts the number instead: 15 s by 1020 would be 15300 s, so 14400 / 15
// leaves 960. Typed numbers land on a permitted step, 299 becoming 270. During a run the duration
// grows by half, 128 to 192, and is refused where it would pass 65535, as from 64800.
const CasPlan CasPlans[] = {
    {"DtPlus", 2, 64, 128, Geste::DtPlus, "", 3, 64, 192},
    {"DtPlusA60", 60, 240, 14400, Geste::DtPlus, "", 60, 240, 14400},
    {"DtPlusPlafond4h", 14, 1020, 14280, Geste::DtPlus, "", 15, 960, 14400},
    {"DtMoins", 5, 64, 320, Geste::DtMoins, "", 4, 64, 256},
    {"DtMoinsA2", 2, 64, 128, Geste::DtMoins, "", 2, 40, 84},
    {"DtMoinsAuPlancher", 2, 15, 30, Geste::DtMoins, "", 2, 15, 30},
    {"NPlus", 2, 64, 128, Geste::NPlus, "", 2, 70, 140},
    {"NPlusSous30", 4, 29, 116, Geste::NPlus, "", 3, 30, 116},
    {"NPlusDe300", 2, 300, 600, Geste::NPlus, "", 2, 360, 720},
    {"NPlusAuPlafond", 2, 1020, 2040, Geste::NPlus, "", 2, 1020, 2040},
    {"NMoins", 2, 64, 128, Geste::NMoins, "", 2, 50, 128},
    {"NMoinsA40", 3, 40, 120, Geste::NMoins, "", 4, 30, 120},
    {"NMoinsA120", 4, 120, 480, Geste::NMoins, "", 5, 90, 480},
    {"NMoinsA360", 4, 360, 1440, Geste::NMoins, "", 4, 300, 1440},
    {"NMoinsAuPlancher", 8, 15, 128, Geste::NMoins, "", 8, 15, 128},
    {"Tape1000", 2, 64, 128, Geste::Tape, "1000", 2, 960, 1920},
    {"Tape5", 2, 64, 128, Geste::Tape, "5", 8, 15, 128},
    {"Tape2000", 2, 64, 128, Geste::Tape, "2000", 2, 1020, 2040},
    {"Tape1", 2, 64, 128, Geste::Tape, "1", 8, 15, 128},
    {"Tape299", 20, 64, 1280, Geste::Tape, "299", 4, 270, 1280},
    {"EnCoursParNbre", 2, 64, 128, Geste::DtPlusEnCours, "", 2, 90, 192},
    {"EnCoursJusqua1020", 2, 681, 1362, Geste::DtPlusEnCours, "", 2, 1020, 2042},
    {"EnCoursParDt", 2, 720, 1440, Geste::DtPlusEnCours, "", 3, 720, 2160},
    {"EnCoursRefuseAuDela65535", 80, 810, 64800, Geste::DtPlusEnCours, "", 80, 810, 64800},
    {"EnCoursRefuseN1020", 64, 1020, 65280, Geste::DtPlusEnCours, "", 64, 1020, 65280},
};

class PlanTest : public ::testing::TestWithParam<CasPlan> {};

// The lengthening gesture passes 0 stored points and ignores the thinning flag, which has its own
// tests below.
void Applique(TPlanCinetique& plan, const CasPlan& c) {
    bool eclaircir = false;
    switch (c.geste) {
    case Geste::DtPlus:
        plan.DureeSBUp();
        break;
    case Geste::DtMoins:
        plan.DureeSBDown();
        break;
    case Geste::NPlus:
        plan.NbreSpinUp();
        break;
    case Geste::NMoins:
        plan.NbreSpinDown();
        break;
    case Geste::Tape:
        plan.NbreEditChange(QString::fromUtf8(c.texte));
        break;
    case Geste::DtPlusEnCours:
        plan.DureeSBUpEnCours(0, eclaircir);
        break;
    }
}

TEST_P(PlanTest, GivesTheIntervalNumberAndDurationTheUserSees) {
    const CasPlan& c = GetParam();
    TPlanCinetique plan(c.dt, c.n, c.duree);
    Applique(plan, c);
    EXPECT_EQ(plan.DeltatMesure, c.dtAttendu);
    EXPECT_EQ(plan.NbreMax, c.nAttendu);
    EXPECT_EQ(plan.DureeMesure, c.dureeAttendue);
    EXPECT_EQ(plan.TexteNbre(), QString::number(c.nAttendu));
}

// Each row's name becomes part of the test name, so it must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cas, PlanTest, ::testing::ValuesIn(CasPlans),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(Plan, StartsAtTwoSecondsTimesSixtyFour) {
    const TPlanCinetique plan;
    EXPECT_EQ(plan.DeltatMesure, 2);
    EXPECT_EQ(plan.NbreMax, 64);
    EXPECT_EQ(plan.DureeMesure, 128);
    EXPECT_EQ(plan.TexteNbre(), "64");
}

// The plan starts at values unlike the defaults, so a refusal that reset it would show. The box
// keeps the rejected text as typed, while the three numbers stay put.
TEST(Plan, RefusesATextThatIsNotAWholeNumberAndKeepsThePlan) {
    for (const char* texte : {"abc", "", "1.5", "12a", "99999999999"}) {
        TPlanCinetique plan(3, 70, 210);
        EXPECT_THROW(plan.NbreEditChange(QString::fromUtf8(texte)), EConvertError) << texte;
        EXPECT_EQ(plan.DeltatMesure, 3) << texte;
        EXPECT_EQ(plan.NbreMax, 70) << texte;
        EXPECT_EQ(plan.DureeMesure, 210) << texte;
        EXPECT_EQ(plan.TexteNbre(), QString::fromUtf8(texte)) << texte;
    }
}

TEST(Plan, NamesTheTypedTextInItsError) {
    TPlanCinetique plan;
    try {
        plan.NbreEditChange("abc");
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'abc' n'est pas une valeur entière correcte");
    }
}

TEST(Plan, LengtheningByIntervalAsksForThinningOnlyAbove512Points) {
    const struct {
        qint32 n;
        quint16 points;
        bool eclaircir;
    } cas[] = {{720, 513, true}, {720, 512, false}, {600, 600, false}};
    for (const auto& c : cas) {
        TPlanCinetique plan(2, c.n, quint16(2 * c.n));
        // Starts as the opposite of the expected answer, so the call must write the flag in both
        // cases.
        bool eclaircir = !c.eclaircir;
        EXPECT_TRUE(plan.DureeSBUpEnCours(c.points, eclaircir));
        EXPECT_EQ(eclaircir, c.eclaircir) << c.n << " " << c.points;
    }
}

// The flag starts true with 1000 points stored, well over 512: a refusal must clear it, or the
// caller would thin a run whose plan hasn't changed.
TEST(Plan, ARefusedLengtheningThinsNothing) {
    TPlanCinetique plan(80, 810, 64800);
    bool eclaircir = true;
    EXPECT_FALSE(plan.DureeSBUpEnCours(1000, eclaircir));
    EXPECT_FALSE(eclaircir);
}

// Point i of the result is old point 2i, so time 2i becomes 4i. With an odd count the last point
// goes too: 601 points leave 300, the last of them from index 598.
TEST(Eclaircissement, KeepsPointZeroAndEveryOtherPoint) {
    for (quint16 n : {quint16(600), quint16(601), quint16(1025)}) {
        double t[1025], a[1025];
        for (int i = 0; i < n; ++i) {
            t[i] = 2 * i;
            a[i] = 0.001 * i;
        }
        const quint16 reste = EclaircitPoints(t, a, n);
        ASSERT_EQ(reste, n / 2);
        for (int i = 0; i < reste; ++i) {
            EXPECT_EQ(t[i], 4 * i) << n << " " << i;
            EXPECT_DOUBLE_EQ(a[i], 0.002 * i) << n << " " << i;
        }
    }
}

// Either condition is enough. 8 points pass for 15 intervals because 8 is above 7.5, while 7
// don't; 15 of 64 fail both.
TEST(RegleArret, KeepsARunOfMoreThan15PointsOrMoreThanHalfTheIntervals) {
    const struct {
        quint16 points;
        qint32 n;
        bool retenu;
    } cas[] = {{16, 64, true}, {15, 64, false}, {8, 15, true}, {7, 15, false},
               {0, 15, false}, {33, 64, true},  {0, 64, false}};
    for (const auto& c : cas)
        EXPECT_EQ(RunRetenu(c.points, c.n), c.retenu) << c.points << " of N " << c.n;
}

// The start is excluded and the end included: 2000 to 4000 by 2000 counts one tick. A span that
// runs backwards or a step of zero gives 0 rather than a negative count or a division by zero.
TEST(EcheancesEntre, CountsTheTicksDueAfterTheStartAndUpToTheEnd) {
    const struct {
        qint64 debut, fin, pas;
        qint32 n;
    } cas[] = {{0, 5000, 2000, 2},     {1000, 5000, 2000, 2}, {2000, 4000, 2000, 1},
               {6000, 11000, 2000, 2}, {0, 1999, 2000, 0},    {5000, 5000, 2000, 0},
               {3000, 1000, 2000, 0},  {0, 5000, 0, 0}};
    for (const auto& c : cas)
        EXPECT_EQ(EcheancesEntre(c.debut, c.fin, c.pas), c.n) << c.debut << ".." << c.fin;
}

// Readings asked at these ms of a Dt 2 s run, in turn: the ticks each one says were missed.
TEST(TicksManques, CountsTheTicksAGapLeftOutAndNothingForTicksOnTimeOrLate) {
    const struct {
        qint64 instant, pas;
        qint32 manques;
    } suite[] = {
        {0, 2000, 0},     {2003, 2000, 0},  {4000, 2000, 0}, // on time, or a little late
        {14000, 2000, 4}, {16010, 2000, 0},                  // paused 10 s: 6, 8, 10 and 12
        {18900, 2000, 0}, {20000, 2000, 0},                  // late, then on time again
        {26500, 2000, 2},                                    // 22 and 24 left out
        {29500, 3000, 0}, {35500, 3000, 1},                  // Dt changed: its ticks afresh
    };
    TTicksManques manques;
    qint32 total = 0;
    for (const auto& c : suite) {
        EXPECT_EQ(manques.Note(c.instant, c.pas), c.manques) << c.instant;
        total += c.manques;
        EXPECT_EQ(manques.Total(), total) << c.instant;
    }
    manques.Remet();
    EXPECT_EQ(manques.Total(), 0);
    EXPECT_EQ(manques.Note(20000, 2000), 0) << "the first reading of a new run";
}

TEST(TicksManques, TellsTheUserHowManyReadingsWereNotTaken) {
    EXPECT_EQ(TexteTicksManques(0), "");
    EXPECT_EQ(TexteTicksManques(1), " (1 mesure prévue n'a pas été faite)");
    EXPECT_EQ(TexteTicksManques(5), " (5 mesures prévues n'ont pas été faites)");
}

} // namespace
