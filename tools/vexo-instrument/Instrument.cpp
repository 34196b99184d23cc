/*
 * Plays the instrument on a pseudo-terminal. OnReadable passes the bytes to Receive, which cuts
 * them into commands and queues them in pending_; ProcessNext takes one, prepares its reply and
 * arms replyTimer_, and OnReplyDue sends the reply and goes on to the next. busy_ holds from the
 * taking of a command to the sending of its reply, so commands are answered singly and in order.
 * While no program has the device open, peerWatch_ polls for one in place of the read notifier.
 */
#include "Instrument.h"

#include "ScanEncoder.h"
#include "ScanShape.h"

#include <QCoreApplication>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <unistd.h>

namespace {

// The real instrument's times, in ms.
constexpr int PollMs = 20;
constexpr int MoveBaseMs = 100;
constexpr int MovePerNmMs = 3;
constexpr int ZeroMs = 1500;
constexpr int MeasureMs = 800;
constexpr int ReadMs = 10;
// At the default speed of 5 this makes 480 ms per nm.
constexpr int ScanMsPerNmAtSpeed1 = 2400; // divided by the speed code of the blank command
constexpr int DefaultSpeed = 5;

// Times of this program's own, not of the instrument: not scaled.
constexpr int PeerWatchMs = 10;
constexpr int IncompleteMs = 500;

constexpr qsizetype ReadChunk = 4096;
// 64 bits wide so that products are too: 3000 ms is already 3,000,000,000 ns, beyond a 32-bit int.
constexpr qint64 NsPerMs = 1000000;
constexpr qint64 NsPerUs = 1000;
constexpr char Done = 'T';
constexpr char TwoBytesReply[] = "PC";

// High byte first: 01 F4 gives 500. The casts to quint8 keep a byte of 80 or more from being
// extended as a negative number.
quint16 WordAt(const QByteArray& bytes, qsizetype at) {
    return quint16((quint8(bytes[at]) << 8) | quint8(bytes[at + 1]));
}

QByteArray PollBytes(PollReply reply) {
    switch (reply) {
    case PollReply::UpperO:
        return "O";
    case PollReply::LowerO:
        return "o";
    case PollReply::UpperN:
        return "N";
    case PollReply::LowerN:
        return "n";
    case PollReply::TwoBytes:
        return TwoBytesReply;
    case PollReply::Silent:
        return {};
    }
    return {};
}

} // namespace

Instrument::Instrument(const InstrumentOptions& options, Pty& pty, CommandLog& log,
                       CommandLog& early, QObject* parent)
    : QObject(parent), options_(options), pty_(pty), log_(log), early_(early),
      line_(pty, options.baud, LineScale(options), qint64(options.spinUs) * NsPerUs),
      receivePace_(options.receiveBaud, LineScale(options)), optics_(options),
      faults_(options.fault, options.seed), readable_(pty.MasterFd(), QSocketNotifier::Read),
      replyTimer_(qint64(options.spinUs) * NsPerUs), speed_(DefaultSpeed) {
    connect(&readable_, &QSocketNotifier::activated, this, &Instrument::OnReadable);
    peerWatch_.setInterval(PeerWatchMs);
    connect(&peerWatch_, &QTimer::timeout, this, &Instrument::WatchForPeer);
    incomplete_.setSingleShot(true);
    incomplete_.setInterval(IncompleteMs);
    connect(&incomplete_, &QTimer::timeout, this, &Instrument::DropIncomplete);
    connect(&replyTimer_, &NsTimer::timeout, this, &Instrument::OnReplyDue);
    // Sets the notifier and the watch timer according to whether a program already has the device
    // open.
    WatchForPeer();
}

void Instrument::OnReadable() {
    char buffer[ReadChunk];
    const ssize_t n = ::read(pty_.MasterFd(), buffer, sizeof buffer);
    if (n > 0) {
        Receive(QByteArray(buffer, n));
        return;
    }
    // Nothing to read for now; the device is still open and the notifier will fire again.
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    // The program closed the device: the master reports it at every turn until it comes back.
    // A command cut short by the close is forgotten.
    readable_.setEnabled(false);
    DropIncomplete();
    peerWatch_.start();
}

// Leaves exactly one of the two running: the read notifier when a program is there, the timer
// otherwise.
void Instrument::WatchForPeer() {
    const bool connected = pty_.PeerConnected();
    readable_.setEnabled(connected);
    if (connected)
        peerWatch_.stop();
    else
        peerWatch_.start();
}

void Instrument::Receive(const QByteArray& bytes) {
    // One time for the whole chunk, shared by the commands that end in it.
    const qint64 dueNs = receivePace_.Arrive(bytes.size());
    for (const Command& command : parser_.Feed(bytes)) {
        log_.Write(command);
        // Early means sent before the previous exchange was over: a reply in preparation, a
        // command waiting, or bytes still leaving on the line. The second command of one chunk
        // counts too, since the first is in pending_ by then.
        if (busy_ || !pending_.isEmpty() || !line_.Idle())
            early_.Write(command);
        pending_.append(Received{command, dueNs});
    }
    // Starting again at each chunk restarts the delay, so a command is dropped only after 500 ms
    // with nothing received.
    if (parser_.HasPartial())
        incomplete_.start();
    else
        incomplete_.stop();
    ProcessNext();
}

void Instrument::DropIncomplete() {
    incomplete_.stop();
    if (parser_.HasPartial())
        log_.WriteIncomplete(parser_.DropPartial());
}

void Instrument::ProcessNext() {
    if (busy_ || pending_.isEmpty())
        return;
    const Received received = pending_.takeFirst();
    const Command& command = received.command;
    // Strikes advances the fault counters, so it is asked once, when the command is taken, and the
    // verdict is kept in replyFaulty_ until the sending.
    const bool faulty = faults_.Strikes(command.kind);
    if (faulty && faults_.Kind() == FaultKind::HangUp) {
        // The watchers stop before the descriptor they use is closed. No reply is prepared and the
        // timer is not armed.
        readable_.setEnabled(false);
        peerWatch_.stop();
        pty_.Close();
        emit hungUp();
        return;
    }
    // The optics change here, when the command is taken; only the reply waits for the delay.
    reply_ = Answer(command);
    replyFaulty_ = faulty;
    busy_ = true;
    // The instrument starts on a command once its last byte is in; the reply is sent when its
    // first byte has had the time to leave the line.
    replyDueNs_ =
        std::max(received.dueNs, receivePace_.NowNs()) + qint64(Scaled(reply_.delayMs)) * NsPerMs;
    // An intact reply waits one byte time more, for its first byte to cross the line; a struck one
    // goes out at the due time.
    replyTimer_.StartNs(receivePace_.NsUntil(replyDueNs_ + (faulty ? 0 : line_.ByteNs())));
}

void Instrument::OnReplyDue() {
    SendReply();
    // Cleared before ProcessNext, which would otherwise return at once and leave the queue
    // standing.
    busy_ = false;
    ProcessNext();
}

void Instrument::SendReply() {
    // An unknown command or a silent poll has nothing to send, and a fault must not add a byte to
    // nothing.
    if (reply_.bytes.isEmpty())
        return;
    const QList<QByteArray> pieces =
        replyFaulty_ ? faults_.Apply(reply_.bytes) : QList{reply_.bytes};
    // For an intact reply this includes the byte time added to the timer. It goes with the first
    // piece only; the later ones are spaced by splitGapMs.
    const qint64 lateNs = receivePace_.NowNs() - replyDueNs_;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        // A one-byte reply that lost its byte leaves an empty piece here.
        if (!pieces[i].isEmpty())
            line_.Send(pieces[i], i == 0 ? 0 : options_.splitGapMs, i == 0 ? lateNs : 0);
    }
}

int Instrument::Scaled(int instrumentMs) const {
    return int(std::lround(instrumentMs * options_.timeScale));
}

// A value given in the options wins over the speed. The division is whole, so speed 7 gives 342
// ms, and a speed code of 0 counts as 1.
int Instrument::ScanMsPerNm() const {
    if (options_.scan.msPerNm)
        return *options_.scan.msPerNm;
    return ScanMsPerNmAtSpeed1 / std::max(speed_, 1);
}

Instrument::Reply Instrument::Answer(const Command& command) {
    switch (command.kind) {
    case CommandKind::Poll:
        return AnswerPoll();
    case CommandKind::Move:
        return AnswerMove(command);
    case CommandKind::Zero:
        optics_.Zero();
        return {ZeroMs, QByteArray(1, Done)};
    case CommandKind::Measure:
        optics_.Measure();
        return {MeasureMs, QByteArray(1, Done)};
    case CommandKind::Read:
        return AnswerRead();
    case CommandKind::Blank:
        return AnswerBlank(command);
    case CommandKind::Scan:
        return AnswerScan();
    case CommandKind::Unknown:
        break;
    }
    return {};
}

Instrument::Reply Instrument::AnswerPoll() {
    // With pollSwitch = 3, polls 0, 1 and 2 get pollFirst and the later ones pollThen.
    const PollReply reply = polls_ < options_.pollSwitch ? options_.pollFirst : options_.pollThen;
    ++polls_;
    return {PollMs, PollBytes(reply)};
}

Instrument::Reply Instrument::AnswerMove(const Command& command) {
    const quint16 target = WordAt(command.bytes, 2);
    // Measured before MoveTo, which changes the position. From 500 to 600 nm the delay is 100 +
    // 100 × 3 = 400 ms.
    const int distance = std::abs(int(target) - int(optics_.Lambda()));
    optics_.MoveTo(target);
    return {MoveBaseMs + distance * MovePerNmMs, QByteArray(1, Esc)};
}

Instrument::Reply Instrument::AnswerBlank(const Command& command) {
    const quint16 first = WordAt(command.bytes, 2);
    const quint16 last = WordAt(command.bytes, 4);
    // Set before the delay is worked out, since ScanMsPerNm reads it, and kept for the scans that
    // follow. From 400 to 500 nm at speed 5 the blank takes 100 × 480 = 48000 ms.
    speed_ = quint8(command.bytes[7]);
    optics_.Blank(first, last);
    return {std::abs(int(last) - int(first)) * ScanMsPerNm(), QByteArray(1, Esc)};
}

Instrument::Reply Instrument::AnswerScan() {
    const QList<double> values = optics_.Scan();
    QList<quint16> words;
    // A raw word from the options replaces each value, but their number, and so the length and the
    // duration, stays that of the scan.
    for (const double a : values)
        words.append(options_.raw ? *options_.raw : BlockWordOfAbsorbance(a));
    // The time runs over the intervals between values: 101 values make 100 steps.
    return {int(values.size() - 1) * ScanMsPerNm(),
            ShapedBlockReply(options_.scan, optics_.ScanFirst(), words)};
}

// Changes nothing in the optics, so repeated reads without a new command between them give the
// same value.
Instrument::Reply Instrument::AnswerRead() const {
    const QByteArray bytes =
        options_.raw ? ReadingReplyOfWord(*options_.raw) : ReadingReply(optics_.LastReading());
    return {ReadMs, bytes};
}
