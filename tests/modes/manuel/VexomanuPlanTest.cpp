// The arithmetic of the parametrised spectrum: range bounds, the wavelengths a scan measures, the
// duration estimate, the seconds per point learned from a blank, the stop rules, the point reply.
#include "modes/manuel/VexomanuPlan.h"

#include "config/Vexocfg.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

// An empty `points` does not mean an empty scan: it marks a case too long to list, which the test
// checks by its ends, its size and the wavelength it must skip.
struct CasPoints {
    const char* nom;
    qint32 debut, fin, pas;
    QList<qint32> points;
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it a failure would
// show the raw bytes of the structure.
void PrintTo(const CasPoints& c, std::ostream* os) {
    *os << c.nom;
}

// A grid point that falls on a filter moves up by 1 nm and the following steps count from there:
// 370, then 381 for 380, 391, 401, 411, and 420 because 421 is past Maxi. A filter that is Mini or
// Maxi itself is measured as it stands.
const CasPoints CasBalayages[] = {
    {"PasDe20FinitAMaxi", 500, 550, 20, {500, 520, 540, 550}},
    {"SauteLeFiltreIR", 370, 420, 10, {370, 381, 391, 401, 411, 420}},
    {"SauteLeFiltreUV", 620, 680, 20, {620, 640, 661, 680}},
    {"MaxiSurLaGrille", 500, 560, 20, {500, 520, 540, 560}},
    {"MaxiSurLeFiltreResteMesure", 330, 380, 10, {330, 340, 350, 360, 370, 380}},
    {"MiniSurLeFiltreResteMesure", 380, 430, 25, {380, 405, 430}},
    {"PasDe1AutourDe380", 378, 428, 1, {}},
};

class ManuelPoints : public ::testing::TestWithParam<CasPoints> {};

TEST_P(ManuelPoints, MeasuresTheGridStepsOverTheFiltersAndEndsAtMaxi) {
    const CasPoints& c = GetParam();
    const QList<qint32> points = PointsDuBalayage(c.debut, c.fin, c.pas, 380, 660);
    if (!c.points.isEmpty()) {
        EXPECT_EQ(points, c.points);
        return;
    }
    // Step 1 across the filter: 379 is followed by 381, and the scan still ends at Maxi.
    EXPECT_EQ(points.first(), 378);
    EXPECT_EQ(points.last(), 428);
    EXPECT_FALSE(points.contains(380));
    // From 378 to 428 there are 51 wavelengths, less the filter at 380.
    EXPECT_EQ(points.size(), 50);
}

// The names become part of the test names, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cas, ManuelPoints, ::testing::ValuesIn(CasBalayages),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(ManuelPointSuivant, FollowsAMaxiMovedDuringTheScan) {
    // Maxi lowered below the next grid point: Maxi comes next unless it was measured already.
    EXPECT_EQ(PointSuivant(600, 20, 610, false, 380, 660), 610);
    EXPECT_EQ(PointSuivant(600, 20, 610, true, 380, 660), std::nullopt);
    // Maxi lowered below the point just measured: the scan is over.
    EXPECT_EQ(PointSuivant(600, 20, 560, false, 380, 660), std::nullopt);
    // The next grid point, 570, is past Maxi, and Maxi itself has just been measured.
    EXPECT_EQ(PointSuivant(550, 20, 550, true, 380, 660), std::nullopt);
}

// `autre` is the other end of the range. For Mini, 600 gives 600 - 50 = 550 as its highest value;
// for Maxi, 520 gives 570 as its lowest. Results are held within 1..1024, and when no room is left
// the two bounds meet on the limit, as 360 with 334 gives {334, 334}.
TEST(ManuelBornes, KeepFiftyNanometresBetweenMiniAndMaxiWithinTheInstrumentAndTheSlots) {
    const struct {
        qint32 autre, limite;
        bool debut;
        TBornes attendu;
    } cas[] = {
        {600, 334, true, {334, 550}},  {800, 334, true, {334, 750}},  {520, 900, false, {570, 900}},
        {500, 900, false, {550, 900}}, {0, 2000, false, {50, 1024}},  {1200, -5, true, {1, 1024}},
        {360, 334, true, {334, 334}},  {880, 900, false, {900, 900}},
    };
    for (const auto& c : cas) {
        const TBornes b = c.debut ? BornesDebut(c.autre, c.limite) : BornesFin(c.autre, c.limite);
        EXPECT_EQ(b.mini, c.attendu.mini) << c.autre << " " << c.limite;
        EXPECT_EQ(b.maxi, c.attendu.maxi) << c.autre << " " << c.limite;
    }
}

// 300 nm at 31 s per point and 10 nm per step is 930 s, or 00:15:30. Hours run past 24 without
// turning into days (113200 s is 31:26:40), and a negative range gives an empty text instead of a
// time.
TEST(ManuelEstimation, IsTheRangeOverTheStepTimesTheSecondsPerPoint) {
    const struct {
        qint32 ecart, intervalle, pas;
        const char* texte;
    } cas[] = {
        {300, 7, 1, "00:35:00"},   {300, 31, 10, "00:15:30"}, {300, 7, 20, "00:01:45"},
        {566, 200, 1, "31:26:40"}, {0, 7, 1, "00:00:00"},     {-10, 7, 1, ""},
    };
    for (const auto& c : cas)
        EXPECT_EQ(TexteEstimation(DureeBalayage(c.ecart, c.intervalle, c.pas)), c.texte)
            << c.ecart << " " << c.intervalle << " " << c.pas;
}

// 900 s over 300 nm in steps of 10 is 30 s per point, and the result is one more, 31. A zero or
// negative duration still gives 1, so the estimate never drops to nothing.
TEST(ManuelIntervalleAppris, IsTheMeasuredSecondsPerPointAtLeastOne) {
    EXPECT_EQ(IntervalleAppris(900, 10, 300), 31);
    EXPECT_EQ(IntervalleAppris(2100, 1, 300), 8);
    EXPECT_EQ(IntervalleAppris(0, 1, 300), 1);
    EXPECT_EQ(IntervalleAppris(-50, 1, 300), 1);
}

// The blank's limit is strict: 600 is exactly 20 steps of 10 from 400 and is dropped, 610 is kept.
// The curve's limit is inclusive, since 20 passes.
TEST(ManuelArret, KeepsABlankPastTwentyStepsAndACurveOverTwentyWavelengths) {
    EXPECT_FALSE(BlancRetenu(450, 400, 10));
    EXPECT_FALSE(BlancRetenu(600, 400, 10));
    EXPECT_TRUE(BlancRetenu(610, 400, 10));
    EXPECT_TRUE(BlancRetenu(650, 400, 10));
    EXPECT_TRUE(BlancRetenu(421, 400, 1));
    EXPECT_FALSE(CourbeRetenue(19));
    EXPECT_TRUE(CourbeRetenue(20));
}

TEST(ManuelReponse, IsCompleteWithTheTAndThreeBytesOnly) {
    const TSpectro spectro;
    // The length is given because the reply contains a zero byte, at which a plain C string would
    // end.
    const QByteArray T0064("T\x01\x00\x64", 4);
    EXPECT_DOUBLE_EQ(*AbsorbanceReponse(T0064, spectro), 0.01);
    EXPECT_DOUBLE_EQ(*AbsorbanceReponse(QByteArray("T\x01\x7f\xff", 4), spectro), 3.2767);
    // The value is the last two bytes, high first, in ten-thousandths: 0x0064 is 100, so 0.01.
    // Negative ones are not plain two's complement: FE FF gives -256 and not -257, and FF 12 gives
    // 0.
    EXPECT_NEAR(*AbsorbanceReponse(QByteArray("T\x01\xfe\xff", 4), spectro), -0.0256, 1e-12);
    EXPECT_DOUBLE_EQ(*AbsorbanceReponse(QByteArray("T\x01\xff\x12", 4), spectro), 0);
    // An incomplete reply gives nullopt rather than 0, which is a valid absorbance.
    EXPECT_EQ(AbsorbanceReponse(T0064.left(3), spectro), std::nullopt);
    EXPECT_EQ(AbsorbanceReponse(T0064 + 'x', spectro), std::nullopt);
}

} // namespace
