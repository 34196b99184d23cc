#pragma once

#include <QString>

// A parametrised spectrum without anybody at the screen: against a virtual instrument of its own
// (a hundred times faster than the real one, the coloured sample), a blank then one sample scan
// over 480..560 nm at 10 nm. Writes "spectre-manuel.kw3" and a picture of the window,
// "spectre-manuel.png", into `dossier` (created when missing) and prints their paths. Needs the
// windows created (CreeFenetres) and a platform that can draw (offscreen will do). `instrument` is
// the virtual instrument's program; empty: the one beside this program, or in its "tools" folder.
// Returns 0 when both files were written.
int AcquisitionManuelleScriptee(const QString& dossier, const QString& instrument = QString());
