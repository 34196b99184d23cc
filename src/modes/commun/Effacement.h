#pragma once

#include <functional>

class TSauvegarde;

// Before an action that throws away data never handed over (a mode change, a reset, a new blank,
// a short run stopped): the close-time question "Sauvegarde", asked only when the window holds
// such data; Yes runs `sauve`, the window's own save. True when the data may go: there were none
// to hand over, the user answered No (their journal goes), or they reached their destination;
// false when the save was cancelled or failed, and the action must keep them.
bool AccordPourEffacer(TSauvegarde& sauvegarde, const std::function<void()>& sauve);
