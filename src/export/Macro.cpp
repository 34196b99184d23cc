#include "export/Macro.h"

namespace {

constexpr qsizetype LongueurExtrait = 200;

} // namespace

TMacro AnalyseMacro(QStringView ligne) {
    const qsizetype ouvrante = ligne.indexOf(QLatin1Char('('));
    if (ouvrante < 0)
        return {ligne, {}};
    const qsizetype fermante = ligne.indexOf(QLatin1Char(')'));
    TMacro macro{ligne.left(ouvrante), {}};
    if (fermante > ouvrante)
        macro.Parametre = ligne.mid(ouvrante + 1, fermante - ouvrante - 1);
    return macro;
}

bool EstFonction(const TMacro& macro, QStringView nom) {
    return macro.Fonction.compare(nom, Qt::CaseInsensitive) == 0;
}

QString ExtraitMacro(QStringView ligne) {
    if (ligne.size() <= LongueurExtrait)
        return ligne.toString();
    return ligne.left(LongueurExtrait).toString() + QChar(0x2026);
}
