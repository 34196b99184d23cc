#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>

// What the poppler utilities read back from a PDF file: its text laid out as on the page
// (pdftotext -layout), its page count and size in points (pdfinfo), and its fonts (pdffonts), each
// as its name, a space and "yes" when it is embedded ("ABCDEF+Carlito yes"). Empty or zero when
// the file cannot be read.
QString TextePdf(const QString& chemin);
int PagesPdf(const QString& chemin);
QSizeF TaillePagePdf(const QString& chemin);
QStringList PolicesPdf(const QString& chemin);
