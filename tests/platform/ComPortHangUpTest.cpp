#include "ComPortFixture.h"
#include "support/Attente.h"
#include "support/VirtualInstrument.h"

#include <QFileInfo>
#include <QTimer>

namespace {

// Both handlers capture the watch by address, so it must stay in place for as long as the port can
// still deliver events.
struct HangUpWatch {
    int closed = 0;
    int available = 0;
    void Attach(ComPort& port) {
        QObject::connect(&port, &ComPort::closedByPeer, [this] { ++closed; });
        port.OnTriggerAvail = [this](ComPort*, quint16) { ++available; };
    }
};

// The next Open must fail and say why.
QString OpenError(ComPort& port) {
    try {
        port.Open();
    } catch (const EComPortError& e) {
        return QString::fromUtf8(e.what());
    }
    // Reached only when Open did not throw: an empty text means that the port opened.
    return {};
}

} // namespace

using ComPortHangUp = ComPortFixture;

// With a command on the line, as while the instrument measures: the port closes once, the loop
// goes on and the device has gone with its link.
TEST_F(ComPortHangUp, ClosesThePortOnceAndTheLoopGoesOn) {
    HangUpWatch watch;
    watch.Attach(port);
    const QString device = pty.LinkPath();
    port.PutString("\x1b\x32");
    pty.HangUp();
    ASSERT_TRUE(WaitFor([&] { return watch.closed > 0; }));
    bool timerRan = false;
    QTimer::singleShot(50, [&] { timerRan = true; });
    RunEventsFor(200);
    EXPECT_TRUE(timerRan);
    EXPECT_EQ(watch.closed, 1);
    EXPECT_EQ(watch.available, 0);
    EXPECT_FALSE(port.IsOpen());
    const QString error = OpenError(port);
    EXPECT_TRUE(error.contains(device) && error.contains("No such file or directory"))
        << error.toStdString();
}

TEST(ComPortInstrument, HangUpInTheMiddleOfAReadingClosesThePortAndTheNextOpenFails) {
    VirtualInstrument instrument(
        {"--time-scale", "0.01", "--fault", "hangup", "--fault-on", "measure"});
    ASSERT_TRUE(instrument.start()) << instrument.errorOutput().toStdString();
    ComPort port;
    HangUpWatch watch;
    watch.Attach(port);
    port.SetComNumber(50);
    port.Open();
    port.FlushInBuffer();
    port.PutString("\x1b\x32");
    ASSERT_TRUE(WaitFor([&] { return watch.closed > 0; }));
    RunEventsFor(100);
    EXPECT_EQ(watch.closed, 1);
    EXPECT_EQ(watch.available, 0);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(QFileInfo::exists(instrument.link()));
    const QString error = OpenError(port);
    EXPECT_TRUE(error.contains("COM50") && error.contains("No such file or directory"))
        << error.toStdString();
}
