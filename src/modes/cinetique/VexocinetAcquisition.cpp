#include "config/Vexocfg.h"
#include "export/Journal.h"
#include "export/Sauvegarde.h"
#include "export/Vexocst.h"
#include "link/Vexomain.h"
#include "modes/cinetique/Vexocinet.h"
#include "modes/cinetique/VexocinetJournal.h"
#include "modes/commun/Annonces.h"
#include "modes/commun/Effacement.h"
#include "plot/Graphker.h"
#include "plot/PaintBox.h"
#include "util/Talutil.h"

#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int DecimalesAbs = 3;
const QString TexteAcquisition = QStringLiteral("Acquisition en cours");

} // namespace

// Whole seconds of the run so far; a monotonic clock, so a run across midnight keeps counting.
qint32 TCinetiqueForm::SecondesEcoulees() const {
    return qint32((Interactions->HorlogeMs() - InstantDebut) / Interactions->MsParSeconde);
}

void TCinetiqueForm::LambdaSEChange() {
    if (!LambdaSE->isEnabled())
        return;
    // The move under way was for the former wavelength: its arrival must not validate the new one.
    // Nor does a blank measured there make a zero for the new one.
    AbandonneDeplacement();
    AbandonneBlanc();
    SetEtatAcq(eaReglageLambda);
}

void TCinetiqueForm::LambdaBtnClick() {
    ZeroBtn->hide();
    LambdaBtn->hide();
    FormMain->StartBtn->hide();
    AbandonneDeplacement();
    LigneEtat->Progression(TexteDeplacement(LambdaSE->value()));
    Hlambda = FormMain->SetLambda(
        quint16(LambdaSE->value()), [this](const TResultat& r) { LambdaTriggerData(r); },
        TDemande::SansLimite, this);
}

// The instrument answered ESC once the monochromator had arrived, or the line was cut.
void TCinetiqueForm::LambdaTriggerData(const TResultat& r) {
    Hlambda = 0;
    if (!r.Reussi()) {
        SetEtatAcq(eaReglageLambda);
        return;
    }
    SetEtatAcq(eaReglageZero);
    LigneEtat->Fin(TexteLongueurOndeReglee(LambdaSE->value()));
}

// Forgets the pending move: its ESC, should it still come, is taken off the line by the engine.
void TCinetiqueForm::AbandonneDeplacement() {
    FormMain->Echanges->Abandonne(Hlambda);
    Hlambda = 0;
}

void TCinetiqueForm::AbandonneBlanc() {
    if (blanc_ == 0)
        return;
    FormMain->Echanges->Abandonne(blanc_);
    blanc_ = 0;
    LigneEtat->Progression(avantBlanc_);
}

void TCinetiqueForm::ZeroBtnClick() {
    // A failed blank leaves the window asking for it again.
    FaitLeBlanc([this](bool fait) {
        if (fait) {
            InitAttente();
            LigneEtat->Fin(TexteBlancTermine);
        }
    });
}

void TCinetiqueForm::ZeroBtnBisClick() {
    // A run about to start needs a blank that worked; a running or finished run keeps its points
    // and the previous zero.
    FaitLeBlanc([this](bool fait) {
        if (!fait && EtatAcq == eaAttente)
            SetEtatAcq(eaReglageZero);
    });
}

// The blank, then `suite` with whether it worked, or the message that it failed (the previous
// zero is kept).
void TCinetiqueForm::FaitLeBlanc(std::function<void(bool)> suite) {
    if (blanc_ != 0)
        return;
    const qint64 debut = Interactions->HorlogeMs();
    avantBlanc_ = LigneEtat->text();
    LigneEtat->Progression(TexteBlanc);
    auto fin = [this, debut, suite = std::move(suite)](const TResultat& r) {
        blanc_ = 0;
        LigneEtat->Progression(avantBlanc_);
        const QString manquees = MesuresManquees(debut);
        // One that worked but held the line past a tick of the run says so on the window's line.
        if (!r.Reussi())
            Interactions->Erreur(MessageBlancEchoue(r.raison) + manquees);
        else if (!manquees.isEmpty())
            LigneEtat->Fin(manquees.trimmed());
        suite(r.Reussi());
    };
    blanc_ = FormMain->setZero(std::move(fin), this);
}

// A blank during a run holds the line: the ticks due meanwhile are skipped, which the time stamps
// show as a gap; the user reads how many.
QString TCinetiqueForm::MesuresManquees(qint64 debutBlanc) const {
    if (EtatAcq != eaEnCours)
        return {};
    const qint32 n =
        EcheancesEntre(debutBlanc - InstantDebut, Interactions->HorlogeMs() - InstantDebut,
                       qint64(Plan.DeltatMesure) * Interactions->MsParSeconde);
    if (n <= 0)
        return {};
    return n == 1 ? QStringLiteral(" Pendant ce blanc, 1 mesure prévue n'a pas été faite.")
                  : QStringLiteral(" Pendant ce blanc, %1 mesures prévues n'ont pas été faites.")
                        .arg(n);
}

void TCinetiqueForm::InitAttente() {
    Timer->stop();
    Plan.DureeMesure = quint16(Plan.DeltatMesure * Plan.NbreMax);
    AffichePlan();
    Graphe->Reset();
    Graphe->mondeX.maxi = Plan.DureeMesure;
    Graphe->mondeY.maxi = Spectro->MaxiAbs;
    for (int i = 0; i < TailleVecteur; ++i)
        Graphe->valeurX[i] = double(i) * Plan.DeltatMesure;
    AfficheValeur(PanelDuree, QString());
    AfficheValeur(PanelAbs, QString());
    // A new blank voids the run that was there.
    Journal->Efface();
    SetEtatAcq(eaAttente);
}

void TCinetiqueForm::StartBtnClick() {
    InstantDebut = Interactions->HorlogeMs();
    DejaSauve = false;
    Graphe->nbrePoints = 0;
    Journal->Commence();
    suivi_.Remet();
    manques_.Remet();
    SetEtatAcq(eaEnCours);
    LigneEtat->Progression(TexteAcquisition);
    TimerTimer();
}

// "Acquisition en cours : 12 points", and the ticks the run missed when there are any.
QString TCinetiqueForm::TexteRun(const QString& debut) const {
    return debut + QStringLiteral(" : ") + TextePoints(Graphe->nbrePoints) +
           TexteTicksManques(manques_.Total());
}

// One reading per tick, stamped when its value arrives. A tick that falls while the line is busy
// (a blank, a reading still coming) is skipped, so that two commands never mix on the line; a
// reading that comes back after the run was stopped or discarded is dropped.
void TCinetiqueForm::TimerTimer() {
    if (EtatAcq != eaEnCours || lecture_ != 0 || FormMain->Echanges->Occupe())
        return;
    const int intervalle = Plan.DeltatMesure * Interactions->MsParSeconde;
    if (Timer->interval() != intervalle)
        Timer->start(intervalle);
    LectureS->show();
    // A program paused longer than a tick (the machine suspended) leaves a gap: the user reads
    // how many readings it cost.
    if (manques_.Note(Interactions->HorlogeMs() - InstantDebut, intervalle) > 0)
        LigneEtat->Progression(TexteRun(TexteAcquisition));
    const qint64 run = InstantDebut;
    lecture_ =
        FormMain->GetAbsorbance([this, run](const TResultat& r) { LectureRecue(r, run); }, this);
}

void TCinetiqueForm::LectureRecue(const TResultat& r, qint64 run) {
    lecture_ = 0;
    LectureS->hide();
    if (EtatAcq != eaEnCours || InstantDebut != run)
        return;
    ValeurCourante = r.valeur;
    switch (suivi_.Note(r.valeur, r.echec, r.raison)) {
    case TSuiviLectures::TSuite::Valeur:
        AjoutePoint();
        break;
    case TSuiviLectures::TSuite::Attendre:
        AttendEcheanceSuivante();
        break;
    case TSuiviLectures::TSuite::Terminer:
        FinSansSpectro();
        break;
    case TSuiviLectures::TSuite::Ignorer:
        break;
    }
}

// A failed reading is not retried at once: the ticks it overran are dropped and the next one
// comes at the next regular time of the run, so that the window answers in between.
void TCinetiqueForm::AttendEcheanceSuivante() {
    const qint64 pas = qint64(Plan.DeltatMesure) * Interactions->MsParSeconde;
    const qint64 ecoule = std::max<qint64>(Interactions->HorlogeMs() - InstantDebut, 0);
    Timer->start(int(pas - ecoule % pas));
}

// The instrument no longer answers: the run ends as finished with every point taken, whatever
// their number, so that it can be saved; without a point there is nothing to keep.
void TCinetiqueForm::FinSansSpectro() {
    if (Graphe->nbrePoints == 0)
        EffaceRun();
    else
        FinDuRun();
    Interactions->Erreur(suivi_.Message());
}

void TCinetiqueForm::LiaisonCoupee() {
    // A reading in flight reports the cut itself.
    if (EtatAcq != eaEnCours || lecture_ != 0)
        return;
    if (suivi_.Note(std::numeric_limits<double>::quiet_NaN(), TEchecCommande::LiaisonCoupee,
                    TexteEchec(TEchecCommande::LiaisonCoupee, 0)) ==
        TSuiviLectures::TSuite::Terminer)
        FinSansSpectro();
}

void TCinetiqueForm::AjoutePoint() {
    const IndiceVecteur n = Graphe->nbrePoints;
    const qint32 e = SecondesEcoulees();
    Graphe->valeurX[n] = e;
    AfficheValeur(PanelDuree, TexteDuree(e));
    AfficheValeur(PanelAbs, QLocale().toString(ValeurCourante, 'f', DecimalesAbs));
    Graphe->valeurY[1][n] = ValeurCourante;
    Graphe->TraceUnPoint(n, 1);
    Graphe->nbrePoints = n + 1;
    DecritGraphe(Oscillo, TexteDernierPoint(*Graphe));
    Sauvegarde->Modifie();
    LigneEtat->Progression(TexteRun(TexteAcquisition));
    Journal->Ajoute(EnregistrementPoint(n, e, ValeurCourante));
    // A full store ends the run as if its duration had been reached.
    if (SecondesEcoulees() > Plan.DureeMesure || Graphe->nbrePoints >= TailleVecteur)
        FinDuRun();
}

void TCinetiqueForm::FinDuRun() {
    SetEtatAcq(eaTerminee);
    LigneEtat->Fin(TexteRun(QStringLiteral("Acquisition terminée")));
    if (!FormMain->AppelKurvana)
        return;
    // The analysis program asked for data: the run goes to it as a new page.
    ConstanteDlg->SetNewPageCBItemIndex(TConstanteDlg::ItemNouvellePage);
    // Counts as saved only when the analysis program took it: otherwise closing still asks.
    if (EnvoieCinetique(true))
        Sauvegarde->MarqueSauve();
    FormMain->AppelKurvana = false;
}

// A run too short to keep goes, unless the user asks for it to be saved first and the save does
// not go through: it is then kept as a stopped run.
void TCinetiqueForm::StopBtnClick() {
    // The reading in flight is given up: the stop takes effect at once, and no tick comes while
    // the question is open.
    FormMain->Echanges->Abandonne(lecture_);
    lecture_ = 0;
    LectureS->hide();
    const bool enCours = EtatAcq == eaEnCours;
    SetEtatAcq(eaTerminee);
    const bool retenu = RunRetenu(Graphe->nbrePoints, Plan.NbreMax);
    if (retenu || !AccordPourEffacer(*Sauvegarde, [this] { SaveBtnClick(); })) {
        if (enCours)
            LigneEtat->Fin(TexteRun(QStringLiteral("Acquisition arrêtée")));
    } else {
        EffaceRun();
        if (enCours)
            LigneEtat->Fin(QStringLiteral("Acquisition abandonnée : trop peu de points"));
    }
}

// RàZ asks first about a run never handed over.
void TCinetiqueForm::ResetBtnClick() {
    if (AccordPourEffacer(*Sauvegarde, [this] { SaveBtnClick(); }))
        EffaceRun();
}

void TCinetiqueForm::EffaceRun() {
    Graphe->Reset();
    Journal->Efface();
    // The end-of-run rescaling fitted the former run; the next one starts on the instrument's
    // range.
    Graphe->mondeY.maxi = Spectro->MaxiAbs;
    Oscillo->Invalidate();
    SetEtatAcq(eaAttente);
    AfficheValeur(PanelDuree, QString());
    AfficheValeur(PanelAbs, QString());
}

void TCinetiqueForm::RepereBtnClick() {
    const qint64 run = InstantDebut;
    const qint32 e = SecondesEcoulees();
    const QString texte = Interactions->DemandeTexte(this, QStringLiteral("Création d'un repère"),
                                                     QStringLiteral("Signification"));
    // The run goes on while the box is open; a marker only joins the run it was asked for.
    const bool memeRun = InstantDebut == run && (EtatAcq == eaEnCours || EtatAcq == eaTerminee);
    if (memeRun) {
        Graphe->AjouteRepere(e, texte);
        Sauvegarde->Modifie();
        Journal->Ajoute(EnregistrementRepere(Graphe->ListeRepere.constLast()));
    }
}
