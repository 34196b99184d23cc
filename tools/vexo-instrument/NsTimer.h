#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QSocketNotifier>

// A single-shot timer to the nanosecond (a Linux timerfd watched by the event loop): the line's
// bytes and the replies leave when they are due, not at the next whole ms as with QTimer. A
// sleeping process may wake a good part of a byte late on a loaded or virtual machine: with a
// spin margin the timer wakes that much early and waits out the rest on the clock.
class NsTimer : public QObject {
    Q_OBJECT

public:
    explicit NsTimer(qint64 spinNs = 0, QObject* parent = nullptr);
    ~NsTimer() override;

    // Fires once, `delayNs` from now (at once for 0 or less); replaces a start not yet fired.
    void StartNs(qint64 delayNs);
    void Stop();

signals:
    void timeout();

private:
    void OnReadable();

    qint64 spinNs_;
    int fd_;
    QSocketNotifier* notifier_;
    QDeadlineTimer due_;
};
