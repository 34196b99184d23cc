/*
 * Runs a command-line tool on the file and picks values out of its text output. A failed run gives
 * an empty string, which passes through the parsing unchecked: nothing matches, the captures are
 * empty, and they convert to 0 or to an empty list.
 */
#include "support/Pdf.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

QString Sortie(const QString& programme, const QStringList& arguments) {
    QProcess outil;
    outil.start(programme, arguments);
    // The wait also fails when the tool is not installed or exceeds the default 30 seconds.
    if (!outil.waitForFinished() || outil.exitCode() != 0)
        return QString();
    return QString::fromUtf8(outil.readAllStandardOutput());
}

// The multiline option lets ^ match at each line start, as the wanted field is rarely on the first
// line.
QRegularExpressionMatch Info(const QString& chemin, const QString& motif) {
    return QRegularExpression(motif, QRegularExpression::MultilineOption)
        .match(Sortie(QStringLiteral("pdfinfo"), {chemin}));
}

} // namespace

QString TextePdf(const QString& chemin) {
    // The final "-" sends the text to standard output instead of a file beside the PDF.
    return Sortie(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), chemin, "-"});
}

int PagesPdf(const QString& chemin) {
    return Info(chemin, QStringLiteral("^Pages:\\s+(\\d+)")).captured(1).toInt();
}

QSizeF TaillePagePdf(const QString& chemin) {
    // "Page size: 595.28 x 841.89 pts (A4)" gives 595.28 and 841.89.
    const QRegularExpressionMatch taille =
        Info(chemin, QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"));
    return {taille.captured(1).toDouble(), taille.captured(2).toDouble()};
}

QStringList PolicesPdf(const QString& chemin) {
    // After the two heading lines, one line per font; its type may hold spaces, so the "emb"
    // column is counted from the end (emb, sub, uni, object, generation).
    constexpr int DepuisLaFin = 5;
    const QStringList lignes =
        Sortie(QStringLiteral("pdffonts"), {chemin}).split('\n', Qt::SkipEmptyParts);
    QStringList polices;
    // "ABCDEF+Carlito CID TrueType Identity-H yes yes yes 8 0" splits into 9 columns, so column 9
    // - 5 = 4 is the first "yes". The size test below keeps that index at 1 or more, so the name
    // is never taken for it.
    for (const QString& ligne : lignes.mid(2)) {
        const QStringList colonnes = ligne.split(' ', Qt::SkipEmptyParts);
        if (colonnes.size() > DepuisLaFin)
            polices << colonnes.first() + ' ' + colonnes.at(colonnes.size() - DepuisLaFin);
    }
    return polices;
}
