// The wake-up handshake: the port is opened, the instrument is polled with ESC "Z" until it answers
// "O" (or any two bytes within one poll interval), and the mode page is offered.
#include "config/Vexocfg.h"
#include "config/Vexocom.h"
#include "link/Vexomain.h"
#include "link/VexomainFamille.h"
#include "link/VexomainProtocole.h"
#include "platform/ComPort.h"
#include "util/Talutil.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int OctetsReponseSondage = 2; // any two bytes in one interval: a ready instrument
// 13 polls left unanswered (the first tick sends the first poll): about ten seconds of silence.
constexpr int TicksMuetsAvantConseil = 14;

QString NumeroPort(const ComPort* port) {
    return QString::number(port->ComNumber());
}

} // namespace

void TFormMain::InstalleGestionnaires() {
    VoieSerie->OnTriggerData = [this](ComPort* CP, quint16 TriggerHandle) {
        VoieSerieTriggerData(CP, TriggerHandle);
    };
}

void TFormMain::RetireDeclencheurs() {
    if (hOui != 0)
        VoieSerie->RemoveTrigger(hOui);
    if (hNon != 0)
        VoieSerie->RemoveTrigger(hNon);
    hOui = hNon = 0;
}

void TFormMain::TimerActif(bool actif) {
    if (!actif)
        Timer->stop();
    else if (!Timer->isActive())
        Timer->start();
}

bool TFormMain::OuvrePort() {
    // No port found leaves the number 0: there is nothing to open.
    if (VoieSerie->ComNumber() == 0) {
        refusPort_ = PortProblemText(DiagnoseOpenFailure(QString(), QString()));
        return false;
    }
    try {
        VoieSerie->Open();
    } catch (const EComPortError& e) {
        refusPort_ = PortProblemText(e.Problem());
        return false;
    }
    // However it was chosen, the port that opened is the one to choose again once it is back.
    comVoulu_ = qint32(VoieSerie->ComNumber());
    return VoieSerie->IsOpen();
}

void TFormMain::SignaleRefus(const QString& debut) {
    Interactions->Erreur(debut + NumeroPort(VoieSerie) + QLatin1Char('\n') + refusPort_);
}

// Whatever was asked of the instrument ends with the line.
void TFormMain::FermePort() {
    VoieSerie->Close();
    Echanges->PortFerme();
}

void TFormMain::AppliqueFamille() {
    const TCfgSpectro& entree = Spectro->Spectros[Spectro->NumeroSpectro];
    nomCourt = NomCourtModele(entree.Nom);
    Spectro->vitesseMax = VitesseMaxModele(nomCourt);
    Spectro->vitesse = std::min(Spectro->vitesse, Spectro->vitesseMax);
    VoieSerie->TraceName = DataFolder + nomCourt + QStringLiteral(".trc");
    VoieSerie->LogName = DataFolder + nomCourt + QStringLiteral(".log");
}

void TFormMain::StartBtnClick() {
    if (VoieSerie->IsOpen())
        return;
    const TCfgSpectro& entree = Spectro->Spectros[Spectro->NumeroSpectro];
    NomAppareil = entree.Nom;
    AppliqueFamille();
    Timer->setInterval(IntervalleSondage);
    ChaineLue.clear();
    InstalleGestionnaires();
    if (!OuvrePort()) {
        SignaleRefus(QStringLiteral("Problème voie série COM"));
        return;
    }
    // Said once the port is open: after a refusal nothing is looked for.
    LabelWait->setText(QStringLiteral("Recherche Rivorid ") + entree.Nom);
    if (hOui == 0)
        hOui = VoieSerie->AddDataTrigger(Protocole::Oui, true);
    if (hNon == 0)
        hNon = VoieSerie->AddDataTrigger(Protocole::Non, true);
    StartBtn->hide();
    SilenceFinie();
    Timer->start();
}

void TFormMain::SilenceFinie() {
    ticksMuets_ = 0;
    LabelSilence->hide();
}

void TFormMain::TimerTimer() {
    if (SpectroPret || !VoieSerie->IsOpen())
        return;
    SpectroPret = ChaineLue.size() == OctetsReponseSondage;
    if (!ChaineLue.isEmpty())
        SilenceFinie();
    else if (++ticksMuets_ == TicksMuetsAvantConseil) {
        // Polling goes on: the line only says what to look at meanwhile.
        LabelSilence->setText(QStringLiteral("Pas de réponse du spectro depuis 10 secondes : "
                                             "vérifiez le câble, la voie série choisie (COM") +
                              NumeroPort(VoieSerie) +
                              QStringLiteral(") et l'étape de réveil du spectro ci-dessus."));
        LabelSilence->show();
    }
    ChaineLue.clear();
    Comports->setEnabled(!SpectroPret);
    AvecVerif = SpectroPret;
    TimerActif(!SpectroPret);
    if (SpectroPret)
        initialisation();
    else
        Sonde();
}

// The poll's answer comes among the free bytes.
void TFormMain::Sonde() {
    TDemande sondage;
    sondage.octets = Protocole::Sondage;
    Echanges->Demande(std::move(sondage));
}

void TFormMain::VoieSerieTriggerAvail(const QByteArray& octets) {
    ChaineLue.append(octets);
}

void TFormMain::VoieSerieTriggerData(ComPort*, quint16 TriggerHandle) {
    if (TriggerHandle == 0)
        return;
    if (TriggerHandle == hOui) {
        Timer->stop();
        SpectroPret = true;
        Comports->setEnabled(false);
        AvecVerif = true;
        RetireDeclencheurs();
        ChaineLue.clear();
        initialisation();
    } else if (TriggerHandle == hNon) {
        if (!SpectroPret)
            LabelWait->setText(QStringLiteral("Réponse \"N\" : spectro non initialisé"));
        SilenceFinie();
        RetireDeclencheurs();
        Comports->setEnabled(true);
        AvecVerif = SpectroPret;
        ChaineLue.clear();
        TimerActif(!SpectroPret);
    }
}

void TFormMain::initialisation() {
    RetireDeclencheurs();
    ChaineLue.clear();
    NomAppareil = Spectro->Spectros[Spectro->NumeroSpectro].Nom;
    SetMode(mNone);
}

void TFormMain::DirectBtnClick() {
    if (!VoieSerie->IsOpen() && !OuvrePort())
        SignaleRefus(QStringLiteral("Problème voie série sur COM"));
    if (!VoieSerie->IsOpen())
        return;
    // The instrument is taken as linked without a byte exchanged; its family still sets the
    // scan speed limit and the trace file names.
    AppliqueFamille();
    Timer->stop();
    SpectroPret = true;
    AvecVerif = false;
    Comports->setEnabled(false);
    initialisation();
}

void TFormMain::ComportsClick() {
    const int i = ComportsItemIndex();
    if (i < 0)
        return;
    const bool ouvert = VoieSerie->IsOpen();
    FermePort();
    VoieSerie->SetComNumber(NumeroCom[i]);
    Spectro->ComNumber = NumeroCom[i];
    comVoulu_ = NumeroCom[i];
    SilenceFinie();
    // Polling goes on on the port chosen.
    if (ouvert && !OuvrePort()) {
        SignaleRefus(QStringLiteral("Problème voie série COM"));
        RetourAttente(QString());
    }
}

void TFormMain::RetourAttente(const QString& message) {
    Timer->stop();
    FermePort();
    RetireDeclencheurs();
    ChaineLue.clear();
    SpectroPret = false;
    AvecVerif = false;
    Comports->setEnabled(true);
    StartBtn->show();
    SilenceFinie();
    LabelWait->setText(message);
}

void TFormMain::ComBtnClick() {
    // Held (Shift+F8 with it) while a measurement window's exchange is in flight.
    if (!ComBtn->isEnabled())
        return;
    Timer->stop();
    if (ComCfgDlg) {
        ComCfgDlg->SuitEntree(ListeSpectro->currentIndex());
        if (ComCfgDlg->exec() == QDialog::Accepted) {
            RetourAttente(QString());
        } else if (ComCfgDlg->EntreeSuivie() >= 0) {
            // Browsing moved the current entry, but a cancel goes on with the entry in use; once
            // that one is deleted, with the entry the dialog showed last.
            Spectro->NumeroSpectro = ComCfgDlg->EntreeSuivie();
        }
        // The list shows the catalogue as the dialog left it in memory, so that the names, the
        // caption and the speed and zero handling of the link come from one entry.
        RemplitListeSpectro();
    }
    ListeSpectroChange();
    SetMode(mNone);
}

void TFormMain::VoieSerieFermee() {
    // The instrument hung up: the link goes back to the start page.
    RetourAttente(QStringLiteral("Liaison interrompue sur COM") + NumeroPort(VoieSerie));
    SetMode(AcquisitionEnCours);
}
