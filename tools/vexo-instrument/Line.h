#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>

class Pty;

// The instrument's transmit line: sends pieces of bytes at the line's pace (10 bits per byte at
// the baud rate, times the time scale), in order, with an optional pause before a piece. Bytes
// sent while the program has the port closed are lost, as on a real line.
class Line : public QObject {
    Q_OBJECT

public:
    Line(Pty& pty, qint32 baud, double timeScale, QObject* parent = nullptr);

    void Send(const QByteArray& bytes, int pauseBeforeMs = 0);

private:
    struct Piece {
        QByteArray bytes;
        int pauseBeforeMs;
    };

    void StartPiece();
    void Pump();
    void Finish();

    Pty& pty_;
    qint64 byteNs_;
    QList<Piece> queue_;
    QElapsedTimer clock_;
    qsizetype sent_ = 0;
    bool started_ = false;
    QTimer timer_;
};
