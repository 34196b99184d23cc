// The instrument commands the measurement windows call: move, zero and measure.
#include "link/VexomainCommandes.h"

#include "config/Vexocfg.h"
#include "link/Vexomain.h"
#include "link/VexomainProtocole.h"
#include "platform/Ticks.h"

#include <cmath>
#include <limits>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr qint32 LimiteMesure = 36; // ticks for the "T" of a measurement, about 2 s
constexpr qint32 LimiteZero = 90;   // ticks for the "T" of a blank, about 5 s
constexpr qint32 LimiteLecture = 9; // ticks for the 3 bytes of a value, about 0.5 s

// A wait of n ticks ends once more than n ticks have passed.
constexpr qint64 TicksEnMs(qint32 ticks) {
    return qint64(ticks + 1) * TickMs;
}

TDemande DemandeValeur(const QByteArray& commande, qint32 limiteT) {
    TDemande d;
    d.octets = commande;
    d.reponse = TReponse::Valeur;
    d.limiteMs = TicksEnMs(limiteT);
    d.silenceMs = TicksEnMs(LimiteLecture);
    d.limiteTicks = limiteT;
    return d;
}

} // namespace

double ValeurReponse(const QByteArray& reponse) {
    if (reponse.size() != Protocole::LongueurValeur)
        return NaN;
    const int brut = quint8(reponse[1]) * 256 + quint8(reponse[2]);
    return brut / AbsParCompte;
}

double ArrondiAbsorbance(double valeur) {
    if (!std::isfinite(valeur))
        return valeur;
    // Adding 0 turns a negative zero into 0, which is how it is shown and written.
    return std::round(valeur * AbsParCompte) / AbsParCompte + 0.0;
}

double AbsorbanceLue(double valeur, double zeroAbs, bool RetirerZero) {
    if (std::isnan(valeur))
        return NaN;
    if (valeur > Protocole::AbsHorsGamme)
        return 0;
    return ArrondiAbsorbance(RetirerZero ? valeur - zeroAbs : valeur);
}

double ZeroLu(double valeur) {
    return std::isnan(valeur) || valeur > Protocole::AbsHorsGamme ? 0 : ArrondiAbsorbance(valeur);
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

TDemande DemandeDeplacement(quint16 lambda, qint64 limiteMs) {
    TDemande d;
    d.octets = CommandeDeplacement(lambda);
    d.reponse = TReponse::Esc;
    d.limiteMs = limiteMs;
    d.limiteTicks = limiteMs < 0 ? 0 : qint32(limiteMs / TickMs);
    return d;
}

TDemande DemandeMesure() {
    return DemandeValeur(Protocole::Mesure, LimiteMesure);
}

TDemande DemandeZero() {
    return DemandeValeur(Protocole::Zero, LimiteZero);
}

TEchangeur::TTicket TFormMain::SetLambda(quint16 lambda, TSuite fin, qint64 limiteMs,
                                         QObject* contexte) {
    LambdaInstrument = lambda;
    TDemande d = DemandeDeplacement(lambda, limiteMs);
    d.fin = std::move(fin);
    d.contexte = contexte;
    return Echanges->Demande(std::move(d));
}

TEchangeur::TTicket TFormMain::GetAbsorbance(TSuite fin, QObject* contexte) {
    TDemande d = DemandeMesure();
    d.contexte = contexte;
    d.fin = [this, fin = std::move(fin)](const TResultat& r) {
        TResultat lu = r;
        lu.valeur = AbsorbanceLue(r.valeur, zeroAbs, Spectro->RetirerZero);
        if (fin)
            fin(lu);
    };
    return Echanges->Demande(std::move(d));
}

TEchangeur::TTicket TFormMain::setZero(TSuite fin, QObject* contexte) {
    TDemande d = DemandeZero();
    d.contexte = contexte;
    d.fin = [this, fin = std::move(fin)](const TResultat& r) {
        // A blank that failed keeps the previous zero: every later reading keeps its correction.
        TResultat lu = r;
        if (r.Reussi())
            lu.valeur = zeroAbs = ZeroLu(r.valeur);
        if (fin)
            fin(lu);
    };
    return Echanges->Demande(std::move(d));
}
