#pragma once

#include <QString>
#include <QStringView>

// A macro line of the analysis program, Function(Parameter): the function is the text before the
// first "(" (the whole line when there is none); the parameter the text between the first "(" and
// the first ")" when "(" comes first, empty otherwise. Views into the line, so that a line of any
// length is taken apart without a copy.
struct TMacro {
    QStringView Fonction;
    QStringView Parametre;
};

TMacro AnalyseMacro(QStringView ligne);

// Whether the function is `nom`, without regard to letter case.
bool EstFonction(const TMacro& macro, QStringView nom);

// The part of a macro an error box shows: its first 200 characters, then "…" when it is longer,
// so that a box never has to lay out a text of any length.
QString ExtraitMacro(QStringView ligne);
