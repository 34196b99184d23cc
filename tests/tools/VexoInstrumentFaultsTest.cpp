/*
 * Switches on one fault at a time in the virtual instrument and checks what becomes of its
 * replies: absent, too short, too long, in pieces, replaced by other bytes, or ended by a hang-up.
 * Each test starts the instrument with its options, then exchanges commands on the fixture's line.
 * The choice of the struck commands, by kind, by order and by number, is checked with silence, the
 * easiest fault to see.
 */
#include "InstrumentLine.h"

#include <QFileInfo>

namespace {

// The length is given because the first byte is zero: made from the literal alone, the array would
// end there and be empty.
const QByteArray Reading0_8("\x00\x1f\x40", 3);

bool HasProtocolByte(const QByteArray& bytes) {
    for (const char c : bytes) {
        if (QByteArray("\x1bTEONon").contains(c))
            return true;
    }
    return false;
}

} // namespace

using VexoInstrumentFaults = InstrumentTest;

TEST_F(VexoInstrumentFaults, AlterTheRepliesTheyStrike) {
    const struct {
        const char* fault;
        QByteArray start; // the reply begins with these bytes
        qsizetype size;
    } cases[] = {
        {"silence", "", 0},
        {"missing-byte", Reading0_8.left(2), 2},
        {"extra-byte", Reading0_8, 4},
        {"split", Reading0_8, 3},
    };
    for (const auto& c : cases) {
        Start({"--raw", "1F40", "--fault", c.fault, "--fault-on", "read"});
        // One byte more than a whole reading is asked for, so that an added byte shows in the
        // size.
        const QByteArray reply = line->Exchange(Commands::Read(), 4, 100);
        EXPECT_EQ(reply.size(), c.size) << c.fault;
        // Only the start is compared, which leaves the value of the added byte free.
        EXPECT_TRUE(reply.startsWith(c.start)) << c.fault;
        // Other commands are not struck.
        EXPECT_EQ(line->Exchange(Commands::Poll(), 1), QByteArray("O")) << c.fault;
    }
    Start({"--raw", "1F40", "--fault", "garbage", "--fault-on", "read"});
    const QByteArray garbage = line->Exchange(Commands::Read(), 4, 100);
    EXPECT_EQ(garbage.size(), 3);
    EXPECT_FALSE(HasProtocolByte(garbage)) << garbage.toHex().toStdString();
}

TEST_F(VexoInstrumentFaults, GarbageNeverPassesForAProtocolByte) {
    Start({"--fault", "garbage", "--seed", "3"});
    for (int i = 0; i < 20; ++i) {
        const QByteArray reply = line->Exchange(Commands::Poll(), 1, 300);
        ASSERT_EQ(reply.size(), 1);
        EXPECT_FALSE(HasProtocolByte(reply)) << reply.toHex().toStdString();
    }
}

TEST_F(VexoInstrumentFaults, SplitReplyComesInPieces) {
    Start({"--raw", "1F40", "--fault", "split", "--split-gap", "300"});
    line->Send(Commands::Read());
    // This wait of 150 ms ends inside the gap of 300 ms, so only the first piece, one byte, has
    // come.
    EXPECT_EQ(line->Receive(3, 150).size(), 1);
    EXPECT_EQ(line->Receive(2, 2000), QByteArray("\x1f\x40"));
}

TEST_F(VexoInstrumentFaults, StrikeAfterTheFirstCommandsAndAsOftenAsAsked) {
    const struct {
        QStringList options;
        QList<QByteArray> replies;
    } cases[] = {
        {{"--fault-after", "1"}, {"O", "", ""}},
        {{"--fault-count", "1"}, {"", "O", "O"}},
        {{"--fault-after", "1", "--fault-count", "1"}, {"O", "", "O"}},
    };
    // With both options at 1, the first poll passes, the second is struck and the third is
    // answered because the count is used up.
    for (const auto& c : cases) {
        Start(QStringList{"--fault", "silence", "--fault-on", "poll"} + c.options);
        for (const QByteArray& reply : c.replies)
            EXPECT_EQ(line->Exchange(Commands::Poll(), 1, reply.isEmpty() ? 100 : 2000), reply)
                << c.options.join(' ').toStdString();
    }
}

TEST_F(VexoInstrumentFaults, HangUpClosesTheLineRemovesTheLinkAndEnds) {
    Start({"--fault", "hangup", "--fault-on", "measure"});
    // The zero is answered, which shows the line working before the measurement cuts it.
    ASSERT_EQ(line->Exchange(Commands::Zero(), 1), QByteArray("T"));
    EXPECT_TRUE(line->Exchange(Commands::Measure(), 1, 1000).isEmpty());
    EXPECT_TRUE(instrument->waitForExit());
    EXPECT_FALSE(QFileInfo(instrument->link()).isSymLink());
}
