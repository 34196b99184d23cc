#pragma once

#include <QString>

class QWidget;

// Where a measurement window stands and how large it is, kept from one run to the next in the
// settings file: section "Fenetres", one key per window (its object name), the window's saved
// geometry (the toolkit's own, base64). Failures to read or write the settings file are ignored.

// Puts the window back where it was at its last close; without a stored place, or with one the
// toolkit refuses, the window keeps the place and size it has. A place off every screen comes
// back onto one, and a size never goes below the window's smallest.
void RestaurePlace(QWidget* fenetre);

// Stores the window's place and size.
void EcritPlace(const QWidget* fenetre);
