#include "link/Echangeur.h"

#include "link/VexomainCommandes.h"
#include "link/VexomainProtocole.h"
#include "platform/ComPort.h"

#include <QTimer>
#include <algorithm>

namespace {

constexpr qsizetype EnTeteBloc = 7; // bytes of a block's header
constexpr qsizetype NbreBas = 6;    // the header's byte that completes the number of points
constexpr qint32 ParEnTete = -1;    // a block's length, to be read from its own header

// The length of a block once its header is in; 0 before.
qsizetype LongueurBloc(const QByteArray& debut) {
    if (debut.size() < NbreBas)
        return 0;
    const qsizetype points = quint8(debut[NbreBas - 2]) * 256 + quint8(debut[NbreBas - 1]);
    return EnTeteBloc + 2 * points;
}

bool BlocComplet(const QByteArray& recus) {
    const qsizetype longueur = LongueurBloc(recus);
    return longueur > 0 && recus.size() >= longueur;
}

TResultat Echec(TEchecCommande echec, qint32 limiteTicks, qint64 instantMs) {
    TResultat r;
    r.echec = echec;
    r.raison = TexteEchec(echec, limiteTicks);
    r.instantMs = instantMs;
    return r;
}

} // namespace

// The request on the line. Given up (or failed), it stays here as a drain: its reply is followed
// to its end as it would have been, but nobody is told.
struct TEchangeur::TEnLigne {
    TRequete requete;
    QByteArray recus;       // the value after "E", the block so far
    bool lecture = false;   // a value: its "T" came and "E" left
    bool commence = false;  // a block: its first byte came
    bool draine = false;    // given up or failed: what it still owes is taken off the line
    bool calme = false;     // a drain of unknown length: over once the line is quiet
    bool parLimite = false; // it failed on its time limit: a reply that late is taken as lost
    qint64 envoiMs = 0;     // when its last bytes left

    const TDemande& demande() const { return requete.demande; }
    // Its reply has begun: a value's "T" came, a block's first byte.
    bool EnReponse() const { return lecture || commence; }
};

// A reply given up before it began, still owed after a silent drain: dropped whenever it comes.
struct TEchangeur::TDette {
    qint32 dus = 0; // bytes, or ParEnTete for a block
    QByteArray vus; // a block's bytes seen so far
};

TEchangeur::TEchangeur(ComPort* port, QObject* parent) : QObject(parent), port_(port) {
    DonneHorloge(SteadyClock());
    port_->OnTriggerAvail = [this](ComPort* CP, quint16) { Recoit(CP->GetAll()); };
    connect(port_, &ComPort::closedByPeer, this, &TEchangeur::PortFerme);
}

TEchangeur::~TEchangeur() = default;

void TEchangeur::DonneHorloge(PClock horloge) {
    // The alarm goes first: it belongs to the former clock, which may go with it.
    alarme_.reset();
    // The times kept are moved onto the new clock, as long ago as they were.
    if (horloge_) {
        const qint64 decalage = horloge->NowMs() - horloge_->NowMs();
        dernierOctetMs_ += decalage;
        if (enLigne_)
            enLigne_->envoiMs += decalage;
    }
    horloge_ = std::move(horloge);
    alarme_ = horloge_->NewAlarm([this] { Echeance(); });
    if (enLigne_)
        ArmeLimite();
}

TEchangeur::TTicket TEchangeur::Demande(TDemande demande) {
    const TTicket ticket = ++dernier_;
    const bool lie = !demande.contexte.isNull();
    file_.append({ticket, std::move(demande), lie});
    if (!enLigne_)
        Lance();
    SignaleOccupe();
    return ticket;
}

void TEchangeur::Abandonne(TTicket ticket) {
    if (ticket == 0)
        return;
    if (enLigne_ && enLigne_->requete.ticket == ticket && !enLigne_->draine) {
        Draine();
        return;
    }
    file_.removeIf([ticket](const TRequete& r) { return r.ticket == ticket; });
    differes_.removeIf([ticket](const auto& d) { return d.first.ticket == ticket; });
    SignaleOccupe();
}

bool TEchangeur::Occupe() const {
    return enLigne_ || !file_.isEmpty();
}

bool TEchangeur::EnCours(TTicket ticket) const {
    if (enLigne_ && enLigne_->requete.ticket == ticket && !enLigne_->draine)
        return true;
    return std::any_of(file_.cbegin(), file_.cend(),
                       [ticket](const TRequete& r) { return r.ticket == ticket; }) ||
           std::any_of(differes_.cbegin(), differes_.cend(),
                       [ticket](const auto& d) { return d.first.ticket == ticket; });
}

void TEchangeur::SignaleOccupe() {
    if (occupe_ == Occupe())
        return;
    occupe_ = !occupe_;
    emit occupe(occupe_);
}

void TEchangeur::Lance() {
    while (!enLigne_ && !file_.isEmpty()) {
        TRequete requete = file_.takeFirst();
        if (requete.Perdue())
            continue;
        if (!port_->IsOpen()) {
            Differe(std::move(requete), Echec(TEchecCommande::LiaisonCoupee, 0, horloge_->NowMs()));
            continue;
        }
        const TReponse reponse = requete.demande.reponse;
        // Bytes come in before the command are no reply to it, unless a former reply is owed.
        if (reponse != TReponse::Aucune && !dette_)
            port_->FlushInBuffer();
        port_->PutString(requete.demande.octets);
        if (reponse == TReponse::Aucune) {
            TResultat r;
            r.instantMs = horloge_->NowMs();
            Differe(std::move(requete), std::move(r));
            continue;
        }
        enLigne_ = std::make_unique<TEnLigne>();
        enLigne_->requete = std::move(requete);
        enLigne_->envoiMs = horloge_->NowMs();
        ArmeLimite();
    }
}

void TEchangeur::Differe(TRequete requete, TResultat resultat) {
    if (differes_.isEmpty())
        QTimer::singleShot(0, this, &TEchangeur::LivreDifferes);
    differes_.append({std::move(requete), std::move(resultat)});
}

void TEchangeur::LivreDifferes() {
    while (!differes_.isEmpty()) {
        auto [requete, resultat] = differes_.takeFirst();
        if (requete.Perdue() || !requete.demande.fin)
            continue;
        requete.demande.fin(resultat);
        emit termine();
    }
}

void TEchangeur::ArmeLimite() {
    const TEnLigne& e = *enLigne_;
    if (e.calme) {
        alarme_->Start(CalmeMs);
        return;
    }
    if (e.draine) {
        // Silence counts from the last byte, or from the command if none came since.
        const qint64 depuis = std::max(dernierOctetMs_, e.envoiMs);
        alarme_->Start(std::max<qint64>(depuis + SilenceDrainMs - horloge_->NowMs(), 0));
        return;
    }
    const qint64 limite = e.EnReponse() ? e.demande().silenceMs : e.demande().limiteMs;
    if (limite == TDemande::SansLimite)
        alarme_->Stop();
    else
        alarme_->Start(limite);
}

void TEchangeur::Recoit(const QByteArray& recus) {
    if (recus.isEmpty())
        return;
    dernierOctetMs_ = horloge_->NowMs();
    QByteArray octets = recus;
    if (dette_ && !PaieDette(octets)) {
        // The instrument is still busy with the former reply: the silence starts afresh.
        if (enLigne_)
            ArmeLimite();
        return;
    }
    if (!enLigne_) {
        emit octetsLibres(octets);
        return;
    }
    if (!enLigne_->draine && enLigne_->requete.Perdue())
        Draine();
    if (enLigne_->draine)
        TraiteDrain(octets);
    else
        TraiteDemande(std::move(octets));
}

bool TEchangeur::PaieDette(QByteArray& octets) {
    TDette& d = *dette_;
    qsizetype pris = 0;
    if (d.dus == ParEnTete) {
        while (pris < octets.size() && !BlocComplet(d.vus))
            d.vus.append(octets[pris++]);
        if (!BlocComplet(d.vus))
            return false;
    } else {
        pris = std::min<qsizetype>(d.dus, octets.size());
        d.dus -= qint32(pris);
        if (d.dus > 0)
            return false;
    }
    octets.remove(0, pris);
    dette_.reset();
    // The old reply has passed: the request on the line gets its whole time from now.
    if (enLigne_)
        ArmeLimite();
    return !octets.isEmpty();
}

void TEchangeur::TraiteDemande(QByteArray octets) {
    switch (enLigne_->demande().reponse) {
    case TReponse::Esc:
        if (octets.contains(Protocole::Esc)) {
            TResultat r;
            r.octets = QByteArray(1, Protocole::Esc);
            Termine(std::move(r));
        }
        return;
    case TReponse::Valeur:
        TraiteValeur(std::move(octets));
        return;
    case TReponse::Bloc:
        TraiteBloc(std::move(octets));
        return;
    case TReponse::Aucune:
        return;
    }
}

void TEchangeur::TraiteValeur(QByteArray octets) {
    TEnLigne& e = *enLigne_;
    if (!e.lecture) {
        // Bytes ahead of the "T" are dropped, and so is what follows it in the same chunk: it
        // came before "E" was sent.
        if (!octets.contains(Protocole::Termine[0]))
            return;
        e.lecture = true;
        port_->PutString(Protocole::Lecture);
        e.envoiMs = horloge_->NowMs();
        ArmeLimite();
        return;
    }
    e.recus.append(octets);
    if (e.recus.size() == Protocole::LongueurValeur) {
        TResultat r;
        r.octets = e.recus;
        r.valeur = ValeurReponse(e.recus);
        Termine(std::move(r));
    } else if (e.recus.size() > Protocole::LongueurValeur) {
        Echoue(TEchecCommande::ReponseFausse);
    } else {
        ArmeLimite();
    }
}

void TEchangeur::TraiteBloc(QByteArray octets) {
    TEnLigne& e = *enLigne_;
    const qsizetype avant = e.recus.size();
    e.recus.append(octets);
    const bool complet = BlocComplet(e.recus);
    if (complet)
        e.recus.truncate(LongueurBloc(e.recus));
    e.commence = true;
    // A copy: giving the scan up from inside it lets the request's own go.
    if (const auto progres = e.demande().progres)
        progres(e.recus.mid(avant));
    // The window may have given the scan up while it read the bytes: the block it had is all
    // the drain was owed.
    if (enLigne_.get() != &e)
        return;
    if (enLigne_->draine) {
        if (complet)
            FinDrain(false);
        return;
    }
    if (complet) {
        TResultat r;
        r.octets = enLigne_->recus;
        Termine(std::move(r));
    } else {
        ArmeLimite();
    }
}

void TEchangeur::TraiteDrain(QByteArray& octets) {
    TEnLigne& e = *enLigne_;
    if (e.calme) {
        ArmeLimite();
        return;
    }
    switch (e.demande().reponse) {
    case TReponse::Esc:
        if (octets.contains(Protocole::Esc))
            return FinDrain(false);
        break;
    case TReponse::Valeur:
        if (!e.lecture) {
            if (octets.contains(Protocole::Termine[0]))
                return FinDrain(false);
            break;
        }
        e.recus.append(octets);
        if (e.recus.size() == Protocole::LongueurValeur)
            return FinDrain(false);
        e.calme = e.recus.size() > Protocole::LongueurValeur;
        break;
    case TReponse::Bloc:
        e.recus.append(octets);
        e.commence = true;
        if (BlocComplet(e.recus))
            return FinDrain(false);
        break;
    case TReponse::Aucune:
        break;
    }
    ArmeLimite();
}

void TEchangeur::Echeance() {
    if (!enLigne_)
        return;
    TEnLigne& e = *enLigne_;
    if (e.draine) {
        FinDrain(true);
        return;
    }
    if (e.lecture)
        Echoue(e.recus.isEmpty() ? TEchecCommande::SansValeur : TEchecCommande::ReponseFausse);
    else if (e.commence)
        Echoue(TEchecCommande::ReponseFausse);
    else
        Echoue(TEchecCommande::SansFin);
}

void TEchangeur::Termine(TResultat resultat) {
    alarme_->Stop();
    const std::unique_ptr<TEnLigne> fini = std::move(enLigne_);
    resultat.instantMs = horloge_->NowMs();
    const TRequete& requete = fini->requete;
    if (requete.demande.fin && !requete.Perdue()) {
        requete.demande.fin(resultat);
        emit termine();
    }
    if (!enLigne_)
        Lance();
    SignaleOccupe();
}

void TEchangeur::Echoue(TEchecCommande echec) {
    TEnLigne& e = *enLigne_;
    TResultat r = Echec(echec, e.demande().limiteTicks, horloge_->NowMs());
    r.octets = e.recus;
    std::function<void(const TResultat&)> fin;
    if (!e.requete.Perdue())
        fin = std::move(e.requete.demande.fin);
    e.parLimite = true;
    // A value grown past its size has no known end: the drain waits for the line to be quiet.
    e.calme = e.demande().reponse == TReponse::Valeur && e.recus.size() > Protocole::LongueurValeur;
    Draine();
    if (fin) {
        fin(r);
        emit termine();
    }
}

void TEchangeur::Draine() {
    TEnLigne& e = *enLigne_;
    e.draine = true;
    e.requete.demande.progres = nullptr;
    e.requete.demande.fin = nullptr;
    ArmeLimite();
}

void TEchangeur::FinDrain(bool silence) {
    alarme_->Stop();
    const std::unique_ptr<TEnLigne> fini = std::move(enLigne_);
    // A sweep given up before its reply began may answer long after: its reply, should it come,
    // is dropped ahead of the next one. One that outlived its own time limit is taken as lost.
    if (silence && fini->demande().tardive && !fini->parLimite && !fini->EnReponse()) {
        dette_ = std::make_unique<TDette>();
        dette_->dus = fini->demande().reponse == TReponse::Bloc ? ParEnTete : 1;
    }
    Lance();
    SignaleOccupe();
}

void TEchangeur::PortFerme() {
    alarme_->Stop();
    dette_.reset();
    const std::unique_ptr<TEnLigne> coupe = std::move(enLigne_);
    const QList<TRequete> file = std::move(file_);
    file_.clear();
    const qint64 maintenant = horloge_->NowMs();
    const auto echoue = [this, maintenant](const TRequete& requete, const QByteArray& octets) {
        if (!requete.demande.fin || requete.Perdue())
            return;
        TResultat r = Echec(TEchecCommande::LiaisonCoupee, 0, maintenant);
        r.octets = octets;
        requete.demande.fin(r);
        emit termine();
    };
    if (coupe && !coupe->draine)
        echoue(coupe->requete, coupe->recus);
    for (const TRequete& requete : file)
        echoue(requete, {});
    SignaleOccupe();
}
