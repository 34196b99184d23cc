#pragma once

#include <Qt>

class QWidget;

// A key pressed and released on `w` as the keyboard delivers it, so that its window's shortcuts
// see it: the window is shown and made active first.
void Touche(QWidget* w, Qt::Key touche, Qt::KeyboardModifiers modifs = Qt::NoModifier);
