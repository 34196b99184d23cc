/*
 * Writes bytes into `pty` and checks what `port` reports: first the triggers they complete,
 * through OnTriggerData, then the bytes waiting, through OnTriggerAvail. Some tests attach an
 * EventRecorder, whose lines give a trigger's handle and the count of waiting bytes, or the count
 * and the bytes read; the others set handlers of their own. Delivery happens in the event loop, so
 * a WaitFor has to follow each write.
 */
#include "ComPortFixture.h"
#include "support/Attente.h"

using ComPortEvents = ComPortFixture;

TEST_F(ComPortEvents, TriggerComesBeforeDataAvailableAlsoAcrossChunks) {
    EventRecorder recorder;
    recorder.Attach(port);
    const quint16 handle = port.AddDataTrigger("OK", false);
    EXPECT_EQ(handle, 1);
    pty.Write("xO");
    // Waiting here forces two chunks. The "O" has already been read when "K" arrives, so the match
    // has to be remembered apart from the buffer.
    ASSERT_TRUE(WaitFor([&] { return recorder.events.size() == 1; }));
    pty.Write("K!");
    ASSERT_TRUE(WaitFor([&] { return recorder.events.size() == 3; }));
    // The trigger's bytes are still in the buffer when it fires.
    EXPECT_EQ(recorder.events, (QStringList{"avail 2 xO", "trigger 1 2", "avail 2 K!"}));
}

TEST_F(ComPortEvents, EveryTriggerTheChunkCompletesFiresInStreamOrder) {
    EventRecorder recorder;
    recorder.Attach(port);
    const quint16 o = port.AddDataTrigger("O", true);
    const quint16 n = port.AddDataTrigger("N", true);
    pty.Write("nOo");
    ASSERT_TRUE(WaitFor([&] { return recorder.events.size() == 4; }));
    // "n" fires N, then "O" and "o" each fire O, although O was added first. The count is 3 each
    // time because nothing is read until the triggers are done.
    EXPECT_EQ(recorder.events,
              (QStringList{QString("trigger %1 3").arg(n), QString("trigger %1 3").arg(o),
                           QString("trigger %1 3").arg(o), "avail 3 nOo"}));
}

struct FoldCaseCase {
    const char* trigger;
    bool ignoreCase;
    const char* received;
    bool fires;
};

// GoogleTest finds this function by its name and uses it to describe the case in its reports.
void PrintTo(const FoldCaseCase& c, std::ostream* os) {
    *os << "trigger \"" << c.trigger << "\" " << (c.ignoreCase ? "folding case" : "exact")
        << " on \"" << c.received << "\"";
}

class ComPortTriggerCase : public ComPortFixture,
                           public ::testing::WithParamInterface<FoldCaseCase> {};

TEST_P(ComPortTriggerCase, FiresOnItsStringWithOrWithoutCaseFolding) {
    const FoldCaseCase& c = GetParam();
    EventRecorder recorder;
    recorder.Attach(port);
    port.AddDataTrigger(c.trigger, c.ignoreCase);
    pty.Write(c.received);
    // Waits for the bytes, not for a number of events, which differs between cases that fire and
    // cases that do not.
    ASSERT_TRUE(WaitFor([&] { return recorder.received.size() == qsizetype(strlen(c.received)); }));
    EXPECT_EQ(recorder.events.first().startsWith("trigger"), c.fires)
        << recorder.events.join("; ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComPortTriggerCase,
    ::testing::Values(FoldCaseCase{"O", true, "o", true}, FoldCaseCase{"O", true, "O", true},
                      FoldCaseCase{"O", false, "o", false}, FoldCaseCase{"T", false, "T", true},
                      FoldCaseCase{"T", false, "t", false}, FoldCaseCase{"abc", true, "xAbC", true},
                      FoldCaseCase{"abc", false, "xAbC", false},
                      FoldCaseCase{"\x1b", true, "\x1b", true},
                      FoldCaseCase{"OK", false, "O K", false}));

TEST_F(ComPortEvents, RemovedTriggerNoLongerFires) {
    EventRecorder recorder;
    recorder.Attach(port);
    const quint16 first = port.AddDataTrigger("O", false);
    const quint16 second = port.AddDataTrigger("N", false);
    port.RemoveTrigger(first);
    const quint16 third = port.AddDataTrigger("Z", false);
    // The freed handle is not given to the next trigger, so an old handle cannot designate a new
    // one; 0 is not a handle.
    EXPECT_NE(third, first);
    EXPECT_NE(third, 0);
    pty.Write("ONZ");
    ASSERT_TRUE(WaitFor([&] { return recorder.received.size() == 3; }));
    EXPECT_EQ(recorder.events, (QStringList{QString("trigger %1 3").arg(second),
                                            QString("trigger %1 3").arg(third), "avail 3 ONZ"}));
}

TEST_F(ComPortEvents, FlushForgetsAHalfReceivedTrigger) {
    EventRecorder recorder;
    recorder.Attach(port);
    port.AddDataTrigger("OK", false);
    pty.Write("O");
    ASSERT_TRUE(WaitFor([&] { return recorder.events.size() == 1; }));
    // "O" has already left the buffer; what is dropped here is the half match. Otherwise "K" would
    // complete "OK" and a trigger event would precede the last line.
    port.FlushInBuffer();
    pty.Write("K");
    ASSERT_TRUE(WaitFor([&] { return recorder.events.size() == 2; }));
    EXPECT_EQ(recorder.events, (QStringList{"avail 1 O", "avail 1 K"}));
}

// What a trigger handler does to the rest of the same chunk's delivery.
TEST_F(ComPortEvents, HandlerChangesInsideAnEventApplyAtOnce) {
    QStringList seen;
    const quint16 n = port.AddDataTrigger("N", false);
    const quint16 o = port.AddDataTrigger("O", false);
    port.OnTriggerData = [&](ComPort* cp, quint16 handle) {
        seen << QString("trigger %1").arg(handle);
        // Like a window taking the port over: the other trigger goes, a new reader comes.
        cp->RemoveTrigger(o);
        cp->OnTriggerAvail = [&](ComPort* p, quint16 count) {
            seen << QString("new reader %1").arg(count);
            while (p->CharReady())
                p->GetChar();
        };
    };
    port.OnTriggerAvail = [&](ComPort*, quint16) { seen << "old reader"; };
    pty.Write("NO");
    ASSERT_TRUE(WaitFor([&] { return seen.size() == 2; }));
    // WaitFor stops at the second event; this leaves time for an unwanted third one to show.
    RunEventsFor(20);
    EXPECT_EQ(seen, (QStringList{QString("trigger %1").arg(n), "new reader 2"}));
}

TEST_F(ComPortEvents, HandlerClosingThePortEndsTheDelivery) {
    QStringList seen;
    port.AddDataTrigger("A", false);
    port.AddDataTrigger("B", false);
    port.OnTriggerData = [&](ComPort* cp, quint16 handle) {
        seen << QString("trigger %1").arg(handle);
        // Closing at "A" has to cancel both the trigger for "B" and the data event of the same
        // chunk.
        cp->Close();
    };
    port.OnTriggerAvail = [&](ComPort*, quint16) { seen << "avail"; };
    pty.Write("AB");
    ASSERT_TRUE(WaitFor([&] { return !seen.isEmpty(); }));
    RunEventsFor(20);
    EXPECT_EQ(seen, QStringList{"trigger 1"});
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(ComPortEvents, HandlerWaitingForMoreBytesWhileProcessingEventsGetsThem) {
    QByteArray reply;
    bool completeInside = false;
    // Tells the outer call from those made while it waits: only the first asks for more, the
    // nested ones just collect. The reply is whole at 1 + 3 = 4 bytes.
    int depth = 0;
    port.OnTriggerAvail = [&](ComPort* cp, quint16) {
        ++depth;
        while (cp->CharReady())
            reply += cp->GetChar();
        // Like a reply collector that asks for the value, then lets messages through until the
        // whole reply is in.
        if (depth == 1) {
            // The length is given because the first byte is zero and would end a C string at once.
            pty.Write(QByteArray("\x00\x1f\x40", 3));
            completeInside = WaitFor([&] { return reply.size() == 4; });
        }
        --depth;
    };
    pty.Write("T");
    ASSERT_TRUE(WaitFor([&] { return reply.size() == 4; }));
    EXPECT_TRUE(completeInside);
    EXPECT_EQ(reply.toHex(' '), QByteArray("54 00 1f 40"));
}

TEST_F(ComPortEvents, WithoutHandlersBytesStayBuffered) {
    port.OnTriggerAvail = nullptr;
    port.OnTriggerData = nullptr;
    port.AddDataTrigger("T", false);
    pty.Write("T12");
    // All three bytes remain, the trigger's own "T" included: a match consumes nothing.
    ASSERT_TRUE(WaitFor([&] { return port.InBuffUsed() == 3; }));
    EXPECT_EQ(port.GetChar(), 'T');
}
