/*
 * Builds the lines of the spreadsheet tables from a graph and its context, one function per
 * window. Each puts titles, column names and units first, then the data rows that shared helpers
 * format, and last the page constant where the table has one. The caller receives the lines in
 * file order; nothing is written to disk here.
 */
#include "export/FichierAscii.h"

namespace {

const QString TitreSpectre = QStringLiteral("Spectre  ");

// "lambda", then "A" alone when `aSeul`, else "A1" .. "Ac".
QString NomsColonnes(int courbes, bool aSeul) {
    if (aSeul)
        return QStringLiteral("lambda\tA");
    // Three curves give lambda, A1, A2 and A3; no curve gives lambda alone.
    QString noms = QStringLiteral("lambda");
    for (int c = 1; c <= courbes; ++c)
        noms += Tab + QStringLiteral("A") + QString::number(c);
    return noms;
}

// Symbol, value and unit are run together without separators, so the constant fills a single cell.
void AjouteConstanteEnLigne(QStringList& lignes, const TInfoPage& page) {
    if (page.avecConstante)
        lignes << page.Symbole + page.Valeur + page.Unite;
}

} // namespace

QStringList AsciiSpectreAuto(const Tgraphe& graphe, const TContexte& contexte, qint32 filtreIR,
                             qint32 filtreUV) {
    const int courbes = CourbesDe(graphe);
    // One tab per curve follows the unit, so two curves give "nm" and two empty cells under A1 and
    // A2.
    QStringList lignes{TitreSpectre + contexte.DateHeure, contexte.Page.Commentaire,
                       NomsColonnes(courbes, courbes < 2),
                       QStringLiteral("nm") + QString(courbes, Tab)};
    lignes << LignesSpectre(graphe, IndicesDe(filtreIR, filtreUV), Tab);
    AjouteConstanteEnLigne(lignes, contexte.Page);
    return lignes;
}

QStringList AsciiSpectreManuel(const Tgraphe& graphe, const TContexte& contexte) {
    const int courbes = CourbesDe(graphe);
    // Here the comment follows the units row, and each unit cell holds a space.
    QStringList lignes{TitreSpectre + contexte.DateHeure, NomsColonnes(courbes, courbes == 1),
                       QStringLiteral("nm") + QStringLiteral("\t ").repeated(courbes),
                       contexte.Page.Commentaire};
    lignes << LignesSpectre(graphe, IndicesMesures(graphe), Tab);
    AjouteConstanteEnLigne(lignes, contexte.Page);
    return lignes;
}

QStringList AsciiCinetique(const Tgraphe& graphe, const TContexte& contexte) {
    QStringList lignes{QStringLiteral("Cinétique avec V.exoPC"), QStringLiteral("t\tA"),
                       QStringLiteral("s\t")};
    lignes << LignesPoints(graphe, Tab);
    // Without markers the empty line and the title go too.
    if (!graphe.ListeRepere.isEmpty())
        lignes << QString() << QStringLiteral("REPERE") << LignesReperes(graphe);
    if (contexte.Page.avecConstante)
        lignes << QStringLiteral("&1 VALEUR CONST") << contexte.Page.Valeur;
    return lignes;
}

QStringList AsciiBeer(const Tgraphe& graphe, const TContexte&) {
    const Tmonde& x = graphe.mondeX;
    const Tmonde& y = graphe.mondeY;
    QStringList lignes{QStringLiteral("Cinétique"), x.nom + Tab + y.nom, x.unite + Tab + y.unite,
                       x.signif + Tab + y.signif};
    lignes << LignesPoints(graphe, Tab);
    return lignes;
}
