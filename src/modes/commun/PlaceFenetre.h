#pragma once

#include <QSize>
#include <QString>

class QWidget;

// Where a measurement window stands and how large it is: it opens at a size its screen's work area
// holds, comes back where it was left (kept from one run to the next in the settings file: section
// "Fenetres", one key per window (its object name), the window's saved geometry (the toolkit's
// own, base64)), and never reaches past that work area. Failures to read or write the settings
// file are ignored.

// Opens `fenetre` with a client area of `taille`, or as much of it as the work area holds with
// the frame a window system adds, in the middle of the work area; then where it was last closed
// (RestaurePlace).
void OuvreFenetre(QWidget* fenetre, QSize taille);

// Puts the window back where it was at its last close; without a stored place, or with one the
// toolkit refuses, the window keeps the place and size it has. A place off every screen comes
// back onto one, a size larger than the work area is brought inside it, and a size never goes
// below the window's smallest.
void RestaurePlace(QWidget* fenetre);

// Stores the window's place and size.
void EcritPlace(const QWidget* fenetre);

// Brings the window inside the work area of its screen: smaller first, as far as its smallest
// size allows, then moved away from the edges it reaches past.
void GardeDansEcran(QWidget* fenetre);

// `panneau`, beside `trace` in `fenetre`, has just been shown: the window widens and grows, as far
// as the work area allows, so that the panel gets its whole size hint and the plot keeps at least
// half the window's width (and the width a plot is read at, when there is room).
void FaitPlacePour(QWidget* fenetre, const QWidget* trace, const QWidget* panneau);

// A control that comes and goes keeps its room while hidden, so that nothing beside it moves.
void GardeSaPlace(QWidget* controle);

// The width from which a plot reads at a glance, in pixels.
constexpr int LargeurTraceLisible = 600;
