#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

// The instrument's receive line: bytes the program writes at once would come in one after the
// other at the line's pace (10 bits per byte at the baud rate, times the line scale). Tells when
// the last byte of a chunk would have arrived, so that a command is answered only once it could
// have been received. Without pacing every chunk is in at once.
class ReceivePace {
public:
    ReceivePace(qint32 baud, double lineScale);

    // The chunk of `count` bytes just read: the moment its last byte is in, on this line's clock.
    qint64 Arrive(qsizetype count);
    // Now, on this line's clock.
    qint64 NowNs() const { return clock_.nsecsElapsed(); }
    // Ns from now until `dueNs`; 0 once it has passed.
    qint64 NsUntil(qint64 dueNs) const;

private:
    qint64 byteNs_;
    QElapsedTimer clock_;
    qint64 freeNs_ = 0; // the moment the line is free of the bytes received so far
};
