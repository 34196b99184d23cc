#pragma once

#include <QtGlobal>

// The serial component's clock: time-outs are counted in ticks of 55 ms.
constexpr int TickMs = 55;

// Ticks since an arbitrary fixed origin, from a monotonic millisecond clock (never goes back).
quint32 TickCount();

// The monotonic clock in milliseconds behind TickCount(), for waits that must end on a tick.
qint64 TickClockMs();
