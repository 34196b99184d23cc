// The scans of the parametrised spectrum window: blank and sample, one point per exchange with
// the instrument, each step run by the serial event that ends the step before.
#include "config/Vexocfg.h"
#include "export/Journal.h"
#include "export/Sauvegarde.h"
#include "link/EchecsInstrument.h"
#include "link/Vexomain.h"
#include "link/VexomainProtocole.h"
#include "modes/commun/Annonces.h"
#include "modes/commun/GardeEchange.h"
#include "modes/commun/Spectres.h"
#include "modes/manuel/Vexomanu.h"
#include "modes/manuel/VexomanuJournal.h"
#include "modes/manuel/VexomanuPlan.h"
#include "platform/ComPort.h"
#include "platform/Ticks.h"
#include "plot/PaintBox.h"
#include "util/Interactions.h"

#include <QLabel>
#include <QSpinBox>
#include <QTimer>
#include <cmath>

namespace {

constexpr double MargeHaut = 1.1; // a point above the axis sets its top to 1.1 times itself
// Time limits of the steps of a point, in ticks of the serial clock: the move (the whole range at
// scale 1 takes under 2 s), the end of the measurement and the value, as for a single reading.
constexpr qint32 LimiteDeplacement = 90;
constexpr qint32 LimiteMesure = 36;
constexpr qint32 LimiteLecture = 9;

} // namespace

void TSpectreManuel::InstalleGestionnaires() {
    ComPort* port = FormMain->VoieSerie;
    port->OnTriggerData = [this](ComPort* CP, quint16 h) { SpectreTriggerData(CP, h); };
    port->OnTriggerAvail = [this](ComPort* CP, quint16 n) { SpectreTriggerAvail(CP, n); };
}

void TSpectreManuel::BlancBtnClick() {
    if (Etat != esAttente)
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
    const indiceCourbe c = ChoisitCourbe(*graphe, Sauve, *Interactions, this);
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

// The rest of a stopped scan's answer may still be coming: the first move takes it off the line
// before it goes, so that none of its bytes is taken for the new scan's.
void TSpectreManuel::LanceBalayage() {
    if (!gardeEchange_->EnCours())
        gardeEchange_->Commence();
    InstalleGestionnaires();
    Lambda = quint16(DebutSE->value());
    mesures_.reset();
    suivi_.Remet();
    hautLive_ = 0;
    // Nothing measured yet: no wavelength of the former scan stays on show.
    AfficheValeur(PanelLambda, QString());
    LigneEtat->Progression(TexteBalayage());
    DeplaceVers(Lambda);
}

bool TSpectreManuel::EchangeEnCours() const {
    return HLambda != 0 || Habs != 0 || lectureAttendue_;
}

// The instrument answers ESC once the monochromator has arrived, then "T" once a measurement is
// ready, and the value after "E".
void TSpectreManuel::DeplaceVers(quint16 lambda) {
    HLambda = FormMain->VoieSerie->AddDataTrigger(QByteArray(1, Protocole::Esc), false);
    reponse.clear();
    FormMain->SetLambda(lambda);
    // Closing the window while the line came back in step gave the scan up.
    if (HLambda == 0)
        return;
    Garde(LimiteDeplacement, QStringLiteral("pas d'arrivée à la longueur d'onde en %1 s")
                                 .arg(LimiteDeplacement * TickMs / 1000));
}

void TSpectreManuel::SpectreTriggerData(ComPort*, quint16 TriggerHandle) {
    if (TriggerHandle == 0)
        return;
    if (TriggerHandle == HLambda)
        FinDeplacement();
    else if (TriggerHandle == Habs)
        FinMesure();
}

void TSpectreManuel::FinDeplacement() {
    ComPort* port = FormMain->VoieSerie;
    port->RemoveTrigger(HLambda);
    HLambda = 0;
    reponse.clear();
    if (Etat == esAttente)
        return;
    Habs = port->AddDataTrigger(Protocole::Termine, false);
    port->PutString(Protocole::Mesure);
    Garde(LimiteMesure, TexteEchec(TEchecCommande::SansFin, LimiteMesure));
}

void TSpectreManuel::FinMesure() {
    FormMain->VoieSerie->RemoveTrigger(Habs);
    Habs = 0;
    reponse.clear();
    if (Etat == esAttente)
        return;
    lectureAttendue_ = true;
    FormMain->VoieSerie->PutString(Protocole::Lecture);
    Garde(LimiteLecture, TexteEchec(TEchecCommande::ReponseFausse, LimiteLecture));
}

// The step just started must end within its limit.
void TSpectreManuel::Garde(qint32 ticks, const QString& raison) {
    raisonGarde_ = raison;
    garde_->start((ticks + 1) * TickMs);
}

// A step of a running scan got no answer within its limit: the point is measured again, until the
// third failure in a row ends the scan with what it measured.
void TSpectreManuel::EchangeSansReponse() {
    if (Etat == esAttente || !EchangeEnCours())
        return;
    // A "T" with not a byte after it is no reply too long or broken.
    if (lectureAttendue_ && reponse.size() <= 1)
        raisonGarde_ = TexteEchec(TEchecCommande::SansValeur, LimiteLecture);
    AbandonneEchange();
    if (suivi_.Note(std::nan(""), TEchecCommande::SansFin, raisonGarde_) ==
        TSuiviLectures::TSuite::Terminer)
        TermineBalayage();
    else
        DeplaceVers(Lambda);
}

void TSpectreManuel::SpectreTriggerAvail(ComPort* CP, quint16 Count) {
    for (quint16 i = 0; i < Count && CP->CharReady(); ++i)
        reponse.append(CP->GetChar());
    if (!lectureAttendue_)
        return;
    // Bytes ahead of the "T" in its chunk are late ones of an exchange given up (the window was
    // closed during a scan): the reply starts at the "T".
    if (const qsizetype t = reponse.indexOf(Protocole::Termine); t > 0)
        reponse.remove(0, t);
    const std::optional<double> A = AbsorbanceReponse(reponse, *Spectro);
    if (!A)
        return;
    lectureAttendue_ = false;
    if (Etat != esAttente)
        PointComplet(*A);
}

// Gives the exchange under way up: its triggers, the reading it waits for, the bytes received.
// What the instrument still owes for it (the ESC of a move, the "T" of a measurement, the rest of
// a value) is taken off the line before the next command.
void TSpectreManuel::AbandonneEchange() {
    ComPort* port = FormMain->VoieSerie;
    qint32 dus = 0;
    if (HLambda != 0 || Habs != 0)
        dus = 1;
    else if (lectureAttendue_)
        dus = reponse.size() < LongueurReponse ? qint32(LongueurReponse - reponse.size()) : -1;
    for (quint16* h : {&HLambda, &Habs}) {
        if (*h != 0)
            port->RemoveTrigger(*h);
        *h = 0;
    }
    lectureAttendue_ = false;
    reponse.clear();
    port->FlushInBuffer();
    garde_->stop();
    FormMain->ReponseAbandonnee(dus);
}

// The next move leaves as soon as the point is stored: the instrument takes it in while the point
// is journalled and drawn, and the journal is on the disk long before the next reading is asked
// for. The last point of a scan is journalled before the scan's end rewrites the journal.
void TSpectreManuel::PointComplet(double A) {
    garde_->stop();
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

double TSpectreManuel::RangePoint(double A) {
    mesures_.set(Lambda);
    graphe->valeurX[Lambda] = Lambda;
    if (Etat == esBlancEnCours) {
        graphe->AbsRef[Lambda] = A;
        graphe->MaxRef = Lambda;
        return A;
    }
    const double v = A - graphe->AbsRef[Lambda];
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
    gardeEchange_->Lache();
    MajControles();
    LigneEtat->Fin(fin);
}

// A line cut during a scan ends it at once.
void TSpectreManuel::LiaisonCoupee() {
    if (Etat == esAttente)
        return;
    suivi_.Note(std::nan(""), TEchecCommande::LiaisonCoupee,
                TexteEchec(TEchecCommande::LiaisonCoupee, 0));
    TermineBalayage();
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
    gardeEchange_->Lache();
    JournalApresModification();
    MajControles();
    LigneEtat->Fin(QStringLiteral("Balayage interrompu : ") + TextePoints(int(mesures_.count())));
    Interactions->Erreur(suivi_.Message());
}

void TSpectreManuel::StopBtnClick() {
    const bool enCours = Etat != esAttente;
    if (Etat == esBlancEnCours && BlancRetenu(Lambda, DebutSE->value(), pasSE->value())) {
        BlancFait = true;
        FinSE->setValue(Lambda);
    }
    if (Etat == esSpectreEnCours && !CourbeRetenue(int(mesures_.count())))
        --graphe->NbreCourbe;
    // The point under way is given up at once: the next scan never waits for its answer.
    AbandonneEchange();
    Etat = esAttente;
    hautLive_ = 0;
    gardeEchange_->Lache();
    JournalApresModification();
    MajControles();
    if (enCours)
        LigneEtat->Fin(QStringLiteral("Balayage arrêté : ") + TextePoints(int(mesures_.count())));
}
