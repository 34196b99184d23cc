/*
 * Derives ticks from a monotonic millisecond clock, rounding down: 109 ms is tick 1.
 */
#include "platform/Ticks.h"

#include <chrono>

qint64 TickClockMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

quint32 TickCount() {
    return static_cast<quint32>(TickClockMs() / TickMs);
}
