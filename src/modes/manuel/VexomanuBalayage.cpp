// The scans of the parametrised spectrum window: blank and sample, one point per exchange with
// the instrument (a move, then a measurement), each step run when the step before has ended.
#include "config/Vexocfg.h"
#include "export/Journal.h"
#include "export/Sauvegarde.h"
#include "link/EchecsInstrument.h"
#include "link/Vexomain.h"
#include "link/VexomainCommandes.h"
#include "link/VexomainProtocole.h"
#include "modes/commun/Annonces.h"
#include "modes/commun/Effacement.h"
#include "modes/commun/Spectres.h"
#include "modes/manuel/Vexomanu.h"
#include "modes/manuel/VexomanuJournal.h"
#include "modes/manuel/VexomanuPlan.h"
#include "platform/Ticks.h"
#include "plot/PaintBox.h"
#include "util/Interactions.h"

#include <QLabel>
#include <QSpinBox>
#include <cmath>

namespace {

constexpr double MargeHaut = 1.1; // a point above the axis sets its top to 1.1 times itself
// The move's time limit in ticks of the serial clock (the whole range at scale 1 takes under 2 s);
// the measurement and its value have a single reading's.
constexpr qint32 LimiteDeplacement = 90;

} // namespace

// The curves measured against the former blank are shown and handed over only at the
// wavelengths the new one measures: those never handed over are offered to a save first.
void TSpectreManuel::BlancBtnClick() {
    if (Etat != esAttente || !AccordPourEffacer(*Sauvegarde, [this] { SaveBtnClick(); }))
        return;
    BlancFait = false;
    debutGOTO = Interactions->HorlogeMs();
    Sauve = true;
    // The curves stay as they are, shown again at the wavelengths the new blank measures; those
    // not handed over stay in the journal.
    if (Sauvegarde->ASauver())
        Journal->Reecrit();
    else
        Journal->Efface();
    Etat = esBlancEnCours;
    graphe->MinRef = graphe->MaxRef = DebutSE->value();
    graphe->mondeX.mini = DebutSE->value();
    graphe->mondeX.maxi = FinSE->value();
    graphe->AbsRef.fill(std::nan(""));
    graphe->valeurX.fill(0);
    MajControles();
    LanceBalayage();
}

void TSpectreManuel::SpectreBtnClick() {
    if (!BlancFait || Etat != esAttente)
        return;
    // Only a curve handed over is replaced: after a blank, one never handed over stays.
    const indiceCourbe c =
        ChoisitCourbe(*graphe, Sauve && !Sauvegarde->ASauver(), *Interactions, this);
    if (c == 0)
        return;
    // A wavelength the scan does not reach stays not measured, on screen and in what is handed
    // over.
    graphe->valeurY[c].fill(std::nan(""));
    debutGOTO = Interactions->HorlogeMs();
    Sauve = false;
    Etat = esSpectreEnCours;
    MajControles();
    LanceBalayage();
}

// The rest of a stopped scan's answer may still be coming: the engine takes it off the line
// before the first move goes, so that none of its bytes is taken for the new scan's.
void TSpectreManuel::LanceBalayage() {
    Lambda = quint16(DebutSE->value());
    mesures_.reset();
    suivi_.Remet();
    hautLive_ = 0;
    // Nothing measured yet: no wavelength of the former scan stays on show.
    AfficheValeur(PanelLambda, QString());
    LigneEtat->Progression(TexteBalayage());
    DeplaceVers(Lambda);
}

// The instrument answers ESC once the monochromator has arrived, then "T" once a measurement is
// ready, and the value after "E".
void TSpectreManuel::DeplaceVers(quint16 lambda) {
    HLambda = FormMain->SetLambda(
        lambda, [this](const TResultat& r) { FinDeplacement(r); },
        qint64(LimiteDeplacement + 1) * TickMs, this);
}

void TSpectreManuel::FinDeplacement(const TResultat& r) {
    HLambda = 0;
    if (!r.Reussi()) {
        TResultat arrivee = r;
        if (r.echec == TEchecCommande::SansFin)
            arrivee.raison = QStringLiteral("pas d'arrivée à la longueur d'onde en %1 s")
                                 .arg(LimiteDeplacement * TickMs / 1000);
        EchangeSansReponse(arrivee);
        return;
    }
    TDemande mesure = DemandeMesure();
    mesure.contexte = this;
    mesure.fin = [this](const TResultat& lu) { FinMesure(lu); };
    Habs = FormMain->Echanges->Demande(std::move(mesure));
}

void TSpectreManuel::FinMesure(const TResultat& r) {
    Habs = 0;
    const std::optional<double> A =
        r.Reussi() ? AbsorbanceReponse(Protocole::Termine + r.octets, *Spectro) : std::nullopt;
    if (!A) {
        EchangeSansReponse(r);
        return;
    }
    PointComplet(*A);
}

// A step of a running scan got no answer within its limit: the point is measured again, until the
// third failure in a row ends the scan with what it measured. A cut line ends it at once.
void TSpectreManuel::EchangeSansReponse(const TResultat& r) {
    if (suivi_.Note(std::nan(""), r.echec, r.raison) == TSuiviLectures::TSuite::Terminer)
        TermineBalayage();
    else
        DeplaceVers(Lambda);
}

// Gives the exchange under way up: what the instrument still owes for it (the ESC of a move, the
// "T" of a measurement, the rest of a value) the engine takes off the line before the next command.
void TSpectreManuel::AbandonneEchange() {
    FormMain->Echanges->Abandonne(HLambda);
    FormMain->Echanges->Abandonne(Habs);
    HLambda = Habs = 0;
}

// The next move leaves as soon as the point is stored: the instrument takes it in while the point
// is journalled and drawn, and the journal is on the disk long before the next reading is asked
// for. The last point of a scan is journalled before the scan's end rewrites the journal.
void TSpectreManuel::PointComplet(double A) {
    suivi_.Note(A, TEchecCommande::Aucun, QString());
    const quint16 mesure = Lambda;
    const double valeur = RangePoint(A);
    const std::optional<qint32> suivant = PointSuivantDuBalayage();
    if (suivant) {
        Lambda = quint16(*suivant);
        DeplaceVers(Lambda);
    }
    MontrePoint(mesure, valeur);
    if (!suivant)
        FinBalayage();
}

// Both the blank's reading and the sample's less it keep the instrument's resolution.
double TSpectreManuel::RangePoint(double A) {
    mesures_.set(Lambda);
    graphe->valeurX[Lambda] = Lambda;
    if (Etat == esBlancEnCours) {
        graphe->AbsRef[Lambda] = ArrondiAbsorbance(A);
        graphe->MaxRef = Lambda;
        return graphe->AbsRef[Lambda];
    }
    const double v = ArrondiAbsorbance(A - graphe->AbsRef[Lambda]);
    graphe->valeurY[graphe->NbreCourbe][Lambda] = v;
    Sauvegarde->Modifie();
    return v;
}

void TSpectreManuel::MontrePoint(quint16 lambda, double valeur) {
    if (Etat == esBlancEnCours) {
        Journal->Ajoute(EnregistrementBlanc(lambda, valeur));
        graphe->TraceRef();
    } else {
        const indiceCourbe c = graphe->NbreCourbe;
        Journal->Ajoute(EnregistrementPointSpectre(c, lambda, valeur));
        if (!(valeur > graphe->mondeY.maxi)) {
            graphe->TraceUnPoint(lambda, c);
        } else {
            hautLive_ = graphe->mondeY.maxi = MargeHaut * valeur;
            PaintBox->Invalidate();
        }
    }
    PanelDuree->setAccessibleDescription(QStringLiteral("Temps restant du balayage"));
    AfficheValeur(PanelDuree, TexteEstimation(DureeBalayage(
                                  FinSE->value() - lambda, Spectro->IntervalGOTO, pasSE->value())));
    AfficheValeur(PanelLambda, QString::number(lambda));
    LigneEtat->Progression(TexteBalayage() + QStringLiteral(" : %1 nm").arg(lambda));
    DecritGraphe(PaintBox, TexteMaxima(*graphe));
}

QString TSpectreManuel::TexteBalayage() const {
    return Etat == esBlancEnCours ? QStringLiteral("Blanc en cours")
                                  : QStringLiteral("Spectre en cours");
}

// The wavelength measured after Lambda; none once the scan has measured its last point.
std::optional<qint32> TSpectreManuel::PointSuivantDuBalayage() const {
    const qint32 fin = FinDuBalayage();
    return PointSuivant(Lambda, pasSE->value(), fin,
                        fin >= 0 && fin < TailleVecteur && mesures_[fin], Spectro->LambdaFiltreIR,
                        Spectro->LambdaFiltreUV);
}

// A blank ends at Maxi; a sample scan at the last wavelength its blank measured, which is Maxi
// unless the blank was stopped with its last point still to come.
qint32 TSpectreManuel::FinDuBalayage() const {
    return Etat == esBlancEnCours ? FinSE->value() : qint32(graphe->MaxRef);
}

void TSpectreManuel::FinBalayage() {
    const QString fin =
        (Etat == esBlancEnCours ? TexteBlancTermine : QStringLiteral("Spectre reçu")) +
        QStringLiteral(" : ") + TextePoints(int(mesures_.count()));
    if (Etat == esBlancEnCours) {
        BlancFait = true;
        JournalApresModification();
        const qint64 secondes =
            (Interactions->HorlogeMs() - debutGOTO) / std::max(Interactions->MsParSeconde, 1);
        Spectro->IntervalGOTO =
            IntervalleAppris(secondes, pasSE->value(), FinSE->value() - DebutSE->value());
    }
    Etat = esAttente;
    hautLive_ = 0;
    MajControles();
    LigneEtat->Fin(fin);
}

// The instrument no longer answers: the scan ends as finished with every point it measured,
// whatever their number (the blank up to its last point, the sample's curve), and says why.
void TSpectreManuel::TermineBalayage() {
    const bool mesure = mesures_.any();
    if (Etat == esBlancEnCours && mesure) {
        FinSE->setValue(int(graphe->MaxRef));
        BlancFait = true;
    }
    if (Etat == esSpectreEnCours && !mesure)
        --graphe->NbreCourbe;
    AbandonneEchange();
    Etat = esAttente;
    hautLive_ = 0;
    JournalApresModification();
    MajControles();
    LigneEtat->Fin(QStringLiteral("Balayage interrompu : ") + TextePoints(int(mesures_.count())));
    Interactions->Erreur(suivi_.Message());
}

// A sample scan stopped too short to keep goes, unless the user asks for it to be saved first and
// the save does not go through: it then stays as measured.
void TSpectreManuel::StopBtnClick() {
    const bool enCours = Etat != esAttente;
    // The point under way is given up at once: the next scan never waits for its answer.
    AbandonneEchange();
    if (Etat == esBlancEnCours && BlancRetenu(Lambda, DebutSE->value(), pasSE->value())) {
        BlancFait = true;
        FinSE->setValue(Lambda);
    }
    if (Etat == esSpectreEnCours && !CourbeRetenue(int(mesures_.count())) &&
        (mesures_.none() || AccordPourEffacer(*Sauvegarde, [this] { SaveBtnClick(); })))
        --graphe->NbreCourbe;
    Etat = esAttente;
    hautLive_ = 0;
    JournalApresModification();
    MajControles();
    if (enCours)
        LigneEtat->Fin(QStringLiteral("Balayage arrêté : ") + TextePoints(int(mesures_.count())));
}
