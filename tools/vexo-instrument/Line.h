#pragma once

#include "NsTimer.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>

class Pty;

// The instrument's transmit line: sends pieces of bytes at the line's pace (10 bits per byte at
// the baud rate, times the time scale), in order, with an optional pause before a piece. Bytes
// sent while the program has the port closed are lost, as on a real line.
class Line : public QObject {
    Q_OBJECT

public:
    // `spinNs`: see NsTimer.
    Line(Pty& pty, qint32 baud, double timeScale, qint64 spinNs, QObject* parent = nullptr);

    // `startedAgoNs`: the piece should have started that long ago (its sender's timer fired
    // late); bytes already due then leave at once. Ignored behind another piece.
    void Send(const QByteArray& bytes, int pauseBeforeMs = 0, qint64 startedAgoNs = 0);
    // Every byte given has left.
    bool Idle() const { return queue_.isEmpty(); }
    // How long one byte takes on the line, 0 when the line is not paced.
    qint64 ByteNs() const { return byteNs_; }

private:
    struct Piece {
        QByteArray bytes;
        int pauseBeforeMs;
        qint64 startedAgoNs;
    };

    void StartPiece();
    void Pump();
    void Finish();
    qint64 ElapsedNs() const;

    Pty& pty_;
    qint64 byteNs_;
    QList<Piece> queue_;
    QElapsedTimer clock_;
    qint64 offsetNs_ = 0; // the piece's clock started that much before clock_
    qsizetype sent_ = 0;
    bool started_ = false;
    NsTimer timer_;
};
