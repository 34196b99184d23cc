#include "ReceivePace.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double BitsPerByte = 10.0; // start bit, 8 data bits, stop bit
constexpr double NsPerSecond = 1e9;
constexpr qint64 NsPerMs = 1000000;

} // namespace

ReceivePace::ReceivePace(qint32 baud, double lineScale)
    : byteNs_(baud > 0 ? std::llround(BitsPerByte * NsPerSecond / baud * lineScale) : 0) {
    clock_.start();
}

qint64 ReceivePace::Arrive(qsizetype count) {
    // A byte starts once the line is free of the one before it.
    freeNs_ = std::max(clock_.nsecsElapsed(), freeNs_) + count * byteNs_;
    return freeNs_;
}

int ReceivePace::MsUntil(qint64 dueNs) const {
    const qint64 rest = dueNs - clock_.nsecsElapsed();
    return rest > 0 ? int((rest + NsPerMs / 2) / NsPerMs) : 0;
}
