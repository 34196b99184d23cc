#pragma once

#include <QString>

// An automatic spectrum session without anybody at the screen: against a virtual instrument of its
// own holding the coloured sample, on times a hundred times faster, a blank then two spectra,
// named "échantillon 1" and "échantillon 2". Writes "spectre.kw3" and a picture of the window,
// "spectre.png", into `dossier` (created when missing) and prints their paths. Needs the windows
// created (CreeFenetres) and a platform that can draw (offscreen will do). `instrument` is the
// virtual instrument's program; empty: the one beside this program, or in its "tools" folder.
// Returns 0 when both files were written, 1 otherwise.
int AcquisitionSpectreScriptee(const QString& dossier, const QString& instrument = QString());
