#pragma once

#include <initializer_list>

class QWidget;

// Lists and spin boxes of a window that the mouse wheel changes only once they have the keyboard
// focus (a click or Tab gives it): until then the wheel goes on to what holds them, so that rolling
// it over a panel scrolls the panel and never changes a value on the way.
void MoletteSurFocus(std::initializer_list<QWidget*> controles);
