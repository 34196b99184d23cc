#pragma once

#include <QString>
#include <QStringList>

// The help files the main window opens, in order of precedence: the compiled help file beside
// the program (its own path with the extension ".CHM"), then the guide installed with it in the
// data folder of its prefix (the parent of a "bin" folder, else the program's own folder, as in
// the build tree).
struct FichiersAide {
    QString chm;
    QString guide;
};

// The two paths for the program at `programme` (an absolute file path).
FichiersAide CheminsAide(const QString& programme);

// The error box text when neither exists: the missing help file, then each path looked for.
QString MessageAideAbsente(const FichiersAide& fichiers);
