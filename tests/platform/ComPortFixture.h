#pragma once

#include "PtyPair.h"
#include "platform/ComPort.h"
#include "platform/PortMap.h"

#include <QByteArray>
#include <QStringList>
#include <gtest/gtest.h>

// A port opened on a raw pseudo-terminal mapped to COM7; the test plays the instrument's end.
class ComPortFixture : public ::testing::Test {
protected:
    static constexpr quint32 TestCom = 7;

    void SetUp() override {
        ASSERT_TRUE(pty.IsValid());
        SetPortMap({{TestCom, pty.LinkPath()}});
        port.SetComNumber(TestCom);
        port.SetBaud(9600);
        port.Open();
        ASSERT_TRUE(port.IsOpen());
    }

    void TearDown() override {
        port.Close();
        ResetPortMap();
    }

    PtyPair pty;
    ComPort port;
};

// Records the port's events as text: "trigger <handle> <bytes buffered>" and
// "avail <count> <bytes read>"; the data-available handler reads what is waiting.
struct EventRecorder {
    QStringList events;
    QByteArray received;

    void Attach(ComPort& port) {
        port.OnTriggerData = [this](ComPort* cp, quint16 handle) {
            events << QStringLiteral("trigger %1 %2").arg(handle).arg(cp->InBuffUsed());
        };
        port.OnTriggerAvail = [this](ComPort* cp, quint16 count) {
            QByteArray got;
            while (cp->CharReady())
                got += cp->GetChar();
            received += got;
            events << QStringLiteral("avail %1 %2").arg(count).arg(QString::fromLatin1(got));
        };
    }
};
