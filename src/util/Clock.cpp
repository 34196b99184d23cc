#include "util/Clock.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace {

class SteadyAlarm : public Alarm {
public:
    explicit SteadyAlarm(std::function<void()> ring) {
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, std::move(ring));
    }
    void Start(qint64 ms) override {
        timer_.start(int(std::clamp<qint64>(ms, 0, std::numeric_limits<int>::max())));
    }
    void Stop() override { timer_.stop(); }
    bool IsActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

class Steady : public Clock {
public:
    Steady() { origin_.start(); }
    qint64 NowMs() const override { return origin_.elapsed(); }
    std::unique_ptr<Alarm> NewAlarm(std::function<void()> ring) override {
        return std::make_unique<SteadyAlarm>(std::move(ring));
    }

private:
    QElapsedTimer origin_;
};

} // namespace

PClock SteadyClock() {
    static const PClock clock = std::make_shared<Steady>();
    return clock;
}

class ManualAlarm : public Alarm {
public:
    ManualAlarm(ManualClock& clock, std::function<void()> ring)
        : clock_(clock), ring_(std::move(ring)) {}
    ~ManualAlarm() override { Stop(); }

    void Start(qint64 ms) override {
        Stop();
        key_ = {clock_.now_ + std::max<qint64>(ms, 0), clock_.order_++};
        clock_.due_.emplace(key_, this);
        active_ = true;
    }
    void Stop() override {
        if (!active_)
            return;
        const auto [first, last] = clock_.due_.equal_range(key_);
        for (auto i = first; i != last; ++i)
            if (i->second == this) {
                clock_.due_.erase(i);
                break;
            }
        active_ = false;
    }
    bool IsActive() const override { return active_; }

    void Ring() {
        active_ = false;
        ring_();
    }

private:
    ManualClock& clock_;
    std::function<void()> ring_;
    std::pair<qint64, quint64> key_{};
    bool active_ = false;
};

std::unique_ptr<Alarm> ManualClock::NewAlarm(std::function<void()> ring) {
    return std::make_unique<ManualAlarm>(*this, std::move(ring));
}

void ManualClock::Advance(qint64 ms) {
    const qint64 end = now_ + std::max<qint64>(ms, 0);
    // An alarm may start or stop others as it rings: the first one due is looked for afresh.
    while (!due_.empty() && due_.begin()->first.first <= end) {
        const auto first = due_.begin();
        ManualAlarm* alarm = first->second;
        now_ = std::max(now_, first->first.first);
        due_.erase(first);
        alarm->Ring();
    }
    now_ = end;
}

qint64 ManualClock::NextAlarmIn() const {
    return due_.empty() ? 0 : std::max<qint64>(due_.begin()->first.first - now_, 0);
}
