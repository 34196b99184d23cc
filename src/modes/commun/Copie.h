#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// Results copied for a spreadsheet: one row per line, each ended by CR LF, cells separated by
// tabs, numbers with 7 significant digits and the decimal separator of the user's locale (the one
// the screen shows), without group separators, so that a spreadsheet in that language takes them
// as numbers and they are precise enough to compute again. The data formats for the analysis
// program are not these: they keep their own.

// A number as a cell; "sans objet" for one that is not finite.
QString NombreCopie(double valeur);
// The rows as the clipboard's text.
QString TexteTableau(const QList<QStringList>& lignes);
// That text on the clipboard, and "Copié dans le presse-papiers" on the status line of the window
// holding `depuis`.
void CopieTableau(const QList<QStringList>& lignes, const QWidget* depuis);
