// The wait for a byte string that lets the thread's events through: what wakes it, what it
// returns, and what runs meanwhile.
#include "ComPortFixture.h"
#include "support/Attente.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Counts the wake-ups of the wait and goes on until told to stop.
struct Between {
    int calls = 0;
    bool stop = false;
    std::function<bool()> Function() {
        return [this] {
            ++calls;
            return !stop;
        };
    }
};

} // namespace

using ComPortWaitEvents = ComPortFixture;

TEST_F(ComPortWaitEvents, FindsTheReplyComingInPiecesAndHoldsThePortsEventsBack) {
    EventRecorder recorder;
    recorder.Attach(port);
    port.AddDataTrigger("T", false);
    Between between;
    std::thread instrument([this] {
        std::this_thread::sleep_for(50ms);
        pty.Write("ab");
        std::this_thread::sleep_for(50ms);
        pty.Write("Tcd");
    });
    const bool found = port.WaitForString("T", 36, false, between.Function());
    instrument.join();
    EXPECT_TRUE(found);
    EXPECT_TRUE(recorder.events.isEmpty());
    EXPECT_GE(between.calls, 1);
    ASSERT_TRUE(WaitFor([&] { return !recorder.events.isEmpty(); }));
    EXPECT_EQ(recorder.events, QStringList{"avail 2 cd"});
}

// Nothing comes: the wait sleeps until its end instead of looking every few milliseconds (a look
// every 10 ms would ask about 25 times over 4 ticks).
TEST_F(ComPortWaitEvents, ASilentLineEndsTheWaitAtItsLimitWithoutLookingInBetween) {
    Between between;
    EXPECT_FALSE(port.WaitForString("T", 4, false, between.Function()));
    EXPECT_LE(between.calls, 4);
    EXPECT_TRUE(port.IsOpen());
}

// A key typed and a timer due during the wait are handled by it; the "T" the timer's handler has
// the instrument send is then found.
TEST_F(ComPortWaitEvents, TheUsersInputAndTimersRunDuringTheWait) {
    QLineEdit edit;
    bool timerRan = false;
    QTimer::singleShot(60, [&] {
        timerRan = edit.text() == "a";
        pty.Write("T");
    });
    auto* key = new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    std::thread user([&edit, key] {
        std::this_thread::sleep_for(20ms);
        QCoreApplication::postEvent(&edit, key);
    });
    Between between;
    const bool found = port.WaitForString("T", 36, false, between.Function());
    user.join();
    EXPECT_TRUE(found);
    EXPECT_EQ(edit.text(), "a");
    EXPECT_TRUE(timerRan);
}

// The caller gives the wait up from an event (a Stop): the bytes that come later are no longer
// the wait's and reach the port's events.
TEST_F(ComPortWaitEvents, GivenUpByTheCallerItLeavesTheLaterBytesToTheEvents) {
    EventRecorder recorder;
    recorder.Attach(port);
    Between between;
    QTimer::singleShot(30, [&] {
        between.stop = true;
        pty.Write("T12");
    });
    EXPECT_FALSE(port.WaitForString("T", 36, false, between.Function()));
    EXPECT_TRUE(between.stop);
    ASSERT_TRUE(WaitFor([&] { return recorder.received.size() == 3; }));
    EXPECT_EQ(recorder.received, QByteArray("T12"));
}

TEST_F(ComPortWaitEvents, AHangUpDuringTheWaitEndsIt) {
    int closed = 0;
    QObject::connect(&port, &ComPort::closedByPeer, [&] { ++closed; });
    std::thread instrument([this] {
        std::this_thread::sleep_for(50ms);
        pty.HangUp();
    });
    Between between;
    const bool found = port.WaitForString("T", 36, false, between.Function());
    instrument.join();
    EXPECT_FALSE(found);
    EXPECT_FALSE(port.IsOpen());
    ASSERT_TRUE(WaitFor([&] { return closed == 1; }));
}
