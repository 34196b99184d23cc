/*
 * Arms a timerfd and turns its expiry into the timeout signal. StartNs has the descriptor wake
 * spinNs_ early and keeps the true deadline in due_; OnReadable then loops on the clock up to that
 * deadline before it emits.
 */
#include "NsTimer.h"

#include <chrono>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {

constexpr qint64 NsPerSecond = 1000000000;
constexpr qint64 SoonestNs = 1; // a zero expiry would disarm the timer

} // namespace

NsTimer::NsTimer(qint64 spinNs, QObject* parent)
    : QObject(parent), spinNs_(std::max<qint64>(spinNs, 0)),
      fd_(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)),
      notifier_(new QSocketNotifier(fd_, QSocketNotifier::Read, this)) {
    connect(notifier_, &QSocketNotifier::activated, this, &NsTimer::OnReadable);
}

NsTimer::~NsTimer() {
    ::close(fd_);
}

void NsTimer::StartNs(qint64 delayNs) {
    due_ = QDeadlineTimer(std::chrono::nanoseconds(std::max<qint64>(delayNs, 0)), Qt::PreciseTimer);
    // A delay of 2083333 with a margin of 50000 sleeps 2033333 ns; one shorter than the margin
    // sleeps 1.
    const qint64 ns = std::max(delayNs - spinNs_, SoonestNs);
    itimerspec when{};
    when.it_value.tv_sec = time_t(ns / NsPerSecond);
    when.it_value.tv_nsec = long(ns % NsPerSecond);
    timerfd_settime(fd_, 0, &when, nullptr);
}

void NsTimer::Stop() {
    const itimerspec never{};
    timerfd_settime(fd_, 0, &never, nullptr);
}

void NsTimer::OnReadable() {
    quint64 expirations = 0;
    // Reading clears the expiry, or the notifier would fire again at once.
    if (::read(fd_, &expirations, sizeof expirations) != ssize_t(sizeof expirations))
        return;
    while (spinNs_ > 0 && !due_.hasExpired()) {
    }
    emit timeout();
}
