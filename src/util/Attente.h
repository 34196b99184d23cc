#pragma once

#include <QDeadlineTimer>
#include <functional>

// Runs the event loop until `condition` holds or `limiteMs` has passed, looking at it every few
// milliseconds without spinning, for conditions that change outside the thread's events (a file,
// another process); true when it held.
bool Attend(const std::function<bool()>& condition, int limiteMs);

// Handles the thread's events until `condition` holds or `fin` has passed, sleeping until the next
// event comes: the condition is looked at after each one, so it must be one that only the thread's
// events change. True when it held.
bool AttendEvenements(const std::function<bool()>& condition, QDeadlineTimer fin);
