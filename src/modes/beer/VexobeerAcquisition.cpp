#include "export/BarreOutils.h"
#include "export/Journal.h"
#include "link/EchecsInstrument.h"
#include "link/Vexomain.h"
#include "modes/beer/Vexobeer.h"
#include "modes/beer/VexobeerCalcul.h"
#include "modes/beer/VexobeerJournal.h"
#include "modes/commun/Annonces.h"
#include "modes/commun/Effacement.h"
#include "util/Images.h"
#include "util/Interactions.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <cmath>

namespace {

const QString SeriePleine = QStringLiteral("Pas plus de 1025 points par série");
const QString CalculsPleins = QStringLiteral("Pas plus de 1025 concentrations déterminées");
const QString NombreMalEcrit = QStringLiteral("Nombre mal écrit");
const QString HorsGamme = QStringLiteral("Absorbance hors gamme : la mesure n'est pas gardée.");

} // namespace

void TBeerForm::LambdaSEChange() {
    if (LambdaSE->isEnabled())
        ClignoteMaj();
}

// MàJ blinks until the wavelength shown is sent.
void TBeerForm::ClignoteMaj() {
    MontreOutil(MajBtn, true);
    Timer->start();
}

void TBeerForm::TimerTimer() {
    if (DeplacementEnCours()) {
        FinReglageLambda();
        return;
    }
    majAllume = !majAllume;
    MajBtn->setIcon(majAllume ? Image(ImageMaj) : QIcon());
}

// The move's bound runs on the blinking timer, at its own interval.
bool TBeerForm::DeplacementEnCours() const {
    return Timer->interval() != IntervalleClignotement;
}

// The blinking stopped: the picture stays shown.
void TBeerForm::AllumeMaj() {
    majAllume = true;
    MajBtn->setIcon(Image(ImageMaj));
}

void TBeerForm::MajBtnClick() {
    Timer->stop();
    AllumeMaj();
    LigneEtat->Progression(TexteDeplacement(LambdaSE->value()));
    Hlambda = FormMain->SetLambda(
        quint16(LambdaSE->value()), [this](const TResultat& r) { LambdaTriggerData(r); },
        TDemande::SansLimite, this);
    MontreOutil(MajBtn, false);
    Timer->setInterval(AttenteDeplacementMs);
    Timer->start();
}

// The instrument answered ESC once the monochromator had arrived, or the line was cut.
void TBeerForm::LambdaTriggerData(const TResultat& r) {
    Hlambda = 0;
    FinReglageLambda();
    if (r.Reussi())
        LigneEtat->Fin(TexteLongueurOndeReglee(LambdaSE->value()));
}

// The move ended on its ESC, or was given up (its 2 s bound, closing): an ESC still owed is taken
// off the line by the engine.
void TBeerForm::FinReglageLambda() {
    FormMain->Echanges->Abandonne(Hlambda);
    Hlambda = 0;
    Timer->stop();
    Timer->setInterval(IntervalleClignotement);
    MontreEnregistre(EnregistreBtn->isVisibleTo(this));
    LigneEtat->Efface();
    JournalApresModification();
}

bool TBeerForm::EchangeEnCours() const {
    return Hlambda != 0 || lecture_ != 0 || blanc_ != 0;
}

void TBeerForm::ZeroBtnClick() {
    if (EchangeEnCours())
        return;
    Timer->stop();
    AllumeMaj();
    LigneEtat->Progression(TexteBlanc);
    blanc_ = FormMain->setZero([this](const TResultat& r) { BlancRecu(r); }, this);
    MontreEnregistre(EnregistreBtn->isVisibleTo(this));
}

void TBeerForm::BlancRecu(const TResultat& r) {
    blanc_ = 0;
    if (r.Reussi())
        LigneEtat->Fin(TexteBlancTermine);
    else
        LigneEtat->Efface();
    MontreEnregistre(EnregistreBtn->isVisibleTo(this));
    // A failed blank keeps the previous zero and says so, so that the user does it again.
    if (!r.Reussi())
        Interactions->Erreur(MessageBlancEchoue(r.raison));
    // A zero taken before the wavelength was sent leaves MàJ blinking.
    SignaleLambdaNonEnvoyee();
}

// One reading at a time; `suite` gets its outcome once the value came or the reading failed,
// never when it was given up (the window closed).
void TBeerForm::LitAbsorbance(std::function<void(const TResultat&)> suite) {
    // What ended before (the blank, the move) is no longer the latest news.
    LigneEtat->Efface();
    auto recue = [this, suite = std::move(suite)](const TResultat& r) {
        lecture_ = 0;
        valeurCourante = r.valeur;
        MontreEnregistre(EnregistreBtn->isVisibleTo(this));
        suite(r);
    };
    lecture_ = FormMain->GetAbsorbance(std::move(recue), this);
    MontreEnregistre(EnregistreBtn->isVisibleTo(this));
}

// A reading that failed, or is over range (the instrument then reads 0), says so in one line;
// false when it gives nothing to record: a failure, or over range with `horsGammeRefuse`.
bool TBeerForm::SignaleLecture(const TResultat& r, bool horsGammeRefuse) {
    if (std::isnan(valeurCourante)) {
        Interactions->Erreur(QStringLiteral("Le spectro ne répond plus : %1.").arg(r.raison));
        return false;
    }
    if (valeurCourante >= AbsMiniPoint)
        return true;
    Interactions->Erreur(HorsGamme);
    return !horsGammeRefuse;
}

bool TBeerForm::PlacePour(int nombre, const QString& message) {
    if (nombre < CapaciteBeer)
        return true;
    Interactions->Message(this, message);
    return false;
}

void TBeerForm::EnregistreBtnClick() {
    if (EchangeEnCours())
        return;
    const bool clavier = ModeAcq == maClavier;
    if (clavier ? !PlacePour(NbreCalc, CalculsPleins) : !PlacePour(Graphe->nbrePoints, SeriePleine))
        return;
    LitAbsorbance([this, clavier](const TResultat& r) {
        if (!SignaleLecture(r, clavier))
            return;
        if (clavier)
            AjouteDetermination();
        else
            AjoutePointNumerote();
        MajControles();
        DonneesModifiees();
    });
}

void TBeerForm::AjoutePointNumerote() {
    const IndiceVecteur n = Graphe->nbrePoints;
    Graphe->valeurX[n] = n;
    Graphe->valeurY[1][n] = valeurCourante;
    AffichePoint(n);
    Graphe->nbrePoints = n + 1;
    const double maxi = MaxiApresPoint(Graphe->mondeX.maxi, Graphe->nbrePoints);
    if (maxi != Graphe->mondeX.maxi) {
        Graphe->mondeX.maxi = maxi;
        Repeint();
    }
    Journal->Ajoute(EnregistrementPointBeer(n, {double(n), valeurCourante}, pente,
                                            Graphe->mondeX.maxi, Graphe->mondeY.maxi));
}

void TBeerForm::AjouteDetermination() {
    const int k = NbreCalc;
    AbsCalc[k] = valeurCourante;
    ConcCalc[k] = valeurCourante / pente;
    EcritCalcul(k);
    Graphe->TracePointBeer(ConcCalc[k], AbsCalc[k]);
    NbreCalc = k + 1;
    DernierPointCalc = true;
    AfficheStatistiques();
    Journal->Ajoute(EnregistrementCalcul(k, {ConcCalc[k], AbsCalc[k]}));
}

void TBeerForm::ClavierEditKeyPress() {
    if (EchangeEnCours() || !PlacePour(Graphe->nbrePoints, SeriePleine))
        return;
    const std::optional<double> valeur = LitValeurClavier(ClavierEdit->text());
    if (!valeur || NombreTropGrand(*valeur)) {
        valeurClavier = NAN;
        Interactions->Message(this, valeur ? NombreTropGrandTexte : NombreMalEcrit);
        ClavierEdit->clear();
        ClavierEdit->setFocus();
        return;
    }
    valeurClavier = *valeur;
    Tmonde& x = Graphe->mondeX;
    if (ValeurAConfirmer(valeurClavier, x.maxi)) {
        if (!Interactions->OuiNon(this, TexteConfirmation(valeurClavier, x.maxi))) {
            ClavierEdit->setFocus();
            return;
        }
        if (valeurClavier > x.maxi)
            x.maxi = MargeMaxi * valeurClavier;
        Repeint();
    }
    AjoutePointClavier();
}

void TBeerForm::AjoutePointClavier() {
    const double x = valeurClavier;
    LitAbsorbance([this, x](const TResultat& r) {
        SignaleLecture(r, false);
        const IndiceVecteur n = Graphe->nbrePoints;
        Graphe->valeurX[n] = x;
        Graphe->valeurY[1][n] = valeurCourante;
        Graphe->nbrePoints = n + 1;
        // A failed or over-range reading goes at once, and its typed value with it.
        if (valeurCourante >= AbsMiniPoint)
            AffichePoint(n);
        else
            Repeint();
        MajControles();
        if (ModeAcq == maClavier && BeerCalcCB->isChecked() && Graphe->nbrePoints > 2)
            Ajuste();
        ClavierEdit->clear();
        ClavierEdit->setFocus();
        DernierPointCalc = false;
        Journal->Ajoute(EnregistrementPointBeer(n, {x, valeurCourante}, pente, Graphe->mondeX.maxi,
                                                Graphe->mondeY.maxi));
        // Typed points are data to hand over as much as numbered ones.
        DonneesModifiees();
    });
}

// A standard undone moves the line: the determinations made with the old one are computed again
// from their absorbances, or go with it when no line is left.
void TBeerForm::SuitLaDroite() {
    if (ModeAcq != maClavier)
        return;
    if (Graphe->nbrePoints > 2)
        Ajuste();
    else
        pente = 0;
    if (!(pente > 0))
        NbreCalc = 0;
}

void TBeerForm::CalculePente() {
    if (ModeAcq == maClavier && BeerCalcCB->isChecked() && Graphe->nbrePoints > 2)
        Ajuste();
}

void TBeerForm::Ajuste() {
    pente = PenteBeer(Graphe->valeurX.data(), Graphe->valeurY[1].data(), Graphe->nbrePoints);
    if (pente > 0)
        for (int j = 0; j < NbreCalc; ++j)
            ConcCalc[j] = AbsCalc[j] / pente;
    Repeint();
    MontreEnregistre(pente > 0);
}

// Ticking shows the determinations at once; unticking leaves them in view until the next
// re-initialisation.
void TBeerForm::BeerCalcCBClick() {
    if (BeerCalcCB->isChecked())
        beerCalcGrid->show();
    CalculePente();
    Repeint();
    MajControles();
    DonneesModifiees();
    JournalApresModification();
}

// Undoing a standard that leaves no line takes the determinations with it.
bool TBeerForm::UndoPerdCalculs() const {
    const IndiceVecteur reste = Graphe->nbrePoints - 1;
    return ModeAcq == maClavier && NbreCalc > 0 &&
           !(reste > 2 && PenteBeer(Graphe->valeurX.data(), Graphe->valeurY[1].data(), reste) > 0);
}

void TBeerForm::UndoBtnClick() {
    if (EchangeEnCours())
        return;
    if (Graphe->nbrePoints > 0) {
        if (ModeAcq == maClavier && BeerCalcCB->isChecked() && DernierPointCalc && NbreCalc > 0)
            --NbreCalc;
        else {
            if (UndoPerdCalculs() && !AccordPourEffacer(*Sauvegarde, [this] { SaveBtnClick(); }))
                return;
            --Graphe->nbrePoints;
            SuitLaDroite();
        }
    }
    Repeint();
    MontreEnregistre(ModeAcq == maIncrement || DroiteVisible());
    MontreBoutonsDonnees();
    DonneesModifiees();
    JournalApresModification();
}

void TBeerForm::ResetBtnClick() {
    if (EchangeEnCours() || !AccordPourEffacer(*Sauvegarde, [this] { SaveBtnClick(); }))
        return;
    Graphe->nbrePoints = 0;
    NbreCalc = 0;
    Journal->Efface();
    DonneesModifiees();
    InitAttente();
}

// A new mode starts a new series: the points of the former one are handed over under the mode and
// quantity they were taken with, or dropped on the user's word; otherwise the mode stays.
void TBeerForm::AcquisitionItemClick() {
    if (EchangeEnCours())
        return;
    TModeAcquisition mode = ModeAcq;
    Tmonde x = Graphe->mondeX;
    if (ModeBeerDlg)
        ModeBeerDlg->Execute(mode, x);
    const bool change = mode != ModeAcq;
    const bool accord = !change || AccordPourEffacer(*Sauvegarde, [this] { SaveBtnClick(); });
    if (change && accord) {
        Graphe->nbrePoints = 0;
        NbreCalc = 0;
        DonneesModifiees();
    }
    if (accord) {
        ModeAcq = mode;
        Graphe->mondeX = x;
    }
    InitAttente();
    JournalApresModification();
}
