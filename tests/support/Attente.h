#pragma once

#include <functional>

// Runs the event loop until `condition` holds or `limitMs` has passed, looking at it every few
// milliseconds, for conditions that change outside the thread's events too (a file, another
// process); true when it held. The limit is long enough for a loaded machine: every test that
// waits for the program, the instrument or a peer uses it. The program itself never waits.
bool WaitFor(const std::function<bool()>& condition, int limitMs = 10000);

// Runs the event loop for `ms` milliseconds (what did not happen meanwhile did not happen at all).
void RunEventsFor(int ms);
