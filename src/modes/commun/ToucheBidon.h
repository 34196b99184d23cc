#pragma once

#include <QChar>
#include <optional>

class QEvent;

// A key pressed in a window's zero-width box: the character it types, for the window's key-press
// handler; none for anything else, for Tab and Backtab (they move the focus) and for a key that
// types nothing, which keep their usual effect.
std::optional<QChar> CaractereTape(const QEvent* event);
