#pragma once

#include <functional>

// The program's own wait (Attend), with a limit long enough for a loaded machine: every test that
// waits for the program, the instrument or a peer uses it.
bool WaitFor(const std::function<bool()>& condition, int limitMs = 10000);

// Runs the event loop for `ms` milliseconds (what did not happen meanwhile did not happen at all).
void RunEventsFor(int ms);
