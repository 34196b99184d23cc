#pragma once

#include <QObject>
#include <QSocketNotifier>

// A single-shot timer to the nanosecond (a Linux timerfd watched by the event loop): the line's
// bytes and the replies leave when they are due, not at the next whole ms as with QTimer.
class NsTimer : public QObject {
    Q_OBJECT

public:
    explicit NsTimer(QObject* parent = nullptr);
    ~NsTimer() override;

    // Fires once, `delayNs` from now (at once for 0 or less); replaces a start not yet fired.
    void StartNs(qint64 delayNs);
    void Stop();

signals:
    void timeout();

private:
    void OnReadable();

    int fd_;
    QSocketNotifier* notifier_;
};
