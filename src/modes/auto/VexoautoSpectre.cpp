#include "config/Vexocfg.h"
#include "export/Journal.h"
#include "export/Sauvegarde.h"
#include "link/EchecsInstrument.h"
#include "link/Vexomain.h"
#include "modes/auto/Vexoauto.h"
#include "modes/auto/VexoautoLimite.h"
#include "modes/commun/Annonces.h"
#include "modes/commun/GardeEchange.h"
#include "modes/commun/PlaceFenetre.h"
#include "modes/commun/Spectres.h"
#include "modes/commun/SpectresJournal.h"
#include "platform/ComPort.h"
#include "platform/HintWatcher.h"
#include "plot/PaintBox.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <limits>

namespace {

constexpr char Esc = 0x1B;
constexpr char BlancLettre = '4';
constexpr char ScanLettre = '5';
constexpr char BlancFixe = 0x03;

void AjouteMot(QByteArray& octets, qint32 mot) {
    octets.append(char((mot >> 8) & 0xFF));
    octets.append(char(mot & 0xFF));
}

// ESC "4", the range, 0x03, the speed code and the trailer: 1B 34 01 7C 02 94 03 05 01 4A with
// the defaults.
QByteArray CommandeBlanc() {
    QByteArray octets;
    octets.append(Esc).append(BlancLettre);
    AjouteMot(octets, Spectro->LambdaFiltreIR);
    AjouteMot(octets, Spectro->LambdaFiltreUV);
    octets.append(BlancFixe).append(char(Spectro->vitesse & 0xFF));
    AjouteMot(octets, GotoTrailer);
    return octets;
}

} // namespace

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
    ComPort* port = FormMain->VoieSerie;
    port->OnTriggerData = [this](ComPort* CP, quint16 TriggerHandle) {
        BlancTriggerData(CP, TriggerHandle);
    };
    if (triggerEsc != 0)
        port->RemoveTrigger(triggerEsc);
    triggerEsc = port->AddDataTrigger(QByteArray(1, Esc), true);
    Occupe(TexteBlanc);
    PaintBox->Invalidate();
    // The instrument's own sweep leaves it at a wavelength no window chose.
    FormMain->LambdaInstrument = 0;
    vitesseBlanc_ = Spectro->vitesse;
    if (FormMain->Envoie(CommandeBlanc())) {
        PrepareRetard(true);
        // A former block still coming is dropped byte by byte before the blank's ESC is looked for.
        if (RebutEnCours())
            port->OnTriggerAvail = [this](ComPort* CP, quint16 Count) {
                BlancTriggerAvail(CP, Count);
            };
        limitePremierOctet_ = SecondesSansReponse(Spectro->LambdaFiltreUV - Spectro->LambdaFiltreIR,
                                                  vitesseBlanc_, 1, Spectro->Baud);
        ArmeLimite(limitePremierOctet_);
    } else {
        StopBtnClick();
    }
}

void TSpectreForm::BlancTriggerData(ComPort*, quint16 TriggerHandle) {
    if (TriggerHandle == 0 || TriggerHandle != triggerEsc)
        return;
    // An ESC among the bytes of a former block is that block's: the bytes' handler drops them and
    // finds the blank's own ESC after them.
    if (RebutEnCours())
        return;
    if (escASauter_) {
        escASauter_ = false;
        return;
    }
    BlancRecu();
}

void TSpectreForm::BlancTriggerAvail(ComPort* CP, quint16 Count) {
    for (quint16 n = 0; n < Count && triggerEsc != 0; ++n) {
        if (!CP->CharReady())
            continue;
        const quint8 b = quint8(CP->GetChar());
        if (!Rebute(b) && b == quint8(Esc))
            BlancRecu();
    }
}

void TSpectreForm::BlancRecu() {
    blancFait = true;
    FormMain->VoieSerie->RemoveTrigger(triggerEsc);
    triggerEsc = 0;
    FormMain->VoieSerie->OnTriggerData = nullptr;
    RendLePort();
    gardeEchange_->Termine();
    MajControles();
    LigneEtat->Fin(TexteBlancTermine);
}

void TSpectreForm::SpectreBtnClick() {
    avant.NbreCourbe = Graphe->NbreCourbe;
    const indiceCourbe c = ChoisitCourbe(*Graphe, SpectreSauve, *Interactions, this);
    if (c == 0)
        return;
    avant.Courbe = c;
    avant.valeurY = Graphe->valeurY[c];
    avant.valeurX = Graphe->valeurX;
    for (qint32 l = EmplacementIR(); l <= EmplacementUV(); ++l)
        Graphe->valeurY[c][l] = std::numeric_limits<double>::quiet_NaN();
    Decodeur.Commence(Graphe->valeurX, Graphe->valeurY[c]);
    Occupe(QStringLiteral("Lecture du spectre en cours"));
    ComPort* port = FormMain->VoieSerie;
    port->OnTriggerAvail = [this](ComPort* CP, quint16 Count) { SpectreTriggerAvail(CP, Count); };
    scanEnCours = true;
    FormMain->LambdaInstrument = 0;
    if (FormMain->Envoie(QByteArray().append(Esc).append(ScanLettre))) {
        PrepareRetard(false);
        limitePremierOctet_ = SecondesSansReponse(Spectro->LambdaFiltreUV - Spectro->LambdaFiltreIR,
                                                  vitesseBlanc_, OctetsDuBloc(), Spectro->Baud);
        ArmeLimite(limitePremierOctet_);
    } else {
        StopBtnClick();
    }
}

// The block of the filter range: its header, then two bytes a point.
qint32 TSpectreForm::OctetsDuBloc() const {
    return Decodeur.OctetsRestants(Spectro->LambdaFiltreUV - Spectro->LambdaFiltreIR + 1) +
           Decodeur.compteur;
}

void TSpectreForm::ArmeLimite(double secondes) {
    limiteSecondes_ = secondes;
    limite_->start(int(std::lround(secondes * Interactions->MsParSeconde)));
}

// What the instrument still owes for the blank or the scan being given up.
void TSpectreForm::NoteAbandon() {
    if (triggerEsc != 0)
        abandon_ = TAbandon::Blanc;
    else if (scanEnCours)
        abandon_ = Decodeur.compteur > 0 ? TAbandon::BlocCommence : TAbandon::BlocPasCommence;
}

// The command just sent went once the line had been silent for a while, the reply given up before
// it still owed: if it comes after all, it comes first, and is dropped. A block begun is dropped
// by its known length, one not begun by the length its header gives.
void TSpectreForm::PrepareRetard(bool blanc) {
    const qint32 retard = FormMain->OctetsEnRetard();
    const TAbandon abandon = abandon_;
    abandon_ = TAbandon::Aucun;
    aSauter_ = 0;
    blocASauter_ = false;
    escASauter_ = false;
    if (retard == 0)
        return;
    if (blanc && abandon == TAbandon::Blanc) {
        escASauter_ = true;
        return;
    }
    if (abandon == TAbandon::Blanc || abandon == TAbandon::BlocCommence)
        aSauter_ = retard;
    if (abandon == TAbandon::BlocPasCommence) {
        blocASauter_ = true;
        rebut_.Commence(rebutX_, rebutY_);
    }
}

// A byte of the former reply, dropped; once it has passed, the new block gets its own time.
bool TSpectreForm::Rebute(quint8 b) {
    if (!RebutEnCours())
        return false;
    if (aSauter_ > 0)
        --aSauter_;
    else if (rebut_.Octet(b) == TDecodeurSpectre::deFin)
        blocASauter_ = false;
    if (!RebutEnCours())
        ArmeLimite(limitePremierOctet_);
    return true;
}

// The instrument fell silent during the blank or the scan: it ends as a line cut does, the blank
// not done, the scan keeping the points its block brought, and the window says why.
void TSpectreForm::SansReponse() {
    const qint64 secondes = std::llround(limiteSecondes_);
    QString raison = QStringLiteral("pas de fin de blanc en %1 s").arg(secondes);
    if (scanEnCours) {
        raison = Decodeur.compteur == 0
                     ? QStringLiteral("pas de spectre en %1 s").arg(secondes)
                     : QStringLiteral("le spectre s'est arrêté après %1 octets sur %2")
                           .arg(Decodeur.compteur)
                           .arg(OctetsDuBloc());
        FormMain->ReponseAbandonnee(OctetsDuBloc() - Decodeur.compteur);
        FinDuSpectre();
    } else if (triggerEsc == 0) {
        return;
    }
    StopBtnClick();
    // A reply that outlived its time limit is taken as lost: the next one is not searched for it.
    abandon_ = TAbandon::Aucun;
    Interactions->Erreur(QStringLiteral("Le spectro ne répond plus : %1.").arg(raison));
}

void TSpectreForm::SpectreTriggerAvail(ComPort* CP, quint16 Count) {
    for (quint16 n = 0; n < Count; ++n) {
        if (!CP->CharReady())
            continue;
        const quint8 b = quint8(CP->GetChar());
        if (Rebute(b))
            continue;
        switch (Decodeur.Octet(b)) {
        case TDecodeurSpectre::deEnTete:
            LigneEtat->Progression(QStringLiteral("Récupération des données"));
            break;
        case TDecodeurSpectre::deFin:
            // A whole block that brought nothing of the range is dropped, and the window says why.
            if (!FinDuSpectre())
                Interactions->Message(
                    this, QStringLiteral("Le spectre reçu n'a aucun point entre %1 et %2 nm : il "
                                         "n'est pas gardé.")
                              .arg(Spectro->LambdaFiltreIR)
                              .arg(Spectro->LambdaFiltreUV));
            break;
        case TDecodeurSpectre::deOctet:
        case TDecodeurSpectre::deIgnore:
            break;
        }
    }
    // Once the block has begun, its bytes follow each other at the line's pace.
    if (scanEnCours && Decodeur.compteur > 0)
        ArmeLimite(SilenceDansLeBloc);
}

// The last point is in: the spectrum is drawn in one piece. A reply that brought no point of the
// window's range leaves the spectra as they were before it.
bool TSpectreForm::FinDuSpectre() {
    RendLePort();
    bool recu = false;
    for (qint32 l = EmplacementIR(); l <= EmplacementUV() && !recu; ++l)
        recu = !std::isnan(Graphe->valeurY[avant.Courbe][l]);
    if (!recu) {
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
    LigneEtat->Fin(QStringLiteral("Spectre reçu"));
    return true;
}

void TSpectreForm::AbandonneSpectre() {
    Graphe->NbreCourbe = avant.NbreCourbe;
    Graphe->valeurY[avant.Courbe] = avant.valeurY;
    Graphe->valeurX = avant.valeurX;
    PaintBox->Invalidate();
}

void TSpectreForm::RendLePort() {
    limite_->stop();
    if (scanEnCours)
        gardeEchange_->Termine();
    scanEnCours = false;
    FormMain->VoieSerie->OnTriggerAvail = [](ComPort* CP, quint16 Count) {
        FormMain->VoieSerieTriggerAvail(CP, Count);
    };
}

void TSpectreForm::StopBtnClick() {
    const bool occupe = triggerEsc != 0 || scanEnCours;
    limite_->stop();
    NoteAbandon();
    // What the instrument still owes, the blank's ESC or the rest of the block, is taken off the
    // line before the next command.
    if (triggerEsc != 0) {
        FormMain->VoieSerie->RemoveTrigger(triggerEsc);
        FormMain->ReponseAbandonnee(1);
    }
    triggerEsc = 0;
    if (scanEnCours) {
        FormMain->ReponseAbandonnee(OctetsDuBloc() - Decodeur.compteur);
        AbandonneSpectre();
    }
    RendLePort();
    gardeEchange_->Lache();
    // The steps are offered again when the window reopens, instead of waiting for ever.
    if (occupe)
        MajControles();
}

// A line cut during a blank or a scan ends the wait and says so: the blank is not done, a scan
// keeps the points its block brought, whatever their number.
void TSpectreForm::LiaisonCoupee() {
    if (triggerEsc == 0 && !scanEnCours)
        return;
    if (scanEnCours)
        FinDuSpectre();
    StopBtnClick();
    Interactions->Erreur(QStringLiteral("Le spectro ne répond plus : %1.")
                             .arg(TexteEchec(TEchecCommande::LiaisonCoupee, 0)));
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
