/*
 * Turns the state of the parametrised spectrum window into journal records and back. On the way
 * out, ContenuJournal encodes the settings as the header and one record per stored point, and
 * JournalApresModification decides whether the journal is rewritten or erased. On the way back,
 * LitBalayagesJournal decodes everything into a TBalayagesJournal, and RestaureJournal touches the
 * window only once the whole journal has decoded. Writers and readers must stream the same fields
 * in the same order and widths.
 */
#include "modes/manuel/VexomanuJournal.h"

#include "export/Sauvegarde.h"
#include "link/Vexomain.h"
#include "modes/commun/Spectres.h"
#include "modes/manuel/Vexomanu.h"
#include "plot/PaintBox.h"

#include <QSignalBlocker>
#include <QSpinBox>
#include <cmath>

namespace {

constexpr char TypeBlanc = 'B';
constexpr char TypePoint = 'M';

bool LitEnregistrement(const QByteArray& octets, TBalayagesJournal& balayages) {
    const char type = TypeEnregistrement(octets);
    qint32 c = 0;
    quint16 lambda = 0;
    double a = 0;
    if (type == TypeBlanc) {
        if (!DecodeJournal(octets, 1, [&](QDataStream& flux) { flux >> lambda >> a; }) ||
            lambda > IndiceMaxi)
            return false;
        balayages.Blanc << qMakePair(lambda, a);
    } else {
        // The decode sits inside the condition so that the range tests after it see the decoded
        // values. With two curves read so far, c = 3 opens the third, while c = 4 is refused
        // because curve 3 would have no points.
        if (type != TypePoint ||
            !DecodeJournal(octets, 1, [&](QDataStream& flux) { flux >> c >> lambda >> a; }) ||
            lambda > IndiceMaxi || c < 1 || c > NbreCourbesMaxi || c > balayages.Courbes.size() + 1)
            return false;
        if (c > balayages.Courbes.size())
            balayages.Courbes.resize(c);
        balayages.Courbes[c - 1] << qMakePair(lambda, a);
    }
    // Blank and curve points count alike; RestaureJournal refuses a journal whose total is zero.
    ++balayages.Mesures;
    return true;
}

} // namespace

QByteArray DonneesJournalSpectreManuel(qint32 debut, qint32 fin, qint32 pas, bool blancFait,
                                       const TCommunJournal& commun) {
    return EncodeJournal(
        0, [&](QDataStream& flux) { flux << debut << fin << pas << blancFait << commun; });
}

QByteArray EnregistrementBlanc(IndiceVecteur lambda, double absorbance) {
    return EncodeJournal(TypeBlanc, [&](QDataStream& flux) { flux << lambda << absorbance; });
}

// The curve number is widened to qint32 because LitEnregistrement reads it back at that width, and
// the stream itself carries no type information.
QByteArray EnregistrementPointSpectre(indiceCourbe c, IndiceVecteur lambda, double absorbance) {
    return EncodeJournal(TypePoint,
                         [&](QDataStream& flux) { flux << qint32(c) << lambda << absorbance; });
}

// The result is filled as records are read, so after a false return it may hold part of a journal
// and must be discarded, as both callers here do.
bool LitBalayagesJournal(const TContenuJournal& contenu, TBalayagesJournal& balayages) {
    if (contenu.Entete.Fenetre != NomJournalSpectreManuel ||
        !DecodeJournal(contenu.Entete.Donnees, 0, [&](QDataStream& flux) {
            flux >> balayages.Debut >> balayages.Fin >> balayages.Pas >> balayages.BlancFait >>
                balayages.Commun;
        }))
        return false;
    for (const QByteArray& e : contenu.Enregistrements)
        if (!LitEnregistrement(e, balayages))
            return false;
    return true;
}

TContenuJournal TSpectreManuel::ContenuJournal() const {
    TContenuJournal contenu;
    contenu.Entete.Fenetre = NomJournalSpectreManuel;
    contenu.Entete.Donnees = DonneesJournalSpectreManuel(
        DebutSE->value(), FinSE->value(), pasSE->value(), BlancFait, CommunJournal(*graphe));
    const qint32 premier = std::clamp(qint32(graphe->MinRef), 0, int(IndiceMaxi));
    // The lower bound is the first slot, so the pair handed to clamp stays ordered. With MinRef
    // 500 and MaxRef 0, the loops visit slot 500 alone.
    const qint32 dernier = std::clamp(qint32(graphe->MaxRef), premier, int(IndiceMaxi));
    for (qint32 l = premier; l <= dernier; ++l)
        if (!std::isnan(graphe->AbsRef[l]))
            contenu.Enregistrements << EnregistrementBlanc(IndiceVecteur(l), graphe->AbsRef[l]);
    // Curves handed over, or voided by a new blank, are no longer the journal's.
    const indiceCourbe courbes =
        Sauvegarde->ASauver() ? std::min(graphe->NbreCourbe, NbreCourbesMaxi) : 0;
    for (indiceCourbe c = 1; c <= courbes; ++c)
        for (qint32 l = premier; l <= dernier; ++l)
            if (graphe->valeurX[l] > 0 && !std::isnan(graphe->valeurY[c][l]))
                contenu.Enregistrements
                    << EnregistrementPointSpectre(c, IndiceVecteur(l), graphe->valeurY[c][l]);
    return contenu;
}

// After a blank completed, a stop, an undo or a name typed: the journal follows the blank and the
// curves still to hand over.
void TSpectreManuel::JournalApresModification() {
    // A blank counts as present once its first slot holds a number; NaN marks a slot without a
    // measurement.
    const bool blanc = graphe->MaxRef > 0 && !std::isnan(graphe->AbsRef[qint32(graphe->MinRef)]);
    if (!blanc && !Sauvegarde->ASauver())
        Journal->Efface();
    else
        Journal->Reecrit();
}

bool TSpectreManuel::RestaureJournal(const TContenuJournal& contenu) {
    TBalayagesJournal balayages;
    if (Etat != esAttente || !LitBalayagesJournal(contenu, balayages) || balayages.Mesures == 0)
        return false;
    // A spin box clamps setValue to its current range, so the ranges are opened wide before the
    // journal's values go in. Otherwise bounds left from the previous scan could alter them.
    for (QSpinBox* boite : {DebutSE, FinSE, pasSE}) {
        const QSignalBlocker silence(boite);
        boite->setRange(0, IndiceMaxi);
    }
    {
        const QSignalBlocker silenceDebut(DebutSE);
        const QSignalBlocker silenceFin(FinSE);
        const QSignalBlocker silencePas(pasSE);
        DebutSE->setValue(balayages.Debut);
        FinSE->setValue(balayages.Fin);
        pasSE->setValue(balayages.Pas);
    }
    AfficheBornes();
    RestaureCommun(balayages.Commun, *graphe);
    graphe->AbsRef.fill(std::nan(""));
    graphe->valeurX.fill(0);
    // Both ends start at the first wavelength, then MaxRef follows the blank points. Points at
    // 500, 510 and 520 leave MinRef 500 and MaxRef 520; without blank points both stay at Debut.
    graphe->MinRef = graphe->MaxRef = balayages.Debut;
    for (const auto& [lambda, a] : balayages.Blanc) {
        graphe->AbsRef[lambda] = a;
        graphe->valeurX[lambda] = lambda;
        graphe->MaxRef = lambda;
    }
    graphe->NbreCourbe = int(balayages.Courbes.size());
    for (indiceCourbe c = 1; c <= graphe->NbreCourbe; ++c) {
        graphe->valeurY[c].fill(std::nan(""));
        for (const auto& [lambda, a] : balayages.Courbes.at(c - 1)) {
            graphe->valeurY[c][lambda] = a;
            graphe->valeurX[lambda] = lambda;
        }
    }
    BlancFait = balayages.BlancFait;
    // Restored curves are marked as unsaved; a journal holding only a blank leaves nothing to
    // save.
    Sauve = graphe->NbreCourbe == 0;
    Sauvegarde->Modifie();
    MajControles();
    Journal->Restaure(contenu.Entete.Debut);
    return true;
}

// Packs the callbacks for offering the journal: the first gives the number of points, or -1 when
// decoding fails, and the second opens the window only after the restore has succeeded.
TFenetreJournal FenetreJournalSpectreManuel() {
    const auto mesures = [](const TContenuJournal& contenu) {
        TBalayagesJournal balayages;
        return LitBalayagesJournal(contenu, balayages) ? balayages.Mesures : -1;
    };
    const auto restaure = [](const TContenuJournal& contenu) {
        if (!SpectreManuel->RestaureJournal(contenu))
            return false;
        FormMain->SpectreMinMaxBtnClick();
        return true;
    };
    return {NomJournalSpectreManuel, QStringLiteral("Spectre paramétrable"), mesures, restaure,
            SpectreManuel->Journal.get()};
}
