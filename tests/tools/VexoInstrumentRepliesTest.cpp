/*
 * Checks the bytes that answer each command and the absorbances that the simulated samples give.
 * Most values go through Reading, which sends a zero or a measurement, waits for its T, then asks
 * for the result as a word in ten-thousandths of absorbance. Order matters in these tests: a zero
 * sets the reference and restarts a series or a reaction, and each measurement moves a series on.
 * Tests that compare several sets of options build a new instrument for each, so that nothing
 * carries over.
 */
#include "InstrumentLine.h"

#include <cmath>
#include <thread>

namespace {

using namespace std::chrono_literals;

// One reading: the zero or the measurement, then the read request.
quint16 Reading(InstrumentLine& line, const QByteArray& command) {
    EXPECT_EQ(line.Exchange(command, 1), QByteArray("T"));
    const QByteArray reply = line.Exchange(Commands::Read(), 3);
    EXPECT_EQ(reply.size(), 3);
    // The word follows a leading byte, hence the offset 1. EXPECT_EQ does not leave the function,
    // so the size is tested again before the bytes are read; FFFF stands for a failed reading.
    return reply.size() == 3 ? WordAt(reply, 1) : 0xFFFF;
}

} // namespace

using VexoInstrumentReplies = InstrumentTest;

TEST_F(VexoInstrumentReplies, AnswerEachCommandWithItsBytes) {
    Start({"--raw", "1F40"});
    const struct {
        QByteArray command;
        QByteArray reply;
    } cases[] = {
        {Commands::Poll(), "O"},
        {Commands::Move(500), "\x1b"},
        {Commands::Move(340), "\x1b"},
        {Commands::Zero(), "T"},
        {Commands::Measure(), "T"},
        {Commands::Read(), QByteArray("\x00\x1f\x40", 3)},
        {Commands::Blank(400, 420, 8), "\x1b"},
        {"X", ""},
        {"\x1bQ", ""},
    };
    for (const auto& c : cases) {
        // Where no reply is due, one byte is still asked for, so that an unexpected one would be
        // caught.
        const qsizetype wanted = std::max<qsizetype>(c.reply.size(), 1);
        const int timeoutMs = c.reply.isEmpty() ? 100 : 2000;
        EXPECT_EQ(line->Exchange(c.command, wanted, timeoutMs).toHex(' '), c.reply.toHex(' '))
            << c.command.toHex(' ').toStdString();
    }
}

TEST(VexoInstrumentPoll, RepliesAsAskedAndSwitchesAfterTheFirstPolls) {
    const struct {
        QStringList options;
        QList<QByteArray> replies;
    } cases[] = {
        {{"--poll", "O"}, {"O", "O"}},
        {{"--poll", "o"}, {"o"}},
        {{"--poll", "N"}, {"N", "N"}},
        {{"--poll", "n"}, {"n"}},
        {{"--poll", "two"}, {"PC"}},
        {{"--poll", "silent"}, {""}},
        {{"--poll", "N-then-O"}, {"N", "O", "O"}},
        {{"--poll", "silent-then-two", "--poll-switch", "2"}, {"", "", "PC"}},
    };
    for (const auto& c : cases) {
        VirtualInstrument instrument(QStringList{"--time-scale", "0.01"} + c.options);
        ASSERT_TRUE(instrument.start()) << instrument.errorOutput().toStdString();
        InstrumentLine line(instrument.link());
        for (const QByteArray& reply : c.replies) {
            // Two bytes are asked for each time, so a reply of one letter ends by the timeout.
            // Only the two-letter reply can end the wait early, and it alone is given a long one.
            const int timeoutMs = reply.size() == 2 ? 2000 : 100;
            EXPECT_EQ(line.Exchange(Commands::Poll(), 2, timeoutMs), reply)
                << c.options.join(' ').toStdString();
        }
    }
}

// Solvent and sample are the same here, so that what is left after the zero shows who removed it.
TEST(VexoInstrumentZero, IsRemovedByTheInstrumentOrLeftToTheProgramAsTheModelSays) {
    constexpr quint16 SolventAt500 = 480; // 0.048
    const struct {
        QStringList options;
        quint16 zero;
        quint16 measure;
    } cases[] = {
        {{}, SolventAt500, SolventAt500},
        {{"--zero", "program"}, SolventAt500, SolventAt500},
        {{"--zero", "instrument"}, 0, 0},
        {{"--model", "rozo"}, 0, 0},
        {{"--model", "Rirevozu"}, 0, 0},
        {{"--model", "dururuva"}, SolventAt500, SolventAt500},
        {{"--model", "V.exo I/PC"}, SolventAt500, SolventAt500},
        {{"--model", "rozo", "--zero", "program"}, SolventAt500, SolventAt500},
    };
    for (const auto& c : cases) {
        VirtualInstrument instrument(
            QStringList{"--time-scale", "0.01", "--noise", "0", "--sample", "blank"} + c.options);
        ASSERT_TRUE(instrument.start()) << instrument.errorOutput().toStdString();
        InstrumentLine line(instrument.link());
        const std::string name = c.options.join(' ').toStdString();
        // The solvent reads 480. An instrument that removes the zero itself gives 480 - 480 = 0;
        // otherwise the program receives 480 and has to subtract it.
        EXPECT_EQ(Reading(line, Commands::Zero()), c.zero) << name;
        EXPECT_EQ(Reading(line, Commands::Measure()), c.measure) << name;
    }
}

TEST_F(VexoInstrumentReplies, SeriesStepsToTheNextStandardAtEachMeasurementAndBackAfterAZero) {
    Start({"--sample", "series", "--zero", "instrument"});
    ASSERT_EQ(line->Exchange(Commands::Move(520), 1), QByteArray("\x1b"));
    EXPECT_EQ(Reading(*line, Commands::Zero()), 0);
    // By default the standards are 0.15 apart, which is 1500 in the word.
    const quint16 expected[] = {1500, 3000, 4500, 6000};
    for (const quint16 word : expected)
        EXPECT_EQ(Reading(*line, Commands::Measure()), word);
    // Four standards have been read. Without the return made by the zero, the next measurement
    // would give the fifth, 7500.
    EXPECT_EQ(Reading(*line, Commands::Zero()), 0);
    EXPECT_EQ(Reading(*line, Commands::Measure()), 1500);
}

TEST_F(VexoInstrumentReplies, SeriesGoesRoundAfterItsEightStandards) {
    Start({"--sample", "series", "--zero", "instrument", "--series-step", "0.1"});
    ASSERT_EQ(line->Exchange(Commands::Move(520), 1), QByteArray("\x1b"));
    Reading(*line, Commands::Zero());
    QList<quint16> words;
    // Nine measurements for eight standards: the ninth shows the return to 1000.
    for (int i = 0; i < 9; ++i)
        words << Reading(*line, Commands::Measure());
    EXPECT_EQ(words, (QList<quint16>{1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 1000}));
}

TEST_F(VexoInstrumentReplies, SeriesValuesAreReadInTurnThenFromTheFirstAgain) {
    Start({"--sample", "series", "--zero", "instrument", "--series-values", "0.12,0.25,0.36"});
    ASSERT_EQ(line->Exchange(Commands::Move(520), 1), QByteArray("\x1b"));
    Reading(*line, Commands::Zero());
    QList<quint16> words;
    for (int i = 0; i < 4; ++i)
        words << Reading(*line, Commands::Measure());
    EXPECT_EQ(words, (QList<quint16>{1200, 2500, 3600, 1200}));
    // The series stands after its first value again, so the next would be 2500; the zero brings
    // back 1200.
    Reading(*line, Commands::Zero());
    EXPECT_EQ(Reading(*line, Commands::Measure()), 1200);
}

TEST_F(VexoInstrumentReplies, KineticsDecaysTowardsItsFloorAfterTheZero) {
    Start({"--sample", "kinetics", "--zero", "instrument", "--tau", "1"});
    Reading(*line, Commands::Zero());
    QList<double> absorbances;
    for (int i = 0; i < 3; ++i) {
        absorbances << Reading(*line, Commands::Measure()) / 10000.0;
        std::this_thread::sleep_for(400ms);
    }
    // Real time passes between the zero and the readings, so only bounds and order are checked.
    // The curve starts at 0.05 + 1.2 = 1.25 and falls towards 0.05 without reaching it.
    EXPECT_LE(absorbances[0], 1.25);
    EXPECT_GT(absorbances[0], absorbances[1]);
    EXPECT_GT(absorbances[1], absorbances[2]);
    EXPECT_GT(absorbances[2], 0.05);
}

TEST_F(VexoInstrumentReplies, AKineticsStepMakesEachMeasurementAFixedTimeLater) {
    Start(
        {"--sample", "cinétique", "--zero", "instrument", "--tau", "1", "--kinetics-step", "0.5"});
    Reading(*line, Commands::Zero());
    for (int n = 0; n < 3; ++n) {
        std::this_thread::sleep_for(100ms * n); // the real time between them does not count
        // With tau at 1 and a step of 0.5, the three values are 1.25, about 0.778 and about 0.491.
        // The tolerance is two units of the word.
        EXPECT_NEAR(Reading(*line, Commands::Measure()) / 10000.0, 0.05 + 1.2 * std::exp(-0.5 * n),
                    0.0002)
            << n;
    }
    // A zero starts the reaction again.
    Reading(*line, Commands::Zero());
    EXPECT_NEAR(Reading(*line, Commands::Measure()) / 10000.0, 1.25, 0.0002);
}

TEST_F(VexoInstrumentReplies, NoiseIsSmallAndRepeatsWithTheSeed) {
    QList<quint16> runs[2];
    // Each run has its own instrument, so both start the noise from the same seed.
    for (QList<quint16>& run : runs) {
        VirtualInstrument instrument({"--time-scale", "0.01", "--sample", "blank", "--zero",
                                      "instrument", "--noise", "0.002", "--seed", "7"});
        ASSERT_TRUE(instrument.start());
        InstrumentLine noisy(instrument.link());
        Reading(noisy, Commands::Zero());
        for (int i = 0; i < 5; ++i)
            run << Reading(noisy, Commands::Measure());
    }
    EXPECT_EQ(runs[0], runs[1]);
    // Two runs without any noise would be equal too; at least two different words show that it is
    // there.
    EXPECT_GT(QSet<quint16>(runs[0].begin(), runs[0].end()).size(), 1);
    // The noise can take a reading below zero, so the word is read as signed. The limit is five
    // times the 0.002 asked for.
    for (const quint16 word : runs[0])
        EXPECT_LE(std::abs(SignedAbsorbance(word)), 0.01) << word;
}

TEST_F(VexoInstrumentReplies, TheFirstSolventReadingsReadTheSolventThenTheSample) {
    Start({"--solvent-readings", "2"});
    ASSERT_EQ(line->Exchange(Commands::Move(520), 1), QByteArray("\x1b"));
    // The solvent at 520 nm: 0.040 + 0.00002 x 380; then the coloured sample over it.
    EXPECT_EQ(Reading(*line, Commands::Measure()), 476);
    EXPECT_EQ(Reading(*line, Commands::Measure()), 476);
    // The two solvent readings are used up, so the third measurement sees the sample, above 0.9.
    EXPECT_GT(Reading(*line, Commands::Measure()), 9000);
}
