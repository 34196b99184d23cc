/*
 * Holds the pieces to send in a queue and writes each to the pseudo-terminal as its bytes come
 * due. Send starts a piece itself when the queue was empty; after that the timer calls Pump, which
 * writes what is due and rearms the timer, and Finish moves on to the next piece. The clock, the
 * offset and the sent count belong to the front piece alone, so StartPiece resets them.
 */
#include "Line.h"

#include "Pty.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <unistd.h>

namespace {

constexpr double BitsPerByte = 10.0; // start bit, 8 data bits, stop bit
constexpr double NsPerSecond = 1e9;
constexpr qint64 NsPerMs = 1000000;
constexpr int RetryMs = 5;

} // namespace

// At 4800 baud and a scale of 1 a byte takes 10 * 1e9 / 4800 = 2083333 ns.
Line::Line(Pty& pty, qint32 baud, double timeScale, qint64 spinNs, QObject* parent)
    : QObject(parent), pty_(pty),
      byteNs_(baud > 0 ? std::llround(BitsPerByte * NsPerSecond / baud * timeScale) : 0),
      timer_(spinNs) {
    connect(&timer_, &NsTimer::timeout, this, &Line::Pump);
}

void Line::Send(const QByteArray& bytes, int pauseBeforeMs, qint64 startedAgoNs) {
    queue_.append(Piece{bytes, pauseBeforeMs, queue_.isEmpty() ? startedAgoNs : 0});
    if (queue_.size() == 1)
        StartPiece();
}

void Line::StartPiece() {
    started_ = false;
    sent_ = 0;
    offsetNs_ = 0;
    const Piece& piece = queue_.front();
    if (piece.pauseBeforeMs <= 0 && piece.startedAgoNs > 0) {
        started_ = true;
        clock_.start();
        offsetNs_ = piece.startedAgoNs;
        Pump();
        return;
    }
    timer_.StartNs(qint64(std::max(0, piece.pauseBeforeMs)) * NsPerMs);
}

void Line::Pump() {
    if (queue_.isEmpty())
        return;
    if (!started_) {
        started_ = true;
        clock_.start();
    }
    const QByteArray& bytes = queue_.front().bytes;
    // With nobody on the other side the whole rest of the piece is dropped, not kept for later.
    if (!pty_.PeerConnected()) {
        Finish();
        return;
    }
    // A byte leaves the line once its ten bits have been sent.
    const qsizetype due =
        byteNs_ == 0 ? bytes.size() : std::min<qsizetype>(bytes.size(), ElapsedNs() / byteNs_);
    if (due > sent_) {
        const ssize_t n = ::write(pty_.MasterFd(), bytes.constData() + sent_, size_t(due - sent_));
        if (n > 0)
            sent_ += n;
        else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            Finish();
            return;
        }
    }
    if (sent_ == bytes.size()) {
        Finish();
        return;
    }
    // A short write leaves due above sent_, so it is tried again after RetryMs; otherwise the wait
    // lasts until the next byte's last bit.
    const qint64 nextNs = (sent_ + 1) * byteNs_ - ElapsedNs();
    timer_.StartNs(due > sent_ ? RetryMs * NsPerMs : nextNs);
}

qint64 Line::ElapsedNs() const {
    return clock_.nsecsElapsed() + offsetNs_;
}

void Line::Finish() {
    queue_.removeFirst();
    if (!queue_.isEmpty())
        StartPiece();
}
