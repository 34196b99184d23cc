#pragma once

#include "support/VirtualInstrument.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

// The program's side of the virtual instrument's line, opened raw on its link, for tests that
// check the exact bytes.
class InstrumentLine {
public:
    explicit InstrumentLine(const QString& link);
    ~InstrumentLine();
    InstrumentLine(const InstrumentLine&) = delete;
    InstrumentLine& operator=(const InstrumentLine&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    void Open();
    void Close();
    void Send(const QByteArray& bytes);
    QByteArray Receive(qsizetype count, int timeoutMs = 2000);
    // Sends a command and collects up to `count` reply bytes.
    QByteArray Exchange(const QByteArray& command, qsizetype count, int timeoutMs = 2000);

private:
    QString link_;
    int fd_ = -1;
};

// The instrument's commands.
namespace Commands {
QByteArray Poll();
QByteArray Move(quint16 lambda);
QByteArray Zero();
QByteArray Measure();
QByteArray Read();
QByteArray Blank(quint16 first, quint16 last, quint8 speed);
QByteArray Scan();
} // namespace Commands

// Word of a reading or of a scan point, high byte first at `at`.
quint16 WordAt(const QByteArray& bytes, qsizetype at);
// Absorbance of a scan point's word, read as signed.
double SignedAbsorbance(quint16 word);

// Starts the instrument with fast times and exact values plus `options`, and opens its line.
class InstrumentTest : public ::testing::Test {
protected:
    void Start(const QStringList& options);

    std::unique_ptr<VirtualInstrument> instrument;
    std::unique_ptr<InstrumentLine> line;
};
