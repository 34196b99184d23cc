#pragma once

#include <functional>

// Runs the event loop until `condition` holds or `limitMs` has passed, without spinning; true when
// the condition held. Every test that waits for the program, the instrument or a peer uses it.
bool WaitFor(const std::function<bool()>& condition, int limitMs = 10000);

// Runs the event loop for `ms` milliseconds (what did not happen meanwhile did not happen at all).
void RunEventsFor(int ms);
