#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Data files on disk: their bytes and their kind (util/Ecriture.h writes them).

// The lines as the bytes of a data file: code page 1252, CR LF after every line, no byte-order
// mark. Characters below U+0100 are their own byte, so the analysis program's font codes 128..159
// (0x88 for λ) go through raw; a character the code page lacks becomes "?".
QByteArray OctetsFichier(const QStringList& lignes);

// A KW3 data file when the name's extension is ".kw3" in any letter case; an ASCII table otherwise.
bool EstNomKW3(const QString& nom);
