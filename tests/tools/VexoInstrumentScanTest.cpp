/*
 * Checks the block that answers a scan: its header, its number of points and the shape of the
 * spectrum. A blank sent first fixes the range and the reference for the scans after it; without
 * one the instrument scans a fixed range. The tests work out the size of the block from the range,
 * ask for exactly that many bytes, then decode them into a first wavelength, a count, a step and
 * words. Tests about the transfer use a fixed raw word, so that any shifted or lost byte shows.
 */
#include "InstrumentLine.h"

#include <algorithm>

namespace {

// The first wavelength is at bytes 2 and 3, the count at 4 and 5 and the step at 6, so the points
// start at 7.
constexpr qsizetype HeaderSize = 7;

// For 281 points this gives 7 + 562 = 569 bytes.
qsizetype BlockSize(int points) {
    return HeaderSize + 2 * points;
}

struct Block {
    quint16 first = 0;
    quint16 count = 0;
    quint8 step = 0;
    QList<quint16> words;
};

Block Decode(const QByteArray& bytes) {
    Block block;
    // A reply without a whole header gives a block of zeros and no words, so the checks fail
    // instead of reading past the end.
    if (bytes.size() < HeaderSize)
        return block;
    block.first = WordAt(bytes, 2);
    block.count = WordAt(bytes, 4);
    block.step = quint8(bytes[6]);
    // The test on at + 1 leaves out a last byte that has no partner.
    for (qsizetype at = HeaderSize; at + 1 < bytes.size(); at += 2)
        block.words << WordAt(bytes, at);
    return block;
}

} // namespace

// Scans take the instrument minutes: these tests run it a thousand times faster.
class VexoInstrumentScan : public InstrumentTest {
protected:
    void StartFast(const QStringList& options) {
        // The options of the test come after the time scale.
        Start(QStringList{"--time-scale", "0.001"} + options);
    }
};

TEST_F(VexoInstrumentScan, BlockHoldsTheBlankRangeOnePointPerNanometre) {
    StartFast({"--raw", "0064"});
    // Both ends are measured, so 400 to 450 is 51 points and 500 to 500 is one. A range given
    // backwards is scanned from its lower end.
    const struct {
        quint16 first, last, expectedFirst;
        int points;
    } cases[] = {
        {400, 450, 400, 51}, {380, 660, 380, 281}, {450, 400, 400, 51}, {500, 500, 500, 1}};
    for (const auto& c : cases) {
        ASSERT_EQ(line->Exchange(Commands::Blank(c.first, c.last, 8), 1), QByteArray("\x1b"));
        const QByteArray bytes = line->Exchange(Commands::Scan(), BlockSize(c.points), 3000);
        ASSERT_EQ(bytes.size(), BlockSize(c.points)) << c.first << ".." << c.last;
        // Asking for the exact size would not show surplus bytes, so the line must then stay
        // quiet.
        EXPECT_TRUE(line->Receive(1, 50).isEmpty());
        const Block block = Decode(bytes);
        EXPECT_EQ(block.first, c.expectedFirst);
        EXPECT_EQ(block.count, c.points);
        EXPECT_EQ(block.step, 1);
        EXPECT_EQ(block.words, QList<quint16>(c.points, 0x0064));
    }
}

TEST_F(VexoInstrumentScan, WithoutABlankScansTheFixedRangeAgainstAir) {
    StartFast({"--sample", "blank"});
    const Block block = Decode(line->Exchange(Commands::Scan(), BlockSize(281), 3000));
    EXPECT_EQ(block.first, 380);
    ASSERT_EQ(block.words.size(), 281);
    // The solvent alone: 0.04 and a little more towards the ultraviolet.
    for (const quint16 word : block.words) {
        EXPECT_GE(word, 400);
        EXPECT_LE(word, 550);
    }
    // The words run from 380 to 660 nm, so the ultraviolet side comes first.
    EXPECT_GT(block.words.first(), block.words.last());
}

TEST_F(VexoInstrumentScan, BlankRemovesTheSolvent) {
    StartFast({"--sample", "blank"});
    ASSERT_EQ(line->Exchange(Commands::Blank(380, 660, 8), 1), QByteArray("\x1b"));
    const Block block = Decode(line->Exchange(Commands::Scan(), BlockSize(281), 3000));
    // The same solution serves as blank and as sample, so each difference is exactly 0.
    EXPECT_EQ(block.words, QList<quint16>(281, 0));
}

TEST_F(VexoInstrumentScan, ColouredSolutionShowsItsBandAt520Nanometres) {
    StartFast({"--sample", "colour"});
    ASSERT_EQ(line->Exchange(Commands::Blank(334, 900, 8), 1, 3000), QByteArray("\x1b"));
    // From 334 to 900 nm there are 900 - 334 + 1 = 567 points.
    const Block block = Decode(line->Exchange(Commands::Scan(), BlockSize(567), 5000));
    ASSERT_EQ(block.words.size(), 567);
    QList<double> a;
    for (const quint16 word : block.words)
        a << SignedAbsorbance(word);
    const auto peak = std::max_element(a.begin(), a.end());
    // With one point per nanometre, the index is the distance from 334: a peak at index 186 is at
    // 520 nm.
    const int peakLambda = 334 + int(peak - a.begin());
    EXPECT_GE(peakLambda, 515);
    EXPECT_LE(peakLambda, 525);
    EXPECT_GT(*peak, 0.8);
    EXPECT_LT(*peak, 1.0);
    EXPECT_LT(a[800 - 334], 0.05);         // clear in the near infrared
    EXPECT_GT(a[430 - 334], a[470 - 334]); // the blue band over the trough
    EXPECT_GT(a[334 - 334], a[380 - 334]); // the ultraviolet edge
}

TEST_F(VexoInstrumentScan, PacedLineDeliversTheSameBlock) {
    // Real time at 9600 bauds, sleeping to each byte or waking early and waiting on the clock;
    // the fastest scan speed keeps the scan itself short.
    for (const char* spin : {"0", "300"}) {
        SCOPED_TRACE(spin);
        Start({"--raw", "1234", "--baud", "9600", "--time-scale", "1", "--spin-us", spin});
        ASSERT_EQ(line->Exchange(Commands::Blank(400, 420, 255), 1, 3000), QByteArray("\x1b"));
        const QByteArray bytes = line->Exchange(Commands::Scan(), BlockSize(21), 3000);
        // The block is 7 + 2 x 21 = 49 bytes.
        ASSERT_EQ(bytes.size(), BlockSize(21));
        EXPECT_TRUE(line->Receive(1, 50).isEmpty());
        EXPECT_EQ(Decode(bytes).words, QList<quint16>(21, 0x1234));
    }
}

TEST_F(VexoInstrumentScan, ScanFactorsChangeTheSampleFromOneScanToTheNextInTurn) {
    StartFast({"--sample", "colorant", "--scan-factors", "1,0.5"});
    // One blank serves the three scans and uses up no factor: the first scan still shows the full
    // band.
    ASSERT_EQ(line->Exchange(Commands::Blank(500, 540, 8), 1, 3000), QByteArray("\x1b"));
    QList<double> at520;
    for (int scan = 0; scan < 3; ++scan) {
        const Block block = Decode(line->Exchange(Commands::Scan(), BlockSize(41), 3000));
        ASSERT_EQ(block.words.size(), 41);
        // The range starts at 500 nm, so point 20 is at 520 nm.
        at520 << SignedAbsorbance(block.words[20]);
    }
    EXPECT_GT(at520[0], 0.8);
    // Three scans with two factors read the full sample, half of it, then the full one again.
    EXPECT_NEAR(at520[1], at520[0] / 2, 0.001);
    EXPECT_NEAR(at520[2], at520[0], 0.001);
}
