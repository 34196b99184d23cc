#include "modes/beer/VexobeerJournal.h"

#include "link/Vexomain.h"
#include "modes/beer/Vexobeer.h"

#include <QCheckBox>
#include <QDataStream>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

constexpr char TypePoint = 'P';
constexpr char TypeCalcul = 'C';

// Puts `valeur` at index i of `liste`, dropping what stood from i on; false past its end.
bool Place(QList<TPointBeer>& liste, qint32 i, const TPointBeer& valeur) {
    // An index equal to the size appends; a larger one would leave a gap and is refused.
    // IndiceMaxi bounds the list, and so the counts RestaureJournal later copies into the window's
    // arrays.
    if (i < 0 || i > liste.size() || i > IndiceMaxi)
        return false;
    // With five points held, a record at index 2 keeps the first two and becomes the third and
    // last.
    liste.resize(i);
    liste << valeur;
    return true;
}

// Applies one record to the series built so far. On false the series may be partly updated, so the
// caller must discard it.
bool LitEnregistrement(const QByteArray& octets, TSerieJournal& serie) {
    const char type = TypeEnregistrement(octets);
    qint32 i = 0;
    TPointBeer valeur;
    // Overwritten by each record, so the value left at the end describes the last one.
    serie.DernierPointCalc = type == TypeCalcul;
    if (type == TypeCalcul)
        return DecodeJournal(octets, 1,
                             [&](QDataStream& flux) { flux >> i >> valeur.X >> valeur.A; }) &&
               Place(serie.Calculs, i, valeur);
    if (type != TypePoint ||
        !DecodeJournal(octets, 1,
                       [&](QDataStream& flux) {
                           flux >> i >> valeur.X >> valeur.A >> serie.Pente >> serie.MaxiX >>
                               serie.MaxiY;
                       }) ||
        !Place(serie.Points, i, valeur))
        return false;
    // A fit made with this point gave every determination its value anew.
    if (serie.Pente > 0)
        for (TPointBeer& calcul : serie.Calculs)
            calcul.X = calcul.A / serie.Pente;
    return true;
}

} // namespace

// The quint8, qint32 and bool written here are read back with the same widths and order in
// LitSerieJournal; QDataStream stores no field names or types that would reveal a mismatch.
QByteArray DonneesJournalBeer(TModeAcquisition mode, qint32 lambda, bool calcul,
                              const TCommunJournal& commun) {
    return EncodeJournal(
        0, [&](QDataStream& flux) { flux << quint8(mode) << lambda << calcul << commun; });
}

// The index is widened or narrowed to qint32 because LitEnregistrement reads a qint32, whatever
// the type of IndiceVecteur.
QByteArray EnregistrementPointBeer(IndiceVecteur i, const TPointBeer& point, double pente,
                                   double maxiX, double maxiY) {
    return EncodeJournal(TypePoint, [&](QDataStream& flux) {
        flux << qint32(i) << point.X << point.A << pente << maxiX << maxiY;
    });
}

QByteArray EnregistrementCalcul(int k, const TPointBeer& calcul) {
    return EncodeJournal(TypeCalcul,
                         [&](QDataStream& flux) { flux << qint32(k) << calcul.X << calcul.A; });
}

// Decodes the header first, since it supplies the starting values, then replays the records and
// stops at the first one refused.
bool LitSerieJournal(const TContenuJournal& contenu, TSerieJournal& serie) {
    if (contenu.Entete.Fenetre != NomJournalBeer)
        return false;
    quint8 mode = 0;
    if (!DecodeJournal(contenu.Entete.Donnees, 0,
                       [&](QDataStream& flux) {
                           flux >> mode >> serie.Lambda >> serie.Calcul >> serie.Commun;
                       }) ||
        mode > maClavier)
        return false;
    // The cast comes after the range check, so a value above maClavier never becomes a mode.
    serie.Mode = TModeAcquisition(mode);
    // Starting tops from the header, kept when the journal holds determinations but no point; each
    // point record replaces them.
    serie.MaxiX = serie.Commun.Graphe.mondeX.maxi;
    serie.MaxiY = serie.Commun.Graphe.mondeY.maxi;
    for (const QByteArray& e : contenu.Enregistrements)
        if (!LitEnregistrement(e, serie))
            return false;
    return true;
}

// Each point is written with the present slope and axis tops, not those it had when taken. Replay
// keeps the last ones read, so it ends on the present state.
TContenuJournal TBeerForm::ContenuJournal() const {
    TContenuJournal contenu;
    contenu.Entete.Fenetre = NomJournalBeer;
    contenu.Entete.Donnees = DonneesJournalBeer(ModeAcq, LambdaSE->value(), BeerCalcCB->isChecked(),
                                                CommunJournal(*Graphe));
    QList<QByteArray> points;
    for (IndiceVecteur i = 0; i < Graphe->nbrePoints; ++i)
        points << EnregistrementPointBeer(i, {Graphe->valeurX[i], Graphe->valeurY[1][i]}, pente,
                                          Graphe->mondeX.maxi, Graphe->mondeY.maxi);
    QList<QByteArray> calculs;
    for (int k = 0; k < NbreCalc; ++k)
        calculs << EnregistrementCalcul(k, {ConcCalc[k], AbsCalc[k]});
    // The kind of the last record tells what an undo takes back.
    contenu.Enregistrements = DernierPointCalc ? points + calculs : calculs + points;
    return contenu;
}

// After an undo, a mode or a quantity changed, the slope asked for or not, a new wavelength: the
// journal follows the series.
void TBeerForm::JournalApresModification() {
    // Determinations alone are enough to keep the journal; it is erased only when both lists are
    // empty.
    if (Graphe->nbrePoints == 0 && NbreCalc == 0)
        Journal->Efface();
    else
        Journal->Reecrit();
}

bool TBeerForm::RestaureJournal(const TContenuJournal& contenu) {
    TSerieJournal serie;
    if (EchangeEnCours() || !LitSerieJournal(contenu, serie) ||
        serie.Points.size() + serie.Calculs.size() == 0)
        return false;
    ModeAcq = serie.Mode;
    {
        const QSignalBlocker silence(LambdaSE);
        LambdaSE->setValue(serie.Lambda);
    }
    BeerCalcCB->setChecked(serie.Calcul);
    RestaureCommun(serie.Commun, *Graphe);
    Graphe->mondeX.maxi = serie.MaxiX;
    Graphe->mondeY.maxi = serie.MaxiY;
    Graphe->nbrePoints = IndiceVecteur(serie.Points.size());
    for (int i = 0; i < serie.Points.size(); ++i) {
        Graphe->valeurX[i] = serie.Points.at(i).X;
        Graphe->valeurY[1][i] = serie.Points.at(i).A;
    }
    NbreCalc = int(serie.Calculs.size());
    for (int k = 0; k < NbreCalc; ++k) {
        ConcCalc[k] = serie.Calculs.at(k).X;
        AbsCalc[k] = serie.Calculs.at(k).A;
    }
    pente = serie.Pente;
    DernierPointCalc = serie.DernierPointCalc;
    DonneesModifiees();
    InitAttente();
    Journal->Restaure(contenu.Entete.Debut);
    return true;
}

// BeerForm must already exist, as its Journal is read at once. The count is -1 for a journal that
// cannot be decoded, which differs from 0 for a readable but empty one. The main window opens the
// Beer window only after a successful restore.
TFenetreJournal FenetreJournalBeer() {
    const auto mesures = [](const TContenuJournal& contenu) {
        TSerieJournal serie;
        return LitSerieJournal(contenu, serie) ? int(serie.Points.size() + serie.Calculs.size())
                                               : -1;
    };
    const auto restaure = [](const TContenuJournal& contenu) {
        if (!BeerForm->RestaureJournal(contenu))
            return false;
        FormMain->BeerBtnClick();
        return true;
    };
    return {NomJournalBeer, QStringLiteral("Beer-Lambert"), mesures, restaure,
            BeerForm->Journal.get()};
}
