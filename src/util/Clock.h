#pragma once

#include <QtGlobal>
#include <functional>
#include <map>
#include <memory>

class QTimer;

// A single-shot alarm on a clock: Start(ms) rings it once that many milliseconds of the clock
// have passed, from the event loop (a real clock) or from the clock's Advance (a manual one).
// Starting it again moves the ring; Stop cancels it.
class Alarm {
public:
    virtual ~Alarm() = default;
    virtual void Start(qint64 ms) = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
};

// The program's one clock: monotonic milliseconds and the alarms that ring on them. The
// instrument exchanges, the port's time limits and the windows read the same one, so that a test
// replaces it with a ManualClock and never waits out a real limit.
class Clock {
public:
    virtual ~Clock() = default;
    virtual qint64 NowMs() const = 0;
    // The alarm calls `ring` on the thread that created it; it must not outlive what `ring` uses.
    virtual std::unique_ptr<Alarm> NewAlarm(std::function<void()> ring) = 0;
};

using PClock = std::shared_ptr<Clock>;

// The steady clock of the machine, its alarms Qt's precise timers.
PClock SteadyClock();

// A clock that only moves when told: Advance rings every alarm that falls due on the way, in
// the order of their times, each with the clock set to its own time.
class ManualClock : public Clock {
public:
    qint64 NowMs() const override { return now_; }
    std::unique_ptr<Alarm> NewAlarm(std::function<void()> ring) override;

    void Advance(qint64 ms);
    // Whether an alarm is due to ring; when one is, the time left until the first.
    bool HasAlarm() const { return !due_.empty(); }
    qint64 NextAlarmIn() const;

private:
    friend class ManualAlarm;
    qint64 now_ = 0;
    quint64 order_ = 0; // alarms due at the same time ring in the order they were started
    std::multimap<std::pair<qint64, quint64>, class ManualAlarm*> due_;
};
