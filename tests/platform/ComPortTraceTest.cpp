/*
 * Runs one fixed exchange over the line and compares the trace file, the log file, or the lack of
 * both with what was switched on. File names and switches are set before Exchange, and
 * WriteTraceAndLog is called after it, before the files are read.
 */
#include "ComPortFixture.h"
#include "support/Attente.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class ComPortTrace : public ComPortFixture {
protected:
    // ESC Z sent, "OK" received and read out, then "E" sent: in this order on the line.
    void Exchange() {
        port.OnTriggerAvail = [this](ComPort* cp, quint16) {
            while (cp->CharReady())
                lus += cp->GetChar();
        };
        port.AddDataTrigger("O", true);
        port.PutString("\x1bZ");
        // Reading the command at the far end before answering fixes the order of sent and received
        // lines in the trace.
        ASSERT_EQ(pty.Read(2), QByteArray("\x1bZ"));
        pty.Write("OK");
        ASSERT_TRUE(WaitFor([this] { return lus == "OK" && !port.CharReady(); }));
        port.PutString("E");
    }

    QByteArray lus; // what the data-available handler read

    // Declared before the two paths because members are initialised in this order and both paths
    // are built from the folder.
    QTemporaryDir folder;
    QString trace = folder.filePath("Vexo.trc");
    QString log = folder.filePath("Vexo.log");
};

TEST_F(ComPortTrace, WritesEveryByteSentAndReceivedWhenSwitchedOn) {
    port.TraceName = trace;
    port.Tracing = true;
    Exchange();
    port.WriteTraceAndLog();
    // One line for each transfer, bytes in hexadecimal: 1B 5A is ESC Z, 4F 4B is "OK" and 45 is
    // "E".
    EXPECT_EQ(FileBytes(trace), QByteArray("TX 1B 5A\nRX 4F 4B\nTX 45\n"));
    EXPECT_FALSE(QFile::exists(log));
}

TEST_F(ComPortTrace, LogsOperationsAndEventsWhenSwitchedOn) {
    port.LogName = log;
    port.Logging = true;
    Exchange();
    port.WriteTraceAndLog();
    const QString text = QString::fromUtf8(FileBytes(log));
    for (const char* line : {"add trigger 1 on 4F", "send 1B 5A", "receive 4F 4B", "trigger 1",
                             "data available 2", "send 45"})
        EXPECT_TRUE(text.contains(line)) << line;
    EXPECT_FALSE(QFile::exists(trace));
}

TEST_F(ComPortTrace, WritesNothingUnlessSwitchedOn) {
    port.TraceName = trace;
    port.LogName = log;
    Exchange();
    port.WriteTraceAndLog();
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}
