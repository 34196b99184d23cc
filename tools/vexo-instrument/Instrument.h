#pragma once

#include "CommandLog.h"
#include "CommandParser.h"
#include "Faults.h"
#include "Line.h"
#include "NsTimer.h"
#include "Optics.h"
#include "Options.h"
#include "Pty.h"
#include "ReceivePace.h"

#include <QList>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

// The virtual instrument on its pseudo-terminal: reads the commands, answers each one after the
// time the real instrument takes (times the time scale), one command after the other.
class Instrument : public QObject {
    Q_OBJECT

public:
    // `early`: where the commands that come before the reply to the one before has left go.
    Instrument(const InstrumentOptions& options, Pty& pty, CommandLog& log, CommandLog& early,
               QObject* parent = nullptr);

signals:
    // The hang-up fault struck: the instrument has closed its side of the line.
    void hungUp();

private:
    struct Received {
        Command command;
        qint64 dueNs = 0; // when its last byte is in, on the receive line's clock
    };

    struct Reply {
        int delayMs = 0; // instrument time before the reply
        QByteArray bytes;
    };

    void OnReadable();
    void WatchForPeer();
    void Receive(const QByteArray& bytes);
    void DropIncomplete();
    void ProcessNext();
    Reply Answer(const Command& command);
    Reply AnswerPoll();
    Reply AnswerMove(const Command& command);
    Reply AnswerBlank(const Command& command);
    Reply AnswerScan();
    Reply AnswerRead() const;
    void OnReplyDue();
    void SendReply();
    int Scaled(int instrumentMs) const;
    int ScanMsPerNm() const;

    InstrumentOptions options_;
    Pty& pty_;
    CommandLog& log_;
    CommandLog& early_;
    Line line_;
    ReceivePace receivePace_;
    Optics optics_;
    FaultInjector faults_;
    CommandParser parser_;
    QSocketNotifier readable_;
    QTimer peerWatch_;
    QTimer incomplete_;
    NsTimer replyTimer_;
    QList<Received> pending_;
    Reply reply_;              // the reply being prepared
    qint64 replyDueNs_ = 0;    // when the instrument is done with it, on the receive clock
    bool replyFaulty_ = false; // the fault strikes it
    bool busy_ = false;
    int polls_ = 0;
    int speed_;
};
