#pragma once

#include <QString>

// The pictures of the guide that no scripted acquisition makes: the main window's two pages, the
// dialogs, the "Sauver" menu open, and the "Analyse" and "Maxima" panels open after a scripted
// kinetics run and a scripted automatic spectrum, whose own files go to the subfolder
// "acquisitions". Each picture is written as <name>.png into `dossier` (made when missing) and its
// path printed; 0 once all are written, 1 otherwise. The windows must exist, and exist anew
// afterwards. `instrument` is the virtual instrument of the two acquisitions, as theirs.
int ImagesGuide(const QString& dossier, const QString& instrument);
