/*
 * Talks to the instrument in exact bytes over a descriptor opened on its link. Commands builds the
 * byte strings, Exchange sends one and gathers the reply, and WordAt with SignedAbsorbance turn
 * reply bytes into numbers. InstrumentTest::Start must come first in a test, as it creates both
 * the instrument and the line.
 */
#include "InstrumentLine.h"

#include "support/FdIo.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr quint16 GotoTrailer = 330;
constexpr double CountsPerAbsorbance = 10000.0;
constexpr quint16 SignedLimit = 32767;

// High byte first: 330 is 0x014A and is appended as 01 4A.
void AppendWord(QByteArray& bytes, quint16 word) {
    bytes.append(char(word >> 8));
    bytes.append(char(word & 0xFF));
}

} // namespace

InstrumentLine::InstrumentLine(const QString& link) : link_(link) {
    Open();
}

InstrumentLine::~InstrumentLine() {
    Close();
}

void InstrumentLine::Open() {
    // Closing first lets a test call Open again to reconnect without leaking the old descriptor.
    Close();
    // O_NOCTTY keeps the terminal from becoming this process's controlling one. On failure fd_ is
    // negative: IsOpen is false, Send writes nothing and Receive returns nothing.
    fd_ = ::open(link_.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
}

void InstrumentLine::Close() {
    if (fd_ >= 0)
        ::close(fd_);
    // Reset so that a second Close cannot close a descriptor number since reused elsewhere.
    fd_ = -1;
}

void InstrumentLine::Send(const QByteArray& bytes) {
    WriteBytes(fd_, bytes);
}

QByteArray InstrumentLine::Receive(qsizetype count, int timeoutMs) {
    return ReadBytes(fd_, count, timeoutMs);
}

QByteArray InstrumentLine::Exchange(const QByteArray& command, qsizetype count, int timeoutMs) {
    Send(command);
    return Receive(count, timeoutMs);
}

namespace Commands {

QByteArray Poll() {
    return QByteArray("\x1bZ");
}

// Move(500) gives 1B 31 01 F4 01 4A FF.
QByteArray Move(quint16 lambda) {
    QByteArray bytes("\x1b\x31");
    AppendWord(bytes, lambda);
    AppendWord(bytes, GotoTrailer);
    bytes.append('\xff');
    return bytes;
}

QByteArray Zero() {
    return QByteArray("\x1b\x30");
}

QByteArray Measure() {
    return QByteArray("\x1b\x32");
}

QByteArray Read() {
    return QByteArray("E");
}

// Blank(200, 800, 1) gives 1B 34 00 C8 03 20 03 01 01 4A. The words are appended byte by byte
// because a string literal would end at the 00.
QByteArray Blank(quint16 first, quint16 last, quint8 speed) {
    QByteArray bytes("\x1b\x34");
    AppendWord(bytes, first);
    AppendWord(bytes, last);
    bytes.append('\x03');
    bytes.append(char(speed));
    AppendWord(bytes, GotoTrailer);
    return bytes;
}

QByteArray Scan() {
    return QByteArray("\x1b\x35");
}

} // namespace Commands

quint16 WordAt(const QByteArray& bytes, qsizetype at) {
    // The quint8 casts prevent sign extension where char is signed; 01 F4 gives 500. Both at and
    // at + 1 must lie inside the array.
    return quint16((quint8(bytes.at(at)) << 8) | quint8(bytes.at(at + 1)));
}

double SignedAbsorbance(quint16 word) {
    // 12345 gives 1.2345; 55535 is above the limit and gives (55535 - 65535) / 10000 = -1.
    return word > SignedLimit ? (word - 65535) / CountsPerAbsorbance : word / CountsPerAbsorbance;
}

void InstrumentTest::Start(const QStringList& options) {
    instrument = std::make_unique<VirtualInstrument>(
        QStringList{"--time-scale", "0.01", "--noise", "0"} + options);
    // A failed assertion returns from Start only, perhaps with line still null; the calling test
    // continues unless it checks for the failure.
    ASSERT_TRUE(instrument->start()) << instrument->errorOutput().toStdString();
    line = std::make_unique<InstrumentLine>(instrument->link());
    ASSERT_TRUE(line->IsOpen());
}
