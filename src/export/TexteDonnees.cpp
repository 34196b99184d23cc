/*
 * Turns the contents of a plot into lines of text. Slot lists from IndicesMesures or IndicesDe
 * choose which rows LignesSpectre writes, while LignesPoints and LignesReperes walk the points and
 * markers directly. TexteLignes then joins finished lines into one string. ContexteCourant takes a
 * snapshot of path, date and page information, so a caller should obtain it at the moment of
 * writing.
 */
#include "export/TexteDonnees.h"

#include "util/Talutil.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

constexpr double MsecsParJour = 86400000.0;
const QString FinDeLigne = QStringLiteral("\r\n");

} // namespace

QString TexteLongueurOnde(double lambda) {
    // nearbyint follows the default rounding mode, to nearest with ties to even.
    return QString::number(qint64(std::nearbyint(lambda)));
}

QString DateHeureTexte(const QDateTime& instant) {
    // The time of day becomes a fraction of a day for TempsTexte: 06:00 is 21,600,000 ms, which
    // gives 0.25.
    const double heure = instant.time().msecsSinceStartOfDay() / MsecsParJour;
    return QLocale().toString(instant.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           TempsTexte(heure);
}

TContexte ContexteCourant() {
    // Without the dialog an empty TInfoPage stands in, whose avecConstante is false, so no page
    // constant is written.
    return {CheminProgramme(), DateHeureTexte(QDateTime::currentDateTime()),
            ConstanteDlg ? ConstanteDlg->InfoPage() : TInfoPage{}};
}

QString CheminProgramme() {
    return QCoreApplication::applicationFilePath();
}

int CourbesDe(const Tgraphe& graphe) {
    return std::clamp(int(graphe.NbreCourbe), 0, NbreCourbesMaxi);
}

QList<IndiceVecteur> IndicesMesures(const Tgraphe& graphe) {
    QList<IndiceVecteur> indices;
    for (int i = 0; i < TailleVecteur; ++i)
        if (graphe.valeurX[i] > 0)
            indices << IndiceVecteur(i);
    return indices;
}

QList<IndiceVecteur> IndicesDe(qint32 premier, qint32 dernier) {
    QList<IndiceVecteur> indices;
    // Out-of-range bounds are cut, not refused: a start of -3 becomes 0. A first slot beyond the
    // last gives an empty list.
    const qint32 debut = std::max<qint32>(premier, 0);
    const qint32 fin = std::min<qint32>(dernier, IndiceMaxi);
    for (qint32 i = debut; i <= fin; ++i)
        indices << IndiceVecteur(i);
    return indices;
}

QStringList LignesSpectre(const Tgraphe& graphe, const QList<IndiceVecteur>& indices,
                          QChar separateur) {
    const int courbes = CourbesDe(graphe);
    QStringList lignes;
    for (IndiceVecteur i : indices) {
        const double lambda = graphe.valeurX[i] > 0 ? graphe.valeurX[i] : double(i);
        QString ligne = TexteLongueurOnde(lambda);
        // Curves are numbered from 1 in valeurY, so with no curves the row holds the wavelength
        // alone.
        for (int c = 1; c <= courbes; ++c)
            ligne += separateur + RealToText(graphe.valeurY[c][i]);
        lignes << ligne;
    }
    return lignes;
}

QStringList LignesPoints(const Tgraphe& graphe, QChar separateur) {
    // The point count is capped so that a larger stored value cannot read past the vectors.
    const int points = std::min<int>(graphe.nbrePoints, TailleVecteur);
    QStringList lignes;
    for (int i = 0; i < points; ++i)
        lignes << RealToText(graphe.valeurX[i]) + separateur + RealToText(graphe.valeurY[1][i]);
    return lignes;
}

QStringList LignesReperes(const Tgraphe& graphe) {
    QStringList lignes;
    for (const Trepere& repere : graphe.ListeRepere)
        lignes << RealToText(repere.Valeur) + Tab + repere.Text;
    return lignes;
}

QString TexteLignes(const QStringList& lignes) {
    QString texte;
    for (const QString& ligne : lignes)
        texte += ligne + FinDeLigne;
    return texte;
}
