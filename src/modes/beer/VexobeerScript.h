#pragma once

#include <QString>

// A Beer-Lambert calibration without anybody at the screen, against a virtual instrument of its
// own holding the concentration series: keyboard mode, line fitted, wavelength 520 nm, zero, three
// standards typed as 0.01, 0.02 and 0.03 mol/L, then one unknown determined with "C = ?". Writes
// "beer.kw3" and a picture of the window, "beer.png", into `dossier` (created when missing) and
// prints their paths. Needs the windows created (CreeFenetres) and a platform that can draw
// (offscreen will do). `instrument` is the virtual instrument's program; empty: the one beside
// this program, or in its "tools" folder. Returns 0 when both files were written.
int AcquisitionBeerScriptee(const QString& dossier, const QString& instrument = QString());
