// The instrument commands the measurement windows call: move, zero and measure.
#include "link/VexomainCommandes.h"

#include "config/Vexocfg.h"
#include "link/Vexomain.h"
#include "link/VexomainProtocole.h"
#include "platform/ComPort.h"
#include "platform/Ticks.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <cmath>
#include <limits>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr qint32 LimiteMesure = 36; // ticks for the "T" of a measurement, about 2 s
constexpr qint32 LimiteZero = 90;   // ticks for the "T" of a blank, about 5 s
constexpr qint32 LimiteLecture = 9; // ticks for the 3 bytes of a value, about 0.5 s

// The busy cursor for the length of a command.
class CurseurOccupe {
public:
    CurseurOccupe() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CurseurOccupe() { QApplication::restoreOverrideCursor(); }
    CurseurOccupe(const CurseurOccupe&) = delete;
    CurseurOccupe& operator=(const CurseurOccupe&) = delete;
};

// Why a command gave no value, from what its waits saw: given up, a value, the line gone, no "T",
// or a value reply of the wrong length.
TEchecCommande EchecDe(bool abandon, bool termine, double valeur, bool rienLu, bool ouvert) {
    if (abandon)
        return TEchecCommande::Abandonnee;
    if (!std::isnan(valeur))
        return TEchecCommande::Aucun;
    if (!ouvert)
        return TEchecCommande::LiaisonCoupee;
    if (!termine)
        return TEchecCommande::SansFin;
    return rienLu ? TEchecCommande::SansValeur : TEchecCommande::ReponseFausse;
}

// The bytes of a value reply still to come once `recus` have: none known past its length.
qint32 OctetsRestants(qsizetype recus) {
    return recus < Protocole::LongueurValeur ? qint32(Protocole::LongueurValeur - recus) : -1;
}

} // namespace

double ValeurReponse(const QByteArray& reponse) {
    if (reponse.size() != Protocole::LongueurValeur)
        return NaN;
    const int brut = quint8(reponse[1]) * 256 + quint8(reponse[2]);
    return brut / AbsParCompte;
}

double AbsorbanceLue(double valeur, double zeroAbs, bool RetirerZero) {
    if (std::isnan(valeur))
        return NaN;
    if (valeur > Protocole::AbsHorsGamme)
        return 0;
    return RetirerZero ? valeur - zeroAbs : valeur;
}

double ZeroLu(double valeur) {
    return std::isnan(valeur) || valeur > Protocole::AbsHorsGamme ? 0 : valeur;
}

QByteArray CommandeDeplacement(quint16 lambda) {
    QByteArray commande;
    commande.append(Protocole::Esc);
    commande.append(Protocole::DeplacementLettre);
    commande.append(char(lambda / 256));
    commande.append(char(lambda % 256));
    commande.append(char(GotoTrailer / 256));
    commande.append(char(GotoTrailer % 256));
    commande.append(Protocole::FinDeplacement);
    return commande;
}

void TFormMain::SetLambda(quint16 lambda) {
    if (!RemetEnPhase())
        return;
    ChaineLue.clear();
    LambdaInstrument = lambda;
    VoieSerie->PutString(CommandeDeplacement(lambda));
}

bool TFormMain::Envoie(const QByteArray& commande) {
    if (!RemetEnPhase())
        return false;
    VoieSerie->PutString(commande);
    return true;
}

double TFormMain::GetAbsorbance() {
    const CurseurOccupe curseur;
    return AbsorbanceLue(LitValeur(LimiteMesure, Protocole::Mesure), zeroAbs, Spectro->RetirerZero);
}

bool TFormMain::setZero() {
    const CurseurOccupe curseur;
    // A blank that failed keeps the previous zero: every later reading keeps its correction.
    const double valeur = LitValeur(LimiteZero, Protocole::Zero);
    if (std::isnan(valeur))
        return false;
    zeroAbs = ZeroLu(valeur);
    return true;
}

void TFormMain::AbandonneCommande() {
    if (!commandeEnCours_)
        return;
    abandon_ = true;
    if (attente_)
        attente_->quit();
}

double TFormMain::LitValeur(qint32 limiteT, const QByteArray& commande) {
    // Two commands never mix on the line.
    if (commandeEnCours_) {
        Echoue(TEchecCommande::Occupee, limiteT);
        return NaN;
    }
    commandeEnCours_ = true;
    abandon_ = false;
    const double valeur = Valeur(limiteT, commande);
    commandeEnCours_ = false;
    abandon_ = false;
    return valeur;
}

double TFormMain::Valeur(qint32 limiteT, const QByteArray& commande) {
    // A closed port gives no reading: no point waiting for it.
    if (!VoieSerie->IsOpen()) {
        Echoue(TEchecCommande::LiaisonCoupee, limiteT);
        return NaN;
    }
    if (!RemetEnPhase()) {
        Echoue(TEchecCommande::Abandonnee, limiteT);
        return NaN;
    }
    ChaineLue.clear();
    VoieSerie->FlushInBuffer();
    VoieSerie->PutString(commande);
    // The user's input goes on during the wait, so that a Stop gives the wait up; the serial
    // events stay held back.
    const bool termine =
        VoieSerie->WaitForString(Protocole::Termine, limiteT, false, [this] { return !abandon_; });
    if (termine && !abandon_)
        SendAndWait(Protocole::Lecture, Protocole::LongueurValeur, LimiteLecture);
    const double valeur = termine ? ValeurReponse(ChaineLue) : NaN;
    const TEchecCommande echec =
        EchecDe(abandon_, termine, valeur, ChaineLue.isEmpty(), VoieSerie->IsOpen());
    // What the instrument still owes: its "T", the rest of the value, or a reply grown past it.
    if (echec != TEchecCommande::Aucun && echec != TEchecCommande::LiaisonCoupee)
        ReponseAbandonnee(!termine ? 1 : OctetsRestants(ChaineLue.size()));
    Echoue(echec, limiteT);
    return echec == TEchecCommande::Aucun ? valeur : NaN;
}

void TFormMain::Echoue(TEchecCommande echec, qint32 limiteT) {
    Echec = echec;
    RaisonEchec = TexteEchec(echec, limiteT);
}

void TFormMain::SendAndWait(const QByteArray& envoi, quint8 n, qint32 limite) {
    ChaineLue.clear();
    VoieSerie->FlushInBuffer();
    VoieSerie->PutString(envoi);

    // The wait ends once more than `limite` ticks have passed, or as soon as the data-available
    // handler has collected n bytes.
    const qint64 fin = (qint64(TickCount()) + std::max(limite, 0) + 1) * TickMs;
    QEventLoop boucle;
    QTimer limiteur;
    limiteur.setSingleShot(true);
    limiteur.setTimerType(Qt::PreciseTimer);
    connect(&limiteur, &QTimer::timeout, &boucle, [&] {
        const qint64 reste = fin - TickClockMs();
        if (reste > 0)
            limiteur.start(int(reste));
        else
            boucle.quit();
    });
    limiteur.start(int(std::max<qint64>(fin - TickClockMs(), 0)));

    QEventLoop* const precedente = attente_;
    const int attendusPrecedents = attendus_;
    attente_ = &boucle;
    attendus_ = n;
    if (ChaineLue.size() != n && VoieSerie->IsOpen())
        boucle.exec();
    attente_ = precedente;
    attendus_ = attendusPrecedents;
}

void TFormMain::FinAttenteSiComplete() {
    if (attente_ && ChaineLue.size() == attendus_)
        attente_->quit();
}
