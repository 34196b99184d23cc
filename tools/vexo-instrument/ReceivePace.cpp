#include "ReceivePace.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double BitsPerByte = 10.0; // start bit, 8 data bits, stop bit
constexpr double NsPerSecond = 1e9;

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

qint64 ReceivePace::NsUntil(qint64 dueNs) const {
    return std::max<qint64>(dueNs - clock_.nsecsElapsed(), 0);
}
