/*
 * Builds the lines of a KW3 file in two stages. Each window's function first fills a TPageKW3 from
 * its graph and context, then LignesKW3 turns that page into sections in a fixed order. The
 * variables must be listed in the same order as the values in the data rows, because nothing else
 * ties a column to its name.
 */
#include "export/FichierKW3.h"

namespace {

const QString PremiereLigne = QStringLiteral("BRENVALD KURVANA WINDOWS 1.0");
constexpr QChar EnTete = QChar(0x00A3); // "£"
constexpr QChar Page = QLatin1Char('&');
constexpr QChar Espace = QLatin1Char(' ');

// The count comes from the list itself, so two symbols give "£2 NOM VAR" and two lines, and an
// empty list gives a count of 0. Each item must be a single line: a line break inside one would
// make the count too small.
void Section(QStringList& lignes, QChar marque, const QString& motCle, const QStringList& contenu) {
    lignes << marque + QString::number(contenu.size()) + Espace + motCle;
    lignes << contenu;
}

// An empty field still gives a line, so the sections for symbols, units and meanings have equal
// counts and line up by position.
QStringList Colonne(const QList<TVariable>& variables, QString TVariable::*champ) {
    QStringList colonne;
    for (const TVariable& variable : variables)
        colonne << variable.*champ;
    return colonne;
}

// The prefix is used only with the date; a comment typed by the user is taken as it is.
QString CommentaireOuDate(const TContexte& contexte, const QString& prefixeDate) {
    return contexte.Page.Commentaire.isEmpty() ? prefixeDate + contexte.DateHeure
                                               : contexte.Page.Commentaire;
}

// The wavelength comes first, as in the rows. One curve is named "A", three are named "A1", "A2"
// and "A3".
QList<TVariable> VariablesSpectre(const Tgraphe& graphe) {
    const int courbes = CourbesDe(graphe);
    QList<TVariable> variables{
        {QString(SymboleLambda), QStringLiteral("nm"), QStringLiteral("Longueur d'onde")}};
    for (int c = 1; c <= courbes; ++c) {
        const QString symbole = courbes == 1 ? QStringLiteral("A") : QStringLiteral("A%1").arg(c);
        variables << TVariable{symbole, QString(), QStringLiteral("Absorbance")};
    }
    return variables;
}

// The constant is copied even when the page has none; LignesKW3 looks at AvecConstante before
// using it.
TPageKW3 PageAvecConstante(const TContexte& contexte) {
    TPageKW3 page;
    page.AvecConstante = contexte.Page.avecConstante;
    page.Constante = contexte.Page;
    page.Acquisition = contexte.CheminProgramme;
    return page;
}

TPageKW3 PageSpectre(const Tgraphe& graphe, const TContexte& contexte,
                     const QList<IndiceVecteur>& indices) {
    TPageKW3 page = PageAvecConstante(contexte);
    page.Variables = VariablesSpectre(graphe);
    page.Commentaire = CommentaireOuDate(contexte, QString());
    page.Lignes = LignesSpectre(graphe, indices, Espace);
    return page;
}

} // namespace

QStringList LignesKW3(const TPageKW3& page) {
    QStringList lignes{PremiereLigne};
    Section(lignes, EnTete, QStringLiteral("NOM VAR"),
            Colonne(page.Variables, &TVariable::Symbole));
    Section(lignes, EnTete, QStringLiteral("UNITE VAR"),
            Colonne(page.Variables, &TVariable::Unite));
    Section(lignes, EnTete, QStringLiteral("SIGNIF VAR"),
            Colonne(page.Variables, &TVariable::Signification));
    // These three describe the constant; its value follows the data rows, under the same
    // condition.
    if (page.AvecConstante) {
        Section(lignes, EnTete, QStringLiteral("NOM CONST"), {page.Constante.Symbole});
        Section(lignes, EnTete, QStringLiteral("UNITE CONST"), {page.Constante.Unite});
        Section(lignes, EnTete, QStringLiteral("SIGNIF CONST"), {page.Constante.Signification});
    }
    Section(lignes, EnTete, QStringLiteral("ACQUISITION"), {page.Acquisition});
    Section(lignes, EnTete, QStringLiteral("PAGE COMMENT"), {page.Commentaire});
    Section(lignes, Page, QStringLiteral("VALEUR VAR"), page.Lignes);
    if (page.AvecConstante)
        Section(lignes, Page, QStringLiteral("VALEUR CONST"), {page.Constante.Valeur});
    // Unlike the data section, which is written even with a count of 0, this one is left out when
    // empty.
    if (!page.Reperes.isEmpty())
        Section(lignes, Page, QStringLiteral("REPERE"), page.Reperes);
    return lignes;
}

QStringList KW3SpectreAuto(const Tgraphe& graphe, const TContexte& contexte, qint32 filtreIR,
                           qint32 filtreUV) {
    return LignesKW3(PageSpectre(graphe, contexte, IndicesDe(filtreIR, filtreUV)));
}

QStringList KW3SpectreManuel(const Tgraphe& graphe, const TContexte& contexte) {
    return LignesKW3(PageSpectre(graphe, contexte, IndicesMesures(graphe)));
}

QStringList KW3Cinetique(const Tgraphe& graphe, const TContexte& contexte) {
    TPageKW3 page = PageAvecConstante(contexte);
    page.Variables = {{QStringLiteral("t"), QStringLiteral("s"), QStringLiteral("durée")},
                      {QStringLiteral("A"), QString(), QStringLiteral("Absorbance")}};
    page.Commentaire =
        CommentaireOuDate(contexte, QStringLiteral("Suivi de cinétique par spectro Vexo "));
    page.Lignes = LignesPoints(graphe, Espace);
    page.Reperes = LignesReperes(graphe);
    return LignesKW3(page);
}

QStringList KW3Beer(const Tgraphe& graphe, const TContexte& contexte) {
    // AvecConstante stays false and Reperes empty, so this file has neither constant nor marker
    // sections.
    TPageKW3 page;
    const Tmonde& x = graphe.mondeX;
    const Tmonde& y = graphe.mondeY;
    page.Variables = {{x.nom, x.unite, x.signif}, {y.nom, y.unite, y.signif}};
    page.Acquisition = contexte.CheminProgramme;
    page.Commentaire = QStringLiteral("Cinétique") + contexte.DateHeure;
    page.Lignes = LignesPoints(graphe, Espace);
    return LignesKW3(page);
}
