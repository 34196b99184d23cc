/*
 * Splits a macro line into function and parameter without copying it, compares function names and
 * shortens a line for display; the views returned are valid only as long as the text they look
 * into.
 */
#include "export/Macro.h"

namespace {

constexpr qsizetype LongueurExtrait = 200;

} // namespace

TMacro AnalyseMacro(QStringView ligne) {
    const qsizetype ouvrante = ligne.indexOf(QLatin1Char('('));
    if (ouvrante < 0)
        return {ligne, {}};
    // In "A(b)c" the brackets are at 1 and 3, so mid(2, 1) gives "b"; in "a)b(c" the first ")"
    // precedes "(" and the parameter stays empty.
    const qsizetype fermante = ligne.indexOf(QLatin1Char(')'));
    TMacro macro{ligne.left(ouvrante), {}};
    if (fermante > ouvrante)
        macro.Parametre = ligne.mid(ouvrante + 1, fermante - ouvrante - 1);
    return macro;
}

bool EstFonction(const TMacro& macro, QStringView nom) {
    return macro.Fonction.compare(nom, Qt::CaseInsensitive) == 0;
}

// Characters, not UTF-16 units: a character outside the basic plane (a surrogate pair) is never
// cut in two.
QString ExtraitMacro(QStringView ligne) {
    qsizetype fin = 0;
    // A lone surrogate counts as one character; 200 pairs leave `fin` at 400.
    for (qsizetype caracteres = 0; fin < ligne.size() && caracteres < LongueurExtrait; ++caracteres)
        fin += ligne.at(fin).isHighSurrogate() && fin + 1 < ligne.size() &&
                       ligne.at(fin + 1).isLowSurrogate()
                   ? 2
                   : 1;
    if (fin >= ligne.size())
        return ligne.toString();
    return ligne.left(fin).toString() + QChar(0x2026);
}
