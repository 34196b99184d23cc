/*
 * Both helpers rest on Attend; RunEventsFor passes a condition that stays false, so the limit
 * becomes the duration.
 */
#include "Attente.h"

#include "util/Attente.h"

bool WaitFor(const std::function<bool()>& condition, int limitMs) {
    return Attend(condition, limitMs);
}

void RunEventsFor(int ms) {
    WaitFor([] { return false; }, ms);
}
