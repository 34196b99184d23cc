// The exchange engine alone, over a pseudo-terminal whose other end the test plays byte by byte,
// on a manual clock: what it sends, what it makes of the replies, how it gives up.
#include "link/Echangeur.h"

#include "OctetsLivres.h"
#include "PtyPeer.h"
#include "link/VexomainCommandes.h"
#include "platform/ComPort.h"
#include "platform/PortMap.h"
#include "support/Attente.h"
#include "util/Clock.h"

#include <QList>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

constexpr quint32 Com = 7;
const QByteArray Esc("\x1b", 1);
const QByteArray Mesure("\x1b"
                        "2",
                        2);
const QByteArray Balayage("\x1b"
                          "5",
                          2);
const QByteArray Blanc("\x1b"
                       "4\x01\x7c\x02\x94\x03\x05\x01\x4a",
                       10);
const QByteArray Sondage("\x1b"
                         "Z",
                         2);
const QByteArray Lecture("E", 1);
const QByteArray Valeur08("\x00\x1f\x40", 3); // 0.8
constexpr qint64 LimiteT = 37 * 55;           // a measurement's "T": 36 ticks
constexpr qint64 LimiteValeur = 10 * 55;      // the value after "E": 9 ticks
constexpr qint64 LimiteBloc = 3000;
constexpr qint64 SilenceBloc = 500;
constexpr qint64 LimiteDeplacement = 1100;

QByteArray Octets(std::initializer_list<int> valeurs) {
    QByteArray b;
    for (int v : valeurs)
        b.append(char(v));
    return b;
}

// A scan block: 7 header bytes, the 5th and 6th the number of points, then 2 bytes a point.
QByteArray Bloc(int points, char marque = 0x11) {
    QByteArray b = Octets({0x01, 0x7C, 0x02, 0x94, points >> 8, points & 0xFF, 0x05});
    for (int i = 0; i < points; ++i)
        b.append(marque).append(char(i));
    return b;
}

const QByteArray VersA500 = CommandeDeplacement(500);
const QByteArray VersA340 = CommandeDeplacement(340);

// The chunks the instrument sends, each on its own.
template <typename... T> QList<QByteArray> Morceaux(const T&... morceaux) {
    return {QByteArray(morceaux)...};
}

TDemande DemandeBloc() {
    TDemande d;
    d.octets = Balayage;
    d.reponse = TReponse::Bloc;
    d.limiteMs = LimiteBloc;
    d.silenceMs = SilenceBloc;
    d.limiteTicks = 54;
    d.tardive = true;
    return d;
}

// The blank sweep: ESC once it is over, after a long silence.
TDemande DemandeBlanc() {
    TDemande d;
    d.octets = Blanc;
    d.reponse = TReponse::Esc;
    d.limiteMs = 20000;
    d.limiteTicks = 363;
    d.tardive = true;
    return d;
}

TDemande DemandeSondage() {
    TDemande d;
    d.octets = Sondage;
    return d;
}

TDemande Deplacement(quint16 lambda) {
    return DemandeDeplacement(lambda, LimiteDeplacement);
}

TDemande Deplacement500() {
    return Deplacement(500);
}

TDemande MesureTardive() {
    TDemande d = DemandeMesure();
    d.tardive = true;
    return d;
}

} // namespace

class Moteur : public ::testing::Test {
protected:
    void SetUp() override {
        SetPortMap({{Com, instrument.device()}});
        port.SetComNumber(Com);
        port.Open();
        ASSERT_TRUE(port.IsOpen());
        echanges = std::make_unique<TEchangeur>(&port, nullptr);
        echanges->DonneHorloge(horloge);
        livres.Branche(port);
        QObject::connect(echanges.get(), &TEchangeur::occupe,
                         [this](bool occupe) { etats << occupe; });
        QObject::connect(echanges.get(), &TEchangeur::octetsLibres,
                         [this](const QByteArray& octets) { libres += octets; });
        QObject::connect(echanges.get(), &TEchangeur::termine, [this] { ++termines; });
    }
    void TearDown() override {
        echanges.reset();
        port.Close();
        ResetPortMap();
    }

    // The request, its outcomes kept under its ticket.
    TEchangeur::TTicket Demande(TDemande demande) {
        const auto ticket = std::make_shared<TEchangeur::TTicket>(0);
        demande.fin = [this, ticket](const TResultat& r) { fins[*ticket] << r; };
        *ticket = echanges->Demande(std::move(demande));
        return *ticket;
    }
    // The instrument sends the bytes as one chunk; back once the engine has them.
    void Envoie(const QByteArray& octets) {
        const qsizetype attendus = livres.total + octets.size();
        instrument.envoie(octets);
        ASSERT_TRUE(WaitFor([&] { return livres.total >= attendus; }))
            << octets.toHex(' ').toStdString();
    }
    void EnvoieOctetParOctet(const QByteArray& octets) {
        for (const char c : octets)
            Envoie(QByteArray(1, c));
    }
    // What the instrument has received since the last look, once `n` bytes have come (and a
    // little longer, for any byte that should not be there).
    QByteArray Ligne(qsizetype n = 0) {
        recus_ += n;
        EXPECT_TRUE(instrument.attendRecu(recus_));
        RunEventsFor(20);
        const QByteArray octets = instrument.recu();
        recus_ += octets.size() - n;
        return octets;
    }
    // The one outcome of the request.
    TResultat Issue(TEchangeur::TTicket ticket) {
        EXPECT_TRUE(WaitFor([&] { return !fins[ticket].isEmpty(); }));
        EXPECT_EQ(fins[ticket].size(), 1);
        return fins[ticket].value(0);
    }

    PtyPeer instrument;
    ComPort port;
    std::shared_ptr<ManualClock> horloge = std::make_shared<ManualClock>();
    std::unique_ptr<TEchangeur> echanges;
    OctetsLivres livres;
    std::map<TEchangeur::TTicket, QList<TResultat>> fins;
    QList<bool> etats;
    QByteArray libres;
    int termines = 0;

private:
    qsizetype recus_ = 0;
};

struct CasReponse {
    const char* nom;
    TDemande (*demande)();
    QList<QByteArray> morceaux; // what the instrument sends, each chunk on its own
    bool octetParOctet;         // each byte of the chunks on its own
    qint64 silenceMs;           // then the clock moves on by this much: the limit, to the ms
    TEchecCommande echec;
    const char* raison;
    QByteArray octets; // of the outcome
    double valeur;     // not-a-number: none
    QByteArray ligne;  // every byte the instrument got, the command first
};

void PrintTo(const CasReponse& c, std::ostream* os) {
    *os << c.nom;
}

class Reponses : public Moteur, public ::testing::WithParamInterface<CasReponse> {};

TEST_P(Reponses, EachKindOfReplyGivesItsOutcome) {
    const CasReponse& c = GetParam();
    const TEchangeur::TTicket ticket = Demande(c.demande());
    for (const QByteArray& morceau : c.morceaux) {
        if (c.octetParOctet)
            EnvoieOctetParOctet(morceau);
        else
            Envoie(morceau);
    }
    if (c.silenceMs > 0) {
        horloge->Advance(c.silenceMs - 1);
        RunEventsFor(10);
        EXPECT_TRUE(fins[ticket].isEmpty()) << "before its limit";
        horloge->Advance(1);
    }
    const TResultat r = Issue(ticket);
    EXPECT_EQ(r.echec, c.echec);
    EXPECT_EQ(r.raison, QString::fromUtf8(c.raison));
    EXPECT_EQ(r.octets, c.octets);
    if (std::isnan(c.valeur))
        EXPECT_TRUE(std::isnan(r.valeur)) << r.valeur;
    else
        EXPECT_NEAR(r.valeur, c.valeur, 1e-12);
    EXPECT_EQ(r.instantMs, horloge->NowMs());
    EXPECT_EQ(Ligne(c.ligne.size()), c.ligne);
    EXPECT_EQ(fins[ticket].size(), 1);
    EXPECT_EQ(termines, 1);
    EXPECT_TRUE(libres.isEmpty());
}

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr auto Ok = TEchecCommande::Aucun;
constexpr auto SansFin = TEchecCommande::SansFin;
constexpr auto SansValeur = TEchecCommande::SansValeur;
constexpr auto Fausse = TEchecCommande::ReponseFausse;
const char* const Incomplete = "réponse incomplète ou trop longue";

INSTANTIATE_TEST_SUITE_P(
    Moteur, Reponses,
    ::testing::Values(
        CasReponse{"valeur", DemandeMesure, Morceaux("T", Valeur08), false, 0, Ok, "", Valeur08,
                   0.8, Mesure + Lecture},
        CasReponse{"valeurOctetParOctet", DemandeMesure, Morceaux("T", Valeur08), true, 0, Ok, "",
                   Valeur08, 0.8, Mesure + Lecture},
        CasReponse{"rebutDevantT", DemandeMesure, Morceaux("x\x1bT", Valeur08), false, 0, Ok, "",
                   Valeur08, 0.8, Mesure + Lecture},
        CasReponse{"rebutSeulPuisT", DemandeMesure, Morceaux("xy", "T", Valeur08), true, 0, Ok, "",
                   Valeur08, 0.8, Mesure + Lecture},
        CasReponse{"brutSurTroisOctets", DemandeMesure, Morceaux("T", Octets({0x7E, 0xEA, 0x60})),
                   false, 0, Ok, "", Octets({0x7E, 0xEA, 0x60}), 6, Mesure + Lecture},
        CasReponse{"pasDeT", DemandeMesure, Morceaux("t0"), false, LimiteT, SansFin,
                   "pas de fin de mesure en 2 s", QByteArray(), NaN, Mesure},
        CasReponse{"rienApresT", DemandeMesure, Morceaux("T"), false, LimiteValeur, SansValeur,
                   "pas de valeur après la fin de mesure", QByteArray(), NaN, Mesure + Lecture},
        CasReponse{"valeurCoupee", DemandeMesure, Morceaux("T", Octets({0x1F, 0x40})), true,
                   LimiteValeur, Fausse, Incomplete, Octets({0x1F, 0x40}), NaN, Mesure + Lecture},
        CasReponse{"valeurTropLongue", DemandeMesure, Morceaux("T", Valeur08 + '\0'), false, 0,
                   Fausse, Incomplete, Valeur08 + '\0', NaN, Mesure + Lecture},
        CasReponse{"esc", Deplacement500, Morceaux(Esc), false, 0, Ok, "", Esc, NaN, VersA500},
        CasReponse{"escApresRebut", Deplacement500, Morceaux("ab\x1b"), true, 0, Ok, "", Esc, NaN,
                   VersA500},
        CasReponse{"pasDEsc", Deplacement500, Morceaux("ab"), false, LimiteDeplacement, SansFin,
                   "pas de fin de mesure en 1 s", QByteArray(), NaN, VersA500},
        CasReponse{"bloc", DemandeBloc, Morceaux(Bloc(3)), false, 0, Ok, "", Bloc(3), NaN,
                   Balayage},
        CasReponse{"blocOctetParOctet", DemandeBloc, Morceaux(Bloc(3)), true, 0, Ok, "", Bloc(3),
                   NaN, Balayage},
        CasReponse{"blocSuiviDAutresOctets", DemandeBloc, Morceaux(Bloc(2) + "zz"), false, 0, Ok,
                   "", Bloc(2), NaN, Balayage},
        CasReponse{"blocSansPoint", DemandeBloc, Morceaux(Bloc(0)), false, 0, Ok, "", Bloc(0), NaN,
                   Balayage},
        CasReponse{"blocMuet", DemandeBloc, Morceaux(), false, LimiteBloc, SansFin,
                   "pas de fin de mesure en 3 s", QByteArray(), NaN, Balayage},
        CasReponse{"blocArrete", DemandeBloc, Morceaux(Bloc(3).left(9)), true, SilenceBloc, Fausse,
                   Incomplete, Bloc(3).left(9), NaN, Balayage},
        CasReponse{"sondage", DemandeSondage, Morceaux(), false, 0, Ok, "", QByteArray(), NaN,
                   Sondage}),
    [](const auto& info) { return std::string(info.param.nom); });

// Bytes with nothing on the line are the handshake's: a poll's answer, a stray byte.
TEST_F(Moteur, BytesWithNothingOnTheLineAreFreeBytes) {
    Envoie("O");
    const TEchangeur::TTicket sondage = Demande(DemandeSondage());
    EXPECT_TRUE(fins[sondage].isEmpty()) << "told inside the asking call";
    EXPECT_EQ(Ligne(2), Sondage);
    EXPECT_TRUE(Issue(sondage).Reussi());
    Envoie("N");
    EnvoieOctetParOctet("OK");
    EXPECT_EQ(libres, "ONOK");
    EXPECT_FALSE(echanges->Occupe());
    EXPECT_TRUE(etats.isEmpty());
}

// One request on the line at a time, the next leaving once the reply of the one before is in; a
// queued one given up never leaves.
TEST_F(Moteur, RequestsGoOneAtATimeAndAQueuedOneGivenUpNeverLeaves) {
    const auto a = Demande(Deplacement(500));
    const auto b = Demande(DemandeMesure());
    const auto c = Demande(Deplacement(340));
    EXPECT_EQ(Ligne(7), VersA500);
    EXPECT_TRUE(echanges->EnCours(b));
    echanges->Abandonne(b);
    EXPECT_FALSE(echanges->EnCours(b));
    EXPECT_TRUE(echanges->EnCours(c));
    Envoie(Esc);
    EXPECT_TRUE(Issue(a).Reussi());
    EXPECT_EQ(Ligne(7), VersA340);
    Envoie(Esc);
    EXPECT_TRUE(Issue(c).Reussi());
    EXPECT_TRUE(fins[b].isEmpty());
    EXPECT_FALSE(echanges->Occupe());
    EXPECT_EQ(etats, QList<bool>({true, false}));
}

// The busy state changes once a busy period, a drain included, and a request asked from an
// outcome keeps it busy.
TEST_F(Moteur, BusyTogglesOncePerBusyPeriod) {
    const auto a = Demande(Deplacement(500));
    Envoie(Esc);
    Issue(a);
    EXPECT_EQ(Ligne(7), VersA500);
    EXPECT_EQ(etats, QList<bool>({true, false}));
    etats.clear();
    TDemande enchaine = Deplacement(500);
    enchaine.fin = [this](const TResultat&) { Demande(Deplacement(340)); };
    echanges->Demande(std::move(enchaine));
    Envoie(Esc);
    Envoie(Esc);
    EXPECT_EQ(Ligne(14), VersA500 + VersA340);
    EXPECT_EQ(etats, QList<bool>({true, false}));
    etats.clear();
    echanges->Abandonne(Demande(DemandeMesure()));
    EXPECT_TRUE(echanges->Occupe());
    horloge->Advance(TEchangeur::SilenceDrainMs);
    EXPECT_FALSE(echanges->Occupe());
    EXPECT_EQ(etats, QList<bool>({true, false}));
}

// A block given up comes on to its end, its length read from its header, however slowly while it
// keeps coming: the next command leaves after its last byte, never before.
TEST_F(Moteur, ABlockGivenUpIsDrainedToItsLastByteHoweverSlowly) {
    const QByteArray vieux = Bloc(6);
    const auto scan = Demande(DemandeBloc());
    Envoie(vieux.left(4));
    echanges->Abandonne(scan);
    const auto suivant = Demande(DemandeBloc());
    EXPECT_EQ(Ligne(2), Balayage);
    for (const char c : vieux.mid(4, vieux.size() - 5)) {
        horloge->Advance(TEchangeur::SilenceDrainMs - 100);
        Envoie(QByteArray(1, c));
    }
    EXPECT_GT(horloge->NowMs(), 10 * TEchangeur::SilenceDrainMs);
    EXPECT_TRUE(Ligne().isEmpty());
    Envoie(vieux.right(1));
    EXPECT_EQ(Ligne(2), Balayage);
    EnvoieOctetParOctet(Bloc(2, 0x22));
    EXPECT_EQ(Issue(suivant).octets, Bloc(2, 0x22));
    EXPECT_TRUE(fins[scan].isEmpty());
}

struct CasAbandon {
    const char* nom;
    TDemande (*demande)();
    QList<QByteArray> avant;   // the reply so far when it is given up
    QByteArray ligneAvant;     // what the instrument got for it
    QList<QByteArray> reste;   // what it still sends of it; the next command leaves after
    TDemande (*suivante)();    // the next request
    QByteArray commande;       // its command
    QList<QByteArray> reponse; // its reply
    QByteArray octets;         // what its outcome holds
};

void PrintTo(const CasAbandon& c, std::ostream* os) {
    *os << c.nom;
}

class Abandons : public Moteur, public ::testing::WithParamInterface<CasAbandon> {};

TEST_P(Abandons, WhatARequestGivenUpStillOwesPassesBeforeTheNextCommand) {
    const CasAbandon& c = GetParam();
    const auto premiere = Demande(c.demande());
    for (const QByteArray& morceau : c.avant)
        Envoie(morceau);
    echanges->Abandonne(premiere);
    EXPECT_FALSE(echanges->EnCours(premiere));
    const auto suivante = Demande(c.suivante());
    EXPECT_EQ(Ligne(c.ligneAvant.size()), c.ligneAvant);
    for (const QByteArray& morceau : c.reste)
        Envoie(morceau);
    EXPECT_EQ(Ligne(c.commande.size()), c.commande);
    for (const QByteArray& morceau : c.reponse)
        Envoie(morceau);
    const TResultat r = Issue(suivante);
    EXPECT_TRUE(r.Reussi()) << r.raison.toStdString();
    EXPECT_EQ(r.octets, c.octets);
    EXPECT_TRUE(fins[premiere].isEmpty());
    EXPECT_EQ(horloge->NowMs(), 0);
    EXPECT_TRUE(libres.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Moteur, Abandons,
    ::testing::Values(CasAbandon{"blocRapide", DemandeBloc, Morceaux(Bloc(3).left(5)), Balayage,
                                 Morceaux(Bloc(3).mid(5) + "zz"), DemandeBloc, Balayage,
                                 Morceaux(Bloc(2, 0x22)), Bloc(2, 0x22)},
                      CasAbandon{"blocAvantSonEnTete", DemandeBloc, Morceaux(), Balayage,
                                 Morceaux(Bloc(3).left(3), Bloc(3).mid(3)), DemandeMesure, Mesure,
                                 Morceaux("T", Valeur08), Valeur08},
                      CasAbandon{"esc", Deplacement500, Morceaux("a"), VersA500, Morceaux("b\x1b"),
                                 [] { return Deplacement(340); }, VersA340, Morceaux(Esc), Esc},
                      CasAbandon{"valeurAvantT", DemandeMesure, Morceaux(), Mesure, Morceaux("T"),
                                 DemandeMesure, Mesure, Morceaux("T", Valeur08), Valeur08},
                      CasAbandon{"valeurEntamee", DemandeMesure, Morceaux("T", Octets({0x00})),
                                 Mesure + Lecture, Morceaux(Octets({0x11, 0x22})), DemandeMesure,
                                 Mesure, Morceaux("T", Valeur08), Valeur08}),
    [](const auto& info) { return std::string(info.param.nom); });

// A silent line holds the next request back for SilenceDrainMs after its last byte (or the
// command) at most.
TEST_F(Moteur, ASilentLineHoldsTheNextRequestBackASecondAtMost) {
    const struct {
        const char* nom;
        qint64 octetApres; // ms after the command when a byte of the reply came; <0: none
        qint64 abandonApres;
    } cas[] = {{"muet", -1, 300}, {"unOctet", 200, 700}, {"abandonTardif", -1, 1500}};
    for (const auto& c : cas) {
        const qint64 debut = horloge->NowMs();
        const auto lecture = Demande(DemandeMesure());
        Ligne(2);
        if (c.octetApres >= 0) {
            horloge->Advance(c.octetApres);
            Envoie("x");
        }
        horloge->Advance(debut + c.abandonApres - horloge->NowMs());
        echanges->Abandonne(lecture);
        Demande(Deplacement(500));
        const qint64 libre = debut + std::max<qint64>(c.octetApres, 0) + TEchangeur::SilenceDrainMs;
        if (libre > horloge->NowMs()) {
            horloge->Advance(libre - horloge->NowMs() - 1);
            EXPECT_TRUE(Ligne().isEmpty()) << c.nom;
            horloge->Advance(1);
        } else {
            horloge->Advance(0);
        }
        EXPECT_EQ(Ligne(7), VersA500) << c.nom;
        Envoie(Esc);
    }
}

// A request that failed on its time limit has waited long enough: the next one leaves at once.
TEST_F(Moteur, AfterATimeLimitTheNextRequestLeavesAtOnce) {
    TDemande lecture = DemandeMesure();
    TResultat echec;
    lecture.fin = [&](const TResultat& r) {
        echec = r;
        Demande(DemandeMesure());
    };
    echanges->Demande(std::move(lecture));
    horloge->Advance(LimiteT);
    EXPECT_EQ(echec.echec, TEchecCommande::SansFin);
    EXPECT_EQ(echec.instantMs, LimiteT);
    EXPECT_EQ(Ligne(4), Mesure + Mesure);
    EXPECT_EQ(horloge->NowMs(), LimiteT);
}

struct CasTardive {
    const char* nom;
    TDemande (*demande)();
    QByteArray commande;
    QList<QByteArray> octets; // the late reply, then the next one, as they come
    bool octetParOctet;
};

void PrintTo(const CasTardive& c, std::ostream* os) {
    *os << c.nom;
}

class Tardives : public Moteur, public ::testing::WithParamInterface<CasTardive> {};

// A sweep given up before its reply began answers after the silent drain: that reply is dropped
// ahead of the next request's own.
TEST_P(Tardives, ALateReplyIsDroppedAheadOfTheNextOne) {
    const CasTardive& c = GetParam();
    const auto balayage = Demande(c.demande());
    EXPECT_EQ(Ligne(c.commande.size()), c.commande);
    horloge->Advance(400);
    echanges->Abandonne(balayage);
    const auto scan = Demande(DemandeBloc());
    horloge->Advance(TEchangeur::SilenceDrainMs);
    EXPECT_EQ(Ligne(2), Balayage);
    for (const QByteArray& morceau : c.octets) {
        if (c.octetParOctet)
            EnvoieOctetParOctet(morceau);
        else
            Envoie(morceau);
    }
    EXPECT_EQ(Issue(scan).octets, Bloc(3, 0x33));
    EXPECT_TRUE(fins[balayage].isEmpty());
    EXPECT_TRUE(libres.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Moteur, Tardives,
    ::testing::Values(CasTardive{"escDuBlanc", DemandeBlanc, Blanc, Morceaux(Esc, Bloc(3, 0x33)),
                                 false},
                      CasTardive{"escDuBlancDansLeBloc", DemandeBlanc, Blanc,
                                 Morceaux(Esc + Bloc(3, 0x33)), false},
                      CasTardive{"escDuBlancOctetParOctet", DemandeBlanc, Blanc,
                                 Morceaux(Esc + Bloc(3, 0x33)), true},
                      CasTardive{"blocEntier", DemandeBloc, Balayage,
                                 Morceaux(Bloc(2, 0x22) + Bloc(3, 0x33)), false},
                      CasTardive{"blocEntierOctetParOctet", DemandeBloc, Balayage,
                                 Morceaux(Bloc(2, 0x22), Bloc(3, 0x33)), true}),
    [](const auto& info) { return std::string(info.param.nom); });

// A reply that began, then fell silent, is over: nothing of it is owed to the next request, nor is
// the reply of a sweep that failed on its own time limit.
TEST_F(Moteur, AReplyBegunThenSilentIsNotOwedAfterwards) {
    const struct {
        const char* nom;
        TDemande (*demande)();
        QByteArray debut; // of its reply
        QByteArray ligne; // what the instrument got for it
        bool parLimite;   // it fails on its limit instead of being given up
    } cas[] = {{"blocEntame", DemandeBloc, Bloc(3).left(4), Balayage, false},
               {"valeurEntamee", MesureTardive, "T", Mesure + Lecture, false},
               {"blocMuetEchu", DemandeBloc, QByteArray(), Balayage, true}};
    for (const auto& c : cas) {
        const auto premiere = Demande(c.demande());
        if (!c.debut.isEmpty())
            Envoie(c.debut);
        EXPECT_EQ(Ligne(c.ligne.size()), c.ligne) << c.nom;
        if (c.parLimite) {
            horloge->Advance(LimiteBloc);
            EXPECT_EQ(Issue(premiere).echec, TEchecCommande::SansFin) << c.nom;
        } else {
            echanges->Abandonne(premiere);
        }
        const auto scan = Demande(DemandeBloc());
        horloge->Advance(TEchangeur::SilenceDrainMs);
        EXPECT_EQ(Ligne(2), Balayage) << c.nom;
        Envoie(Bloc(2, 0x22));
        EXPECT_EQ(Issue(scan).octets, Bloc(2, 0x22)) << c.nom;
    }
    EXPECT_TRUE(libres.isEmpty());
}

// A value too long has no known end: the next command waits for the line to be quiet.
TEST_F(Moteur, AfterAValueTooLongTheNextCommandWaitsForAQuietLine) {
    const auto lecture = Demande(DemandeMesure());
    Envoie("T");
    Envoie(Valeur08 + Valeur08);
    EXPECT_EQ(Issue(lecture).echec, TEchecCommande::ReponseFausse);
    Demande(Deplacement(500));
    EXPECT_EQ(Ligne(3), Mesure + Lecture);
    horloge->Advance(TEchangeur::CalmeMs - 1);
    Envoie("zz");
    horloge->Advance(TEchangeur::CalmeMs - 1);
    EXPECT_TRUE(Ligne().isEmpty());
    horloge->Advance(1);
    EXPECT_EQ(Ligne(7), VersA500);
}

// A closed port fails the request on the line and every queued one; one asked afterwards fails
// from the event loop, never inside the asking call, unless it is given up first.
TEST_F(Moteur, AClosedPortFailsEveryRequestAsACutLink) {
    const auto enLigne = Demande(DemandeMesure());
    const auto enFile = Demande(Deplacement(500));
    Ligne(2);
    instrument.raccroche();
    ASSERT_TRUE(WaitFor([&] { return !fins[enFile].isEmpty(); }));
    for (const auto ticket : {enLigne, enFile}) {
        const TResultat r = Issue(ticket);
        EXPECT_EQ(r.echec, TEchecCommande::LiaisonCoupee);
        EXPECT_EQ(r.raison, "la liaison série est coupée");
    }
    EXPECT_FALSE(echanges->Occupe());
    EXPECT_EQ(etats, QList<bool>({true, false}));
    EXPECT_EQ(termines, 2);
    const auto apres = Demande(DemandeMesure());
    const auto oubliee = Demande(DemandeMesure());
    EXPECT_TRUE(fins[apres].isEmpty());
    EXPECT_TRUE(echanges->EnCours(oubliee));
    echanges->Abandonne(oubliee);
    EXPECT_EQ(Issue(apres).echec, TEchecCommande::LiaisonCoupee);
    RunEventsFor(20);
    EXPECT_TRUE(fins[oubliee].isEmpty());
    EXPECT_FALSE(echanges->Occupe());
}

// A request whose asker has gone counts as given up: drained, never told; queued, never sent.
TEST_F(Moteur, ARequestWhoseAskerIsGoneCountsAsGivenUp) {
    auto fenetre = std::make_unique<QObject>();
    TDemande lecture = DemandeMesure();
    lecture.contexte = fenetre.get();
    const auto enLigne = Demande(std::move(lecture));
    TDemande deplacement = Deplacement(340);
    deplacement.contexte = fenetre.get();
    const auto enFile = Demande(std::move(deplacement));
    EXPECT_EQ(Ligne(2), Mesure);
    fenetre.reset();
    const auto suivante = Demande(Deplacement(500));
    Envoie("T");
    EXPECT_EQ(Ligne(7), VersA500);
    Envoie(Esc);
    EXPECT_TRUE(Issue(suivante).Reussi());
    EXPECT_TRUE(fins[enLigne].isEmpty());
    EXPECT_TRUE(fins[enFile].isEmpty());
    EXPECT_FALSE(echanges->Occupe());
}

// A block given up by its own reader, from inside the bytes it reads, lets the next request go
// once the block is whole.
TEST_F(Moteur, AScanGivenUpWhileItsBytesAreReadEndsWithTheBlock) {
    TDemande scan = DemandeBloc();
    TEchangeur::TTicket ticket = 0;
    QByteArray lus;
    scan.progres = [&](const QByteArray& octets) {
        lus += octets;
        if (lus.size() >= 9)
            echanges->Abandonne(ticket);
    };
    ticket = Demande(std::move(scan));
    Demande(Deplacement(500));
    Ligne(2);
    Envoie(Bloc(1));
    EXPECT_EQ(Ligne(7), VersA500);
    EXPECT_EQ(lus, Bloc(1));
    EXPECT_TRUE(fins[ticket].isEmpty());
}

// Another clock given while a request is on the line: its time limit runs on the new one, and the
// times kept (the last byte) are as long ago on it as they were.
TEST_F(Moteur, AnotherClockTakesOverTheTimeLimitsAndTheTimesKept) {
    horloge->Advance(50000);
    const auto lecture = Demande(DemandeMesure());
    Ligne(2);
    horloge->Advance(300);
    Envoie("x");
    // The engine holds the last reference to the clock it gives up.
    horloge.reset();
    auto autre = std::make_shared<ManualClock>();
    echanges->DonneHorloge(autre);
    autre->Advance(LimiteT - 1);
    EXPECT_TRUE(fins[lecture].isEmpty());
    autre->Advance(1);
    EXPECT_EQ(Issue(lecture).echec, TEchecCommande::SansFin);
    const auto suivante = Demande(DemandeMesure());
    EXPECT_EQ(Ligne(2), Mesure);
    echanges->Abandonne(suivante);
    Demande(Deplacement500());
    autre->Advance(TEchangeur::SilenceDrainMs - 1);
    EXPECT_TRUE(Ligne().isEmpty());
    autre->Advance(1);
    EXPECT_EQ(Ligne(7), VersA500);
    echanges->DonneHorloge(SteadyClock());
}
