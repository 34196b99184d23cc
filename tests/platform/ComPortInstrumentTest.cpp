#include "PtyPair.h"
#include "platform/ComPort.h"
#include "support/Attente.h"
#include "support/VirtualInstrument.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr quint32 InstrumentCom = 50;
const QByteArray Esc("\x1b");
// The length is given because the first byte is zero: without it the text would end there and the
// array would be empty.
const QByteArray Reading0_8("\x00\x1f\x40", 3);

// Puts the wavelength in as two bytes, high byte first: 500 is 0x01F4, which gives 1B 31 01 F4 01
// 4A FF.
QByteArray Move(quint16 lambda) {
    QByteArray bytes("\x1b\x31");
    bytes.append(char(lambda >> 8)).append(char(lambda & 0xFF)).append("\x01\x4a\xff");
    return bytes;
}

} // namespace

class ComPortWithInstrument : public ::testing::Test {
protected:
    void Start(const QStringList& options) {
        instrument = std::make_unique<VirtualInstrument>(
            QStringList{"--time-scale", "0.01", "--noise", "0"} + options);
        ASSERT_TRUE(instrument->start()) << instrument->errorOutput().toStdString();
        port.SetComNumber(InstrumentCom);
        port.SetBaud(4800);
        port.Open();
    }

    std::unique_ptr<VirtualInstrument> instrument;
    ComPort port;
};

// The event-driven reading of one point: the move ends on ESC, the reading on "T", and the bytes
// collected from "T" on are "T" and the three-byte value.
TEST_F(ComPortWithInstrument, PointByPointReadingCollectsTheTAndTheValue) {
    Start({"--raw", "1F40"});
    quint16 hLambda = 0;
    quint16 hAbs = 0;
    QByteArray reponse;
    port.OnTriggerData = [&](ComPort* cp, quint16 handle) {
        if (handle == hLambda) {
            // The trigger on "T" is set before the reading is asked for, so the reply cannot come
            // ahead of it.
            hAbs = cp->AddDataTrigger("T", false);
            cp->RemoveTrigger(hLambda);
            hLambda = 0;
            reponse.clear();
            cp->PutString("\x1b\x32");
        } else if (handle == hAbs) {
            cp->RemoveTrigger(hAbs);
            hAbs = 0;
            // The trigger fires before the data-available handler gets the same bytes. Clearing
            // here drops what came earlier and still keeps the "T", which is read afterwards.
            reponse.clear();
            cp->PutString("E");
        }
    };
    port.OnTriggerAvail = [&](ComPort* cp, quint16 count) {
        for (quint16 i = 0; i < count && cp->CharReady(); ++i)
            reponse += cp->GetChar();
    };
    for (const quint16 lambda : {500, 520, 700}) {
        reponse.clear();
        hLambda = port.AddDataTrigger(Esc, false);
        port.PutString(Move(lambda));
        // Handle 0 stands for no trigger, so both zeros show that the two steps have run. The size
        // alone could be met by other bytes.
        ASSERT_TRUE(WaitFor([&] { return reponse.size() >= 4 && hAbs == 0 && hLambda == 0; }))
            << lambda;
        RunEventsFor(20);
        EXPECT_EQ(reponse.toHex(' '), (QByteArray("T") + Reading0_8).toHex(' ')) << lambda;
    }
}

TEST_F(ComPortWithInstrument, ScanBlockArrivesWholeAcrossDataEvents) {
    // The block comes in pieces 30 ms apart, as a slow line delivers it.
    Start({"--raw", "0064", "--time-scale", "0.001", "--fault", "split", "--fault-on", "scan",
           "--split-size", "100", "--split-gap", "30"});
    quint16 blank = port.AddDataTrigger(Esc, true);
    bool blankDone = false;
    port.OnTriggerData = [&](ComPort* cp, quint16 handle) {
        if (handle == blank) {
            cp->RemoveTrigger(blank);
            blank = 0;
            blankDone = true;
        }
    };
    QByteArray block;
    int events = 0;
    port.OnTriggerAvail = [&](ComPort* cp, quint16 count) {
        ++events;
        for (quint16 i = 0; i < count && cp->CharReady(); ++i)
            block += cp->GetChar();
    };
    port.PutString(QByteArray("\x1b\x34\x01\x7c\x02\x94\x03\x05\x01\x4a", 10));
    ASSERT_TRUE(WaitFor([&] { return blankDone; }, 5000));
    block.clear();
    events = 0;
    port.PutString("\x1b\x35");
    // 569 bytes are 7 in front and 281 values of two bytes: 7 + 2 × 281.
    ASSERT_TRUE(WaitFor([&] { return block.size() >= 569; }, 5000));
    RunEventsFor(20);
    ASSERT_EQ(block.size(), 569);
    EXPECT_EQ(block.mid(2, 5).toHex(' '), QByteArray("01 7c 01 19 01"));
    EXPECT_EQ(block.mid(7), QByteArray("\x00\x64", 2).repeated(281));
    EXPECT_GT(events, 1);
}
