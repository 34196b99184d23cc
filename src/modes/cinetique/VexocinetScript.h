#pragma once

#include <QString>

// A kinetics run without anybody at the screen: against a virtual instrument of its own, on a
// fast clock (a second of the plan lasts 0.1 s), with the plan Dt 2 s x N 15 and one marker. Writes
// "cinetique.kw3" and a picture of the window, "cinetique.png", into `dossier` (created when
// missing) and prints their paths. Needs the windows created (CreeFenetres) and a platform that
// can draw (offscreen will do). `instrument` is the virtual instrument's program; empty: the one
// beside this program, or in its "tools" folder. Returns 0 when both files were written.
int AcquisitionScriptee(const QString& dossier, const QString& instrument = QString());
