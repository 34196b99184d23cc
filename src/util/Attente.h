#pragma once

#include <functional>

// Runs the event loop until `condition` holds or `limiteMs` has passed, looking at it every few
// milliseconds without spinning; true when it held.
bool Attend(const std::function<bool()>& condition, int limiteMs);
