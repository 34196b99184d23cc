/*
 * Gathers the part common to the windows' journal headers, puts it on a stream and gives it back
 * after a crash. CommunJournal takes a snapshot of the plot and of the globals Spectro and
 * ConstanteDlg, either of which may be null. The stream operators carry that snapshot, and
 * RestaureCommun copies it into the plot and the dialog. Fields have no tag on the stream, so each
 * reading operator must keep the exact order of its writing counterpart.
 */
#include "export/JournalDonnees.h"

#include "config/Vexocfg.h"

#include <QLineEdit>

namespace {

QDataStream& operator<<(QDataStream& flux, const Tmonde& monde) {
    return flux << monde.nom << monde.unite << monde.signif << monde.mini << monde.maxi;
}

QDataStream& operator>>(QDataStream& flux, Tmonde& monde) {
    return flux >> monde.nom >> monde.unite >> monde.signif >> monde.mini >> monde.maxi;
}

QDataStream& operator<<(QDataStream& flux, const TInfoPage& page) {
    return flux << page.avecConstante << page.Symbole << page.Unite << page.Signification
                << page.Valeur << page.Commentaire;
}

QDataStream& operator>>(QDataStream& flux, TInfoPage& page) {
    return flux >> page.avecConstante >> page.Symbole >> page.Unite >> page.Signification >>
           page.Valeur >> page.Commentaire;
}

} // namespace

TCommunJournal CommunJournal(const Tgraphe& graphe) {
    TCommunJournal commun;
    if (Spectro) {
        commun.Instrument.NumeroSpectro = Spectro->NumeroSpectro;
        commun.Instrument.Nom = Spectro->Spectros[Spectro->NumeroSpectro].Nom;
    }
    if (ConstanteDlg)
        commun.Page = ConstanteDlg->InfoPage();
    commun.Graphe.mondeX = graphe.mondeX;
    commun.Graphe.mondeY = graphe.mondeY;
    // Clamped to the range the reading operator accepts, with exactly that many names after it: a
    // count of -1 gives 0 and an empty list.
    commun.Graphe.NbreCourbe = qBound(0, graphe.NbreCourbe, NbreCourbesMaxi);
    for (indiceCourbe c = 1; c <= commun.Graphe.NbreCourbe; ++c)
        commun.Graphe.Titres << graphe.Titre[c];
    return commun;
}

QDataStream& operator<<(QDataStream& flux, const TCommunJournal& commun) {
    return flux << commun.Instrument.NumeroSpectro << commun.Instrument.Nom << commun.Page
                << commun.Graphe.mondeX << commun.Graphe.mondeY << commun.Graphe.NbreCourbe
                << commun.Graphe.Titres;
}

QDataStream& operator>>(QDataStream& flux, TCommunJournal& commun) {
    flux >> commun.Instrument.NumeroSpectro >> commun.Instrument.Nom >> commun.Page >>
        commun.Graphe.mondeX >> commun.Graphe.mondeY >> commun.Graphe.NbreCourbe >>
        commun.Graphe.Titres;
    // A count that does not match its names, or ranges a plot cannot draw, are not this program's.
    const TGrapheJournal& g = commun.Graphe;
    // The negated comparisons refuse equal bounds (5 to 5) and also a NaN, for which every
    // comparison is false. The refusal shows only in the stream's status, which the caller has to
    // test before using `commun`.
    if (g.NbreCourbe < 0 || g.NbreCourbe > NbreCourbesMaxi || g.Titres.size() != g.NbreCourbe ||
        !(g.mondeX.maxi > g.mondeX.mini) || !(g.mondeY.maxi > g.mondeY.mini))
        flux.setStatus(QDataStream::ReadCorruptData);
    return flux;
}

void RestaureCommun(const TCommunJournal& commun, Tgraphe& graphe) {
    const TGrapheJournal& g = commun.Graphe;
    // Only the texts are copied here; the four bounds go together through SetMonde, minima first.
    for (Tmonde* monde : {&graphe.mondeX, &graphe.mondeY}) {
        const Tmonde& lu = monde == &graphe.mondeX ? g.mondeX : g.mondeY;
        monde->nom = lu.nom;
        monde->unite = lu.unite;
        monde->signif = lu.signif;
    }
    graphe.SetMonde(g.mondeX.mini, g.mondeY.mini, g.mondeX.maxi, g.mondeY.maxi);
    graphe.NbreCourbe = g.NbreCourbe;
    // Curves count from 1 and the list from 0: curve 1 takes Titres.at(0).
    for (indiceCourbe c = 1; c <= g.NbreCourbe; ++c)
        graphe.Titre[c] = g.Titres.at(c - 1);
    if (!ConstanteDlg)
        return;
    const TInfoPage& page = commun.Page;
    ConstanteDlg->avecConstante = page.avecConstante;
    ConstanteDlg->NomConstEdit->setText(page.Symbole);
    ConstanteDlg->UniteConstEdit->setText(page.Unite);
    ConstanteDlg->SignifConstEdit->setText(page.Signification);
    ConstanteDlg->ValeurConstEdit->setText(page.Valeur);
    ConstanteDlg->EditComm->setText(page.Commentaire);
}
