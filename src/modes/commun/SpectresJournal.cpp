/*
 * Turns spectra into journal records and back. A journal has header data, written by
 * DonneesJournalSpectres, and one record per curve, written by EnregistrementCourbe;
 * LitSpectresJournal replays them in order into a TSpectresJournal, which RestaureSpectres then
 * copies into the plot. Each reader must take its fields in the order and types its writer used.
 */
#include "modes/commun/SpectresJournal.h"

#include <QDataStream>
#include <algorithm>

namespace {

constexpr char TypeCourbe = 'S';

bool LitCourbe(const QByteArray& octets, TSpectresJournal& spectres) {
    qint32 c = 0;
    TCourbeJournal courbe;
    // The checks run left to right, so the fields are compared only once decoding has succeeded.
    // The last one bounds the end of the run, because RestaureSpectres writes at Premier + k
    // without testing.
    if (TypeEnregistrement(octets) != TypeCourbe ||
        !DecodeJournal(octets, 1,
                       [&](QDataStream& flux) {
                           flux >> c >> courbe.Titre >> courbe.Premier >> courbe.X >> courbe.Y;
                       }) ||
        c < 1 || c > NbreCourbesMaxi || c > spectres.Courbes.size() + 1 ||
        courbe.X.size() != courbe.Y.size() || courbe.Premier + courbe.X.size() > TailleVecteur)
        return false;
    // A new scan fills the curve after the last, or curve 1 again in place of the only one.
    spectres.Courbes.resize(c);
    // The resize above also drops later curves: with three held, a record for curve 2 leaves two,
    // as after two undos and a new scan. A record for curve 5 was refused, since it would leave a
    // gap.
    spectres.Courbes[c - 1] = courbe;
    ++spectres.Mesures;
    return true;
}

} // namespace

QByteArray EnregistrementCourbe(const Tgraphe& graphe, indiceCourbe c, qint32 premier,
                                qint32 dernier) {
    premier = std::clamp(premier, 0, int(IndiceMaxi));
    // Bounded below by the clamped `premier`, so at least one point is written: 10 to 5 becomes 10
    // to 10. The curve number is not checked here.
    dernier = std::clamp(dernier, premier, int(IndiceMaxi));
    QList<double> x;
    QList<double> y;
    for (qint32 l = premier; l <= dernier; ++l) {
        x << graphe.valeurX[l];
        y << graphe.valeurY[c][l];
    }
    return EncodeJournal(TypeCourbe, [&](QDataStream& flux) {
        flux << qint32(c) << graphe.Titre[c] << IndiceVecteur(premier) << x << y;
    });
}

QByteArray DonneesJournalSpectres(const QByteArray& plage, const TCommunJournal& commun) {
    return EncodeJournal(0, [&](QDataStream& flux) { flux << plage << commun; });
}

bool LitSpectresJournal(const TContenuJournal& contenu, const QString& fenetre,
                        TSpectresJournal& spectres) {
    if (contenu.Entete.Fenetre != fenetre)
        return false;
    if (!DecodeJournal(contenu.Entete.Donnees, 0,
                       [&](QDataStream& flux) { flux >> spectres.Plage >> spectres.Commun; }))
        return false;
    // Stops at the first bad record and returns false; `spectres` then still holds the curves read
    // before it. Records add to what it already contains, so it should come in empty.
    return std::all_of(contenu.Enregistrements.cbegin(), contenu.Enregistrements.cend(),
                       [&](const QByteArray& e) { return LitCourbe(e, spectres); });
}

void RestaureSpectres(const TSpectresJournal& spectres, Tgraphe& graphe) {
    RestaureCommun(spectres.Commun, graphe);
    graphe.NbreCourbe = int(spectres.Courbes.size());
    for (indiceCourbe c = 1; c <= graphe.NbreCourbe; ++c) {
        const TCourbeJournal& courbe = spectres.Courbes.at(c - 1);
        graphe.Titre[c] = courbe.Titre;
        for (int k = 0; k < courbe.X.size(); ++k) {
            // The wavelengths are shared by all curves, so where two runs overlap the later
            // curve's are kept. Slots outside the runs are left as they were.
            graphe.valeurX[courbe.Premier + k] = courbe.X.at(k);
            graphe.valeurY[c][courbe.Premier + k] = courbe.Y.at(k);
        }
    }
}
