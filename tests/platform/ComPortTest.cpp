/*
 * Exercises the port on a raw pseudo-terminal: bytes sent, line settings, buffering, flushing,
 * blocking waits, opening and closing. The test writes and reads the other end through pty, while
 * the port takes in data when the event loop turns or when a wait is running. Bytes therefore pass
 * from the system's buffer to the port's own, and from there to a wait or to the data-available
 * handler. Tests that need bytes to stay buffered install a handler that reads nothing.
 */
#include "ComPortFixture.h"
#include "platform/Ticks.h"
#include "support/Attente.h"

#include <QSerialPort>
#include <QTemporaryDir>
#include <fcntl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// The line settings of the device as the system holds them.
termios DeviceSettings(const QString& device) {
    // Zeroed first, so that a device that cannot be opened gives settings matching none of the
    // expected speeds, and the test fails instead of comparing random memory.
    termios settings{};
    const int fd = ::open(device.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0) {
        ::tcgetattr(fd, &settings);
        ::close(fd);
    }
    return settings;
}

// Asks CharReady before each GetChar, since GetChar also returns a zero byte when the buffer is
// empty.
QByteArray ReadAll(ComPort& port) {
    QByteArray bytes;
    while (port.CharReady())
        bytes += port.GetChar();
    return bytes;
}

} // namespace

using ComPortLine = ComPortFixture;

TEST_F(ComPortLine, SendsTheBytesAsGiven) {
    // The 300 zero bytes check that a zero does not end the text and that a length above 255 is
    // sent whole.
    const QByteArray commands[] = {QByteArray("\x1bZ"), QByteArray("\x1b\x31\x01\xf4\x01\x4a\xff"),
                                   QByteArray("E"), QByteArray(300, '\x00'),
                                   QByteArray("\x1b\x34\x01\x7c\x02\x94\x03\x05\x01\x4a")};
    for (const QByteArray& command : commands) {
        port.PutString(command);
        EXPECT_EQ(pty.Read(command.size()).toHex(' '), command.toHex(' '));
    }
}

TEST_F(ComPortLine, IsEightDataBitsNoParityOneStopBitWithoutFlowControlAtTheChosenSpeed) {
    const struct {
        qint32 baud;
        speed_t speed;
    } cases[] = {{4800, B4800}, {9600, B9600}, {19200, B19200}};
    for (const auto& c : cases) {
        port.SetBaud(c.baud);
        // A second descriptor on the same device sees the settings the port has just made, because
        // they belong to the terminal and not to the descriptor.
        const termios settings = DeviceSettings(pty.DevicePath());
        EXPECT_EQ(cfgetospeed(&settings), c.speed) << c.baud;
        EXPECT_EQ(settings.c_cflag & CSIZE, tcflag_t(CS8));
        EXPECT_EQ(settings.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
        EXPECT_EQ(settings.c_iflag & (IXON | IXOFF), tcflag_t(0));
        EXPECT_EQ(port.Baud(), c.baud);
    }
}

TEST_F(ComPortLine, KeepsReceivedBytesUntilTheyAreRead) {
    port.OnTriggerAvail = [](ComPort*, quint16) {};
    pty.Write("ab");
    ASSERT_TRUE(WaitFor([&] { return port.InBuffUsed() == 2; }));
    pty.Write("cd");
    ASSERT_TRUE(WaitFor([&] { return port.InBuffUsed() == 4; }));
    EXPECT_EQ(ReadAll(port), QByteArray("abcd"));
    EXPECT_EQ(port.GetChar(), '\0');
    EXPECT_EQ(port.InBuffUsed(), 0);
}

TEST_F(ComPortLine, HoldsAtMost4096BytesAndLosesNoneBeyond) {
    QByteArray sent;
    for (int i = 0; i < 5000; ++i)
        sent += char('a' + i % 26);
    port.OnTriggerAvail = [](ComPort*, quint16) {};
    pty.Write(sent);
    // 4096 of the 5000 bytes fit. The other 904 have to wait outside the port's buffer until
    // reading makes room.
    ASSERT_TRUE(WaitFor([&] { return port.InBuffUsed() == ComPort::BufferSize; }));
    RunEventsFor(50);
    EXPECT_EQ(port.InBuffUsed(), ComPort::BufferSize);
    QByteArray got;
    // Each pass empties the buffer, and the event loop then lets the port fetch more, until all
    // 5000 bytes have come in order.
    WaitFor([&] {
        got += ReadAll(port);
        return got.size() >= sent.size();
    });
    EXPECT_EQ(got, sent);
}

TEST_F(ComPortLine, FlushDropsBytesNotYetRead) {
    EventRecorder recorder;
    recorder.Attach(port);
    // A late reply still in the system's buffer, never delivered.
    pty.Write("late");
    // Sleeps without turning the event loop, so the port gets no chance to take the bytes in
    // before the flush.
    std::this_thread::sleep_for(50ms);
    port.FlushInBuffer();
    pty.Write("new");
    ASSERT_TRUE(WaitFor([&] { return recorder.received.size() >= 3; }));
    RunEventsFor(20);
    EXPECT_EQ(recorder.received, QByteArray("new"));

    // Bytes delivered to the buffer but left unread.
    port.OnTriggerAvail = [](ComPort*, quint16) {};
    pty.Write("old");
    ASSERT_TRUE(WaitFor([&] { return port.InBuffUsed() == 3; }));
    port.FlushInBuffer();
    EXPECT_FALSE(port.CharReady());
    EXPECT_EQ(port.InBuffUsed(), 0);
}

struct WaitCase {
    const char* before; // on the line before the wait starts
    const char* wanted;
    bool ignoreCase;
    bool found;
    const char* left; // still buffered after the wait
};

// GoogleTest finds this function through the type of its argument and uses it to describe a
// failing case.
void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << "\"" << c.wanted << "\" in \"" << c.before << "\""
        << (c.ignoreCase ? " folding case" : "");
}

class ComPortWait : public ComPortFixture, public ::testing::WithParamInterface<WaitCase> {};

// A wait consumes what it searches: "abTde" leaves "de" once "T" is found, while "12oK34" searched
// for "OK" with case respected leaves nothing, although the wait fails. The limit of 2 ticks, 110
// ms, keeps the failing cases short.
TEST_P(ComPortWait, ConsumesUpToTheStringAndKeepsTheRest) {
    const WaitCase& c = GetParam();
    pty.Write(c.before);
    EXPECT_EQ(port.WaitForString(c.wanted, 2, c.ignoreCase), c.found);
    EXPECT_EQ(ReadAll(port), QByteArray(c.left));
}

INSTANTIATE_TEST_SUITE_P(Cases, ComPortWait,
                         ::testing::Values(WaitCase{"T", "T", false, true, ""},
                                           WaitCase{"xxT", "T", false, true, ""},
                                           WaitCase{"abTde", "T", false, true, "de"},
                                           WaitCase{"t", "T", false, false, ""},
                                           WaitCase{"t00", "T", true, true, "00"},
                                           WaitCase{"12oK34", "OK", true, true, "34"},
                                           WaitCase{"12oK34", "OK", false, false, ""},
                                           WaitCase{"", "T", false, false, ""}));

TEST_F(ComPortLine, WaitEndsAfterItsTicksAndAReplyArrivingLaterIsFoundByTheNextWait) {
    std::thread instrument([this] {
        std::this_thread::sleep_for(400ms);
        pty.Write("T");
    });
    // Ends after about 110 ms, long before the "T" sent at 400 ms. The second wait lasts up to
    // 1980 ms and finds it.
    const bool early = port.WaitForString("T", 2);
    const bool later = port.WaitForString("T", 36);
    instrument.join();
    EXPECT_FALSE(early);
    EXPECT_TRUE(later);
}

TEST_F(ComPortLine, WaitFindsAReplyArrivingWhileItWaits) {
    std::thread instrument([this] {
        std::this_thread::sleep_for(50ms);
        pty.Write("xy");
        std::this_thread::sleep_for(50ms);
        pty.Write("zT12");
    });
    const bool found = port.WaitForString("T", 36);
    instrument.join();
    EXPECT_TRUE(found);
    // "12" may arrive a little after the "T" that ended the wait, so it is given time to reach the
    // buffer.
    WaitFor([&] { return port.InBuffUsed() == 2; }, 200);
    EXPECT_EQ(ReadAll(port), QByteArray("12"));
}

TEST_F(ComPortLine, DeliversNoEventWhileWaitingAndTheHeldBackBytesAfterwards) {
    EventRecorder recorder;
    recorder.Attach(port);
    port.AddDataTrigger("T", false);
    pty.Write("aTb");
    ASSERT_TRUE(port.WaitForString("T", 36));
    EXPECT_TRUE(recorder.events.isEmpty());
    ASSERT_TRUE(WaitFor([&] { return !recorder.events.isEmpty(); }));
    // The wait has consumed "aT", so the trigger on "T" stays silent and only the remaining "b" is
    // announced.
    EXPECT_EQ(recorder.events, QStringList{"avail 1 b"});
}

TEST(ComPortOpen, ReportsWhyThePortCannotBeOpened) {
    QTemporaryDir folder;
    const QString missing = folder.filePath("no-such-device");
    SetPortMap({{3, missing}});
    const struct {
        quint32 com;
        const char* inMessage;
    } cases[] = {{3, "No such file or directory"}, {3, "COM3"}, {9, "COM9"}, {0, "COM0"}};
    for (const auto& c : cases) {
        ComPort port;
        port.SetComNumber(c.com);
        try {
            port.Open();
            ADD_FAILURE() << "COM" << c.com << " opened";
        } catch (const EComPortError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(c.inMessage)) << e.what();
        }
        EXPECT_FALSE(port.IsOpen());
    }
    // The map is shared by all ports, so the entry for COM3 must not remain for the tests that
    // follow.
    ResetPortMap();
}

TEST_F(ComPortLine, ClosedPortSendsNothingAndReopens) {
    port.Close();
    EXPECT_FALSE(port.IsOpen());
    port.PutString("\x1bZ");
    port.Open();
    port.PutString("E");
    // Asks for two bytes where one is expected: had the command sent to the closed port been kept,
    // it would show up here.
    EXPECT_EQ(pty.Read(2, 200), QByteArray("E"));
}

TEST(Ticks, CountTheMonotonicClockIn55MillisecondSteps) {
    EXPECT_EQ(TickMs, 55);
    // The clock is read before the counts, which may be one step further on: 164 ms gives 2, and a
    // count taken at 165 ms gives 3.
    const qint64 ms = TickClockMs();
    EXPECT_LE(quint32(ms / TickMs), TickCount());
    EXPECT_GE(quint32(ms / TickMs) + 1, TickCount());
}
