// The serial trace and log files written at the end of a run: whole, or not at all.
#include "platform/SerialTrace.h"

#include "support/DisqueDeTest.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray Octets(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(illisible)");
}

TEST(SerialTraceFile, TheTraceIsWrittenWholeInUtf8) {
    SerialTrace trace;
    trace.RecordBytes(SerialTrace::Direction::Sent, "T");
    trace.RecordBytes(SerialTrace::Direction::Received, "\x1b");
    QTemporaryDir dossier;
    const QString nom = dossier.filePath("vexo.trace");
    ASSERT_TRUE(SerialTrace::WriteFile(nom, trace.TraceText() + "é"));
    EXPECT_EQ(Octets(nom), "TX 54\nRX 1B\n\xC3\xA9");
}

TEST(SerialTraceFile, AFileThatCannotBeWrittenWholeLeavesTheOldOne) {
    EXPECT_FALSE(SerialTrace::WriteFile("/dev/full", "TX 54\n"));
    TDisqueDeTest disque;
    DISQUE_DE_TEST_OU_PASSE(disque);
    const QString nom = disque.Chemin("vexo.log");
    ASSERT_TRUE(SerialTrace::WriteFile(nom, "ancien\n"));
    ASSERT_TRUE(disque.Remplit());
    EXPECT_FALSE(SerialTrace::WriteFile(nom, QString(20000, 'x')));
    EXPECT_EQ(Octets(nom), "ancien\n");
}

} // namespace
