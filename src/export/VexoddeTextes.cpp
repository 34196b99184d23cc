/*
 * Assembles the blocks for spectra, kinetics and Beer-Lambert plots as lists of lines. Each starts
 * with program path, dated title and comment, followed by column headings, data rows and the
 * optional page constant. The order of the lines is the format itself, since nothing else labels
 * the parts, so lines must not be moved or dropped when empty.
 */
#include "export/VexoddeTextes.h"

#include "config/Vexocfg.h"
#include "util/Talutil.h"

namespace {

const QString Lambda = QStringLiteral("λ");
const QString Absorbance = QStringLiteral("A");

QString NomsSpectre(int courbes) {
    // A single curve is called plain "A"; two curves give "A1" and "A2" after the wavelength
    // symbol.
    if (courbes <= 1)
        return Lambda + Tab + Absorbance;
    QString noms = Lambda;
    for (int c = 1; c <= courbes; ++c)
        noms += Tab + Absorbance + QString::number(c);
    return noms;
}

QString SignificationsSpectre(const Tgraphe& graphe, int courbes) {
    QString signif = QStringLiteral("Longueur d'onde");
    for (int c = 1; c <= courbes; ++c)
        signif += Tab + graphe.Titre[c];
    return signif;
}

QStringList EnTete(const TContexte& contexte, const QString& titre) {
    return {contexte.CheminProgramme, titre + QStringLiteral("  ") + contexte.DateHeure,
            contexte.Page.Commentaire};
}

} // namespace

void AjouteConstante(QStringList& donnees, const TInfoPage& page) {
    if (!page.avecConstante)
        return;
    // The empty line separates the constant from the data rows above it. The meaning held in the
    // page information is not part of this block.
    donnees << QString() << GreekToSymbolFont(page.Symbole) << page.Unite << page.Valeur;
}

QStringList BlocSpectre(const Tgraphe& graphe, const TContexte& contexte) {
    const int courbes = CourbesDe(graphe);
    QStringList donnees = EnTete(contexte, QStringLiteral("Spectre"));
    donnees << GreekToSymbolFont(NomsSpectre(courbes));
    // One TAB per curve leaves the absorbance units empty: with 3 curves the line has "nm" and
    // three empty cells, matching the four columns.
    donnees << QStringLiteral("nm") + QString(courbes, Tab);
    donnees << GreekToSymbolFont(SignificationsSpectre(graphe, courbes));
    donnees << LignesSpectre(graphe, IndicesMesures(graphe), Tab);
    AjouteConstante(donnees, contexte.Page);
    return donnees;
}

QStringList BlocCinetique(const Tgraphe& graphe, const TContexte& contexte) {
    QStringList donnees = EnTete(contexte, QStringLiteral("Cinétique"));
    donnees << graphe.mondeX.nom + Tab + graphe.mondeY.nom;
    donnees << graphe.mondeX.unite + Tab + graphe.mondeY.unite;
    donnees << LignesPoints(graphe, Tab);
    AjouteConstante(donnees, contexte.Page);
    if (!graphe.ListeRepere.isEmpty()) {
        // The count announces how many marker lines follow, for example "&2 REPERE" before two
        // lines. Without markers this line is left out as well.
        donnees << QStringLiteral("&%1 REPERE").arg(graphe.ListeRepere.size());
        donnees << LignesReperes(graphe);
    }
    return donnees;
}

QStringList BlocBeer(const Tgraphe& graphe, const TContexte& contexte, const double* conc,
                     const double* abs, int nbreCalc) {
    QStringList donnees{contexte.CheminProgramme,
                        QStringLiteral("Loi de Beer-Lambert ") + contexte.DateHeure,
                        contexte.Page.Commentaire};
    donnees << graphe.mondeX.nom + Tab + graphe.mondeY.nom;
    donnees << graphe.mondeX.unite + Tab + graphe.mondeY.unite;
    donnees << LignesPoints(graphe, Tab);
    // Determinations follow the points in the same two columns with no separator. Both arrays must
    // hold at least nbreCalc values; a count of zero reads neither.
    for (int j = 0; j < nbreCalc; ++j)
        donnees << RealToText(conc[j]) + Tab + RealToText(abs[j]);
    AjouteConstante(donnees, contexte.Page);
    return donnees;
}
