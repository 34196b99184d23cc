#include "config/Vexocfg.h"
#include "export/Journal.h"
#include "export/Sauvegarde.h"
#include "link/EchecsInstrument.h"
#include "link/Vexomain.h"
#include "link/VexomainCommandes.h"
#include "link/VexomainProtocole.h"
#include "modes/auto/Vexoauto.h"
#include "modes/auto/VexoautoLimite.h"
#include "modes/commun/Annonces.h"
#include "modes/commun/PlaceFenetre.h"
#include "modes/commun/Spectres.h"
#include "modes/commun/SpectresJournal.h"
#include "plot/PaintBox.h"

#include <QCloseEvent>
#include <QPushButton>
#include <cmath>
#include <limits>

namespace {

constexpr char BlancLettre = '4';
constexpr char ScanLettre = '5';
constexpr char BlancFixe = 0x03;
constexpr double MsParSeconde = 1000; // the engine's clock counts milliseconds

void AjouteMot(QByteArray& octets, qint32 mot) {
    octets.append(char((mot >> 8) & 0xFF));
    octets.append(char(mot & 0xFF));
}

// ESC "4", the range, 0x03, the speed code and the trailer: 1B 34 01 7C 02 94 03 05 01 4A with
// the defaults.
QByteArray CommandeBlanc() {
    QByteArray octets;
    octets.append(Protocole::Esc).append(BlancLettre);
    AjouteMot(octets, Spectro->LambdaFiltreIR);
    AjouteMot(octets, Spectro->LambdaFiltreUV);
    octets.append(BlancFixe).append(char(Spectro->vitesse & 0xFF));
    AjouteMot(octets, GotoTrailer);
    return octets;
}

// Why a reply stopped: a cut line in its own words, else the silence.
QString Raison(const TResultat& r, const QString& silence) {
    return r.echec == TEchecCommande::LiaisonCoupee ? r.raison : silence;
}

} // namespace

// The instrument stays silent while it sweeps: a blank or a scan given up before its reply began
// may still answer, and the engine drops that reply ahead of the next one. The limits are in ms
// of the engine's clock.
TDemande TSpectreForm::DemandeBalayage(QByteArray octets, TReponse reponse, qint32 octetsReponse) {
    TDemande d;
    d.octets = std::move(octets);
    d.reponse = reponse;
    d.tardive = true;
    d.contexte = this;
    limiteSecondes_ = SecondesSansReponse(Spectro->LambdaFiltreUV - Spectro->LambdaFiltreIR,
                                          vitesseBlanc_, octetsReponse, Spectro->Baud);
    d.limiteMs = std::llround(limiteSecondes_ * MsParSeconde);
    d.silenceMs = std::llround(SilenceDansLeBloc * MsParSeconde);
    return d;
}

void TSpectreForm::BlancBtnClick() {
    blancFait = false;
    spectreFait = false;
    SpectreSauve = true;
    // The spectra of the former blank are hidden until the next scan; those not handed over stay
    // in the journal.
    if (!Sauvegarde->ASauver())
        Journal->Efface();
    // The stored curves stay in memory but are not drawn until a scan fills the slots again.
    for (qint32 l = EmplacementIR(); l <= EmplacementUV(); ++l)
        Graphe->valeurX[l] = 0;
    FormMain->Echanges->Abandonne(triggerEsc);
    Occupe(TexteBlanc);
    PaintBox->Invalidate();
    // The instrument's own sweep leaves it at a wavelength no window chose.
    FormMain->LambdaInstrument = 0;
    vitesseBlanc_ = Spectro->vitesse;
    TDemande d = DemandeBalayage(CommandeBlanc(), TReponse::Esc, 1);
    d.fin = [this](const TResultat& r) { BlancTriggerData(r); };
    triggerEsc = FormMain->Echanges->Demande(std::move(d));
}

// The instrument answers ESC once its blank sweep is over.
void TSpectreForm::BlancTriggerData(const TResultat& r) {
    triggerEsc = 0;
    blancFait = r.Reussi();
    MajControles();
    if (!blancFait) {
        SansReponse(r, QStringLiteral("pas de fin de blanc en %1 s").arg(LimiteLue()));
        return;
    }
    LigneEtat->Fin(TexteBlancTermine);
}

void TSpectreForm::SpectreBtnClick() {
    avant.NbreCourbe = Graphe->NbreCourbe;
    // Only a spectrum handed over is replaced: after a blank, one never handed over stays and the
    // new one comes beside it.
    const indiceCourbe c =
        ChoisitCourbe(*Graphe, SpectreSauve && !Sauvegarde->ASauver(), *Interactions, this);
    if (c == 0)
        return;
    avant.Courbe = c;
    avant.valeurY = Graphe->valeurY[c];
    avant.valeurX = Graphe->valeurX;
    for (qint32 l = EmplacementIR(); l <= EmplacementUV(); ++l)
        Graphe->valeurY[c][l] = std::numeric_limits<double>::quiet_NaN();
    Decodeur.Commence(Graphe->valeurX, Graphe->valeurY[c]);
    Occupe(QStringLiteral("Lecture du spectre en cours"));
    FormMain->LambdaInstrument = 0;
    TDemande d = DemandeBalayage(QByteArray().append(Protocole::Esc).append(ScanLettre),
                                 TReponse::Bloc, OctetsDuBloc());
    d.progres = [this](const QByteArray& octets) { SpectreTriggerAvail(octets); };
    d.fin = [this](const TResultat& r) { FinDuBloc(r); };
    scan_ = FormMain->Echanges->Demande(std::move(d));
}

// The block of the filter range: its header, then two bytes a point.
qint32 TSpectreForm::OctetsDuBloc() const {
    return Decodeur.OctetsRestants(Spectro->LambdaFiltreUV - Spectro->LambdaFiltreIR + 1) +
           Decodeur.compteur;
}

qint64 TSpectreForm::LimiteLue() const {
    return std::llround(limiteSecondes_);
}

// The instrument fell silent during the blank or the scan, or the line was cut: the window says
// why; a cut line says so in its own words.
void TSpectreForm::SansReponse(const TResultat& r, const QString& silence) {
    Interactions->Erreur(QStringLiteral("Le spectro ne répond plus : %1.").arg(Raison(r, silence)));
}

void TSpectreForm::SpectreTriggerAvail(const QByteArray& octets) {
    for (const char b : octets) {
        if (Decodeur.Octet(quint8(b)) == TDecodeurSpectre::deEnTete)
            LigneEtat->Progression(QStringLiteral("Récupération des données"));
    }
}

// The block is in, or it failed: a block cut short keeps the points it brought, and says so.
void TSpectreForm::FinDuBloc(const TResultat& r) {
    scan_ = 0;
    const QString silence = Decodeur.compteur == 0
                                ? QStringLiteral("pas de spectre en %1 s").arg(LimiteLue())
                                : QStringLiteral("le spectre s'est arrêté après %1 octets sur %2")
                                      .arg(Decodeur.compteur)
                                      .arg(OctetsDuBloc());
    const bool recu = FinDuSpectre(r.Reussi() ? QString() : Raison(r, silence));
    if (!r.Reussi()) {
        SansReponse(r, silence);
        return;
    }
    // A whole block that brought nothing of the range is dropped, and the window says why.
    if (!recu)
        Interactions->Message(this,
                              QStringLiteral("Le spectre reçu n'a aucun point entre %1 et %2 nm : "
                                             "il n'est pas gardé.")
                                  .arg(Spectro->LambdaFiltreIR)
                                  .arg(Spectro->LambdaFiltreUV));
}

// The last point is in, or the block was cut (`coupure` says why): the spectrum is drawn in one
// piece, its points at the instrument's resolution. A reply that brought no point of the
// window's range leaves the spectra as they were before it.
bool TSpectreForm::FinDuSpectre(const QString& coupure) {
    Vecteur& courbe = Graphe->valeurY[avant.Courbe];
    // Values past 3.2767 are read as negative by a subtraction that leaves binary noise.
    for (double& a : courbe)
        a = ArrondiAbsorbance(a);
    qint32 points = 0;
    for (qint32 l = EmplacementIR(); l <= EmplacementUV(); ++l)
        points += !std::isnan(courbe[l]);
    if (points == 0) {
        AbandonneSpectre();
        MajControles();
        LigneEtat->Fin(QStringLiteral("Aucun point du spectre reçu"));
        return false;
    }
    SpectreSauve = false;
    spectreFait = true;
    Sauvegarde->Modifie();
    Journal->Ajoute(EnregistrementCourbe(*Graphe, avant.Courbe, Spectro->LambdaFiltreIR,
                                         Spectro->LambdaFiltreUV));
    MajControles();
    PaintBox->Repaint();
    LigneEtat->Fin(
        coupure.isEmpty()
            ? QStringLiteral("Spectre reçu")
            : QStringLiteral("Spectre incomplet : %1 (%2)").arg(TextePoints(points), coupure));
    return true;
}

void TSpectreForm::AbandonneSpectre() {
    Graphe->NbreCourbe = avant.NbreCourbe;
    Graphe->valeurY[avant.Courbe] = avant.valeurY;
    Graphe->valeurX = avant.valeurX;
    PaintBox->Invalidate();
}

void TSpectreForm::StopBtnClick() {
    if (!EchangeEnCours())
        return;
    // What the instrument still owes, the blank's ESC or the rest of the block, the engine takes
    // off the line before the next command.
    if (scan_ != 0)
        AbandonneSpectre();
    FormMain->Echanges->Abandonne(triggerEsc);
    FormMain->Echanges->Abandonne(scan_);
    triggerEsc = scan_ = 0;
    // The steps are offered again when the window reopens, instead of waiting for ever.
    MajControles();
}

void TSpectreForm::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void TSpectreForm::FormClose() {
    StopBtnClick();
    if (Sauvegarde->DemandeSiASauver())
        SauveFichier();
    Sauvegarde->EcritDestination();
    EcritPlace(this);
    FormMain->SetMode(mNone);
}

void TSpectreForm::ExitItemClick() {
    close();
}

void TSpectreForm::SaveBtnClick() {
    Sauvegarde->SaveBtnClick();
}

void TSpectreForm::KurvanaMClick(QAction* item) {
    Sauvegarde->KurvanaMClick(item);
}

void TSpectreForm::SauveFichier() {
    Sauvegarde->SauveFichier();
}
