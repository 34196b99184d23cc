#pragma once

#include "link/EchecsInstrument.h"
#include "util/Clock.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <limits>
#include <memory>

class ComPort;

// What a request expects from the instrument once its bytes have left.
enum class TReponse : quint8 {
    Aucune, // nothing: the wake-up poll, whose answer the handshake reads among the free bytes
    Esc,    // the single byte ESC: a move has arrived, a blank scan is over
    Valeur, // "T" once the measurement is done, then "E" is sent and 3 bytes come back
    Bloc,   // a scan block: 7 header bytes, the 5th and 6th giving the number of 2-byte points
};

// The outcome of a request, given to whoever asked once its reply is in or it failed.
struct TResultat {
    TEchecCommande echec = TEchecCommande::Aucun;
    QString raison;    // for the user, e.g. "pas de fin de mesure en 2 s"; empty on success
    QByteArray octets; // the reply's bytes: the 3 of a value, the whole block, what came of it
    double valeur = std::numeric_limits<double>::quiet_NaN(); // a value: the raw word / 10000
    qint64 instantMs = 0;                                     // the clock when the outcome came
    bool Reussi() const { return echec == TEchecCommande::Aucun; }
};

// One request: the bytes to send, the reply expected and its time limits.
struct TDemande {
    static constexpr qint64 SansLimite = -1;

    QByteArray octets;
    TReponse reponse = TReponse::Aucune;
    // Silence allowed before the reply begins ("T" for a value): its failure is SansFin.
    qint64 limiteMs = SansLimite;
    // Silence allowed between two bytes once the reply has begun (for a value: after "E"): its
    // failure is SansValeur when not a byte of the value came, else ReponseFausse.
    qint64 silenceMs = SansLimite;
    // The instrument may stay silent for long before it answers (its own sweep): given up
    // before its reply began, that reply is dropped whenever it comes, ahead of the next one.
    bool tardive = false;
    // The time limits as the user reads them in a failure's reason.
    qint32 limiteTicks = 0;
    std::function<void(const QByteArray&)> progres; // the reply's bytes as they come
    std::function<void(const TResultat&)> fin;      // never called for a request given up
    // Who asked, when its callbacks use it: once it is gone, the request counts as given up.
    QPointer<QObject> contexte;
};

// The one owner of the instrument's line. Requests wait in a queue and go one at a time: the next
// one leaves once the reply of the one before is in, or once what a given-up one still owed has
// passed. It is fed by the port's received bytes and one alarm of its clock; it never waits. Stop,
// closing a window or a time limit turn the request on the line into a drain of exactly what it
// still owes (a block by its known length, ESC, "T", the rest of a value), however slowly it comes
// while it keeps coming; only silence ends a drain early. Bytes received with nothing on the line
// are free bytes: the handshake reads them. It knows no window.
class TEchangeur : public QObject {
    Q_OBJECT

public:
    using TTicket = quint32; // names a request; 0 is never one

    // A silent line ends a drain of known length after this; one of unknown length (a reply
    // grown past its size) is over once the line has been quiet for the second.
    static constexpr qint64 SilenceDrainMs = 1000;
    static constexpr qint64 CalmeMs = 100;

    TEchangeur(ComPort* port, QObject* parent);
    ~TEchangeur() override;

    // The clock of the time limits (a test's ManualClock); a limit running starts afresh on it.
    void DonneHorloge(PClock horloge);
    const PClock& Horloge() const { return horloge_; }

    // Queues the request; it leaves at once when the line is free. A closed port fails it as
    // LiaisonCoupee, from the event loop.
    TTicket Demande(TDemande demande);
    // Forgets a queued request, or turns the one on the line into a drain; its fin is not called.
    void Abandonne(TTicket ticket);
    // The port was closed (the instrument hung up, the link was reset): every request fails as
    // LiaisonCoupee, the one on the line first, and no former reply is owed any more.
    void PortFerme();

    // A request is queued, on the line or being drained.
    bool Occupe() const;
    // The request is queued, on the line or its outcome about to be told: not yet ended.
    bool EnCours(TTicket ticket) const;

signals:
    // Occupe() changed.
    void occupe(bool occupe);
    // A request ended and its fin was called.
    void termine();
    // Bytes that no request expected, with nothing on the line.
    void octetsLibres(const QByteArray& octets);

private:
    // A request as the engine keeps it.
    struct TRequete {
        TTicket ticket = 0;
        TDemande demande;
        bool lie = false; // it was given a context
        bool Perdue() const { return lie && demande.contexte.isNull(); }
    };
    struct TEnLigne;
    struct TDette;

    void Lance();
    void Differe(TRequete requete, TResultat resultat);
    void LivreDifferes();
    void Recoit(const QByteArray& octets);
    void TraiteDemande(QByteArray octets);
    void TraiteValeur(QByteArray octets);
    void TraiteBloc(QByteArray octets);
    void TraiteDrain(QByteArray& octets);
    bool PaieDette(QByteArray& octets);
    void Echeance();
    void Termine(TResultat resultat);
    void Echoue(TEchecCommande echec);
    void Draine();
    void FinDrain(bool silence);
    void ArmeLimite();
    void SignaleOccupe();

    ComPort* port_;
    PClock horloge_;
    std::unique_ptr<Alarm> alarme_;
    QList<TRequete> file_;
    // Outcomes told from the event loop rather than inside the asking call: the closed port's
    // failures, the polls sent.
    QList<std::pair<TRequete, TResultat>> differes_;
    std::unique_ptr<TEnLigne> enLigne_;
    std::unique_ptr<TDette> dette_;
    TTicket dernier_ = 0;
    qint64 dernierOctetMs_ = 0; // when the line last brought a byte
    bool occupe_ = false;
};
