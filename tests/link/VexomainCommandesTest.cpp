// The instrument commands over a pseudo-terminal: the bytes sent, the readings given back. The
// exchanges run on a manual clock: a time limit passes when the test moves it on.
#include "FenetrePrincipale.h"
#include "OctetsLivres.h"
#include "config/Vexocfg.h"
#include "link/Vexomain.h"
#include "platform/ComPort.h"
#include "support/Lectures.h"
#include "util/Clock.h"

#include <QApplication>
#include <QStackedWidget>
#include <chrono>
#include <cmath>
#include <optional>

using namespace std::chrono_literals;

namespace {

const QByteArray Mesure("\x1b"
                        "2");
const QByteArray Zero("\x1b"
                      "0");
const QByteArray Lecture("E");
const QByteArray Esc("\x1b");
constexpr qint64 AuDelaDesLimites = 6000; // ms: past every time limit of a zero or a reading

// Builds binary data from numbers, since a C string would end at the first 0x00.
QByteArray Octets(std::initializer_list<int> valeurs) {
    QByteArray b;
    for (int v : valeurs)
        b.append(char(v));
    return b;
}

} // namespace

class Commandes : public FenetrePrincipale {
protected:
    void SetUp() override {
        FenetrePrincipale::SetUp();
        CreeAvecInstrument();
        FormMain->DirectBtnClick();
        ASSERT_TRUE(FormMain->VoieSerie->IsOpen());
        FormMain->Echanges->DonneHorloge(horloge);
        livres.Branche(*FormMain->VoieSerie);
    }
    void TearDown() override {
        FormMain->Echanges->DonneHorloge(SteadyClock());
        FenetrePrincipale::TearDown();
    }

    // The outcome of a request once the instrument has sent `octets` bytes: if it has not come
    // with them, the clock moves on past every time limit.
    TResultat Issue(const std::function<TEchangeur::TTicket(TFormMain::TSuite)>& demande,
                    qsizetype octets) {
        std::optional<TResultat> issue;
        const qsizetype avant = livres.total;
        demande([&](const TResultat& r) { issue = r; });
        EXPECT_TRUE(Attend([&] { return issue || livres.total >= avant + octets; }));
        if (!issue)
            horloge->Advance(AuDelaDesLimites);
        EXPECT_TRUE(Attend([&] { return issue.has_value(); }));
        return issue.value_or(TResultat{});
    }
    TResultat Lit(qsizetype octets) {
        return Issue([](TFormMain::TSuite fin) { return FormMain->GetAbsorbance(fin); }, octets);
    }

    std::shared_ptr<ManualClock> horloge = std::make_shared<ManualClock>();
    OctetsLivres livres;
};

TEST_F(Commandes, SetLambdaSendsTheMoveCommandAtOnceAndEndsOnEsc) {
    struct Cas {
        quint16 lambda;
        QByteArray octets;
    };
    const Cas cas[] = {{500, Octets({0x1B, 0x31, 0x01, 0xF4, 0x01, 0x4A, 0xFF})},
                       {340, Octets({0x1B, 0x31, 0x01, 0x54, 0x01, 0x4A, 0xFF})},
                       {900, Octets({0x1B, 0x31, 0x03, 0x84, 0x01, 0x4A, 0xFF})}};
    qsizetype total = 0;
    for (const Cas& c : cas) {
        std::optional<TResultat> arrivee;
        FormMain->SetLambda(c.lambda, [&](const TResultat& r) { arrivee = r; });
        EXPECT_EQ(FormMain->LambdaInstrument, c.lambda);
        total += c.octets.size();
        ASSERT_TRUE(instrument->attendRecu(total));
        EXPECT_EQ(instrument->recu().toHex(' '), c.octets.toHex(' ')) << c.lambda;
        EXPECT_FALSE(arrivee);
        instrument->envoie(Esc);
        ASSERT_TRUE(Attend([&] { return arrivee.has_value(); })) << c.lambda;
        EXPECT_TRUE(arrivee->Reussi());
    }
}

// The instrument takes one command at a time: a move asked for while another is on its way
// leaves once the first has arrived.
TEST_F(Commandes, AMoveAskedDuringAnotherLeavesOnItsEsc) {
    int arrivees = 0;
    FormMain->SetLambda(500, [&](const TResultat&) { ++arrivees; });
    FormMain->SetLambda(340, [&](const TResultat&) { ++arrivees; });
    ASSERT_TRUE(instrument->attendRecu(7));
    RunEventsFor(30);
    EXPECT_EQ(instrument->recu(), Octets({0x1B, 0x31, 0x01, 0xF4, 0x01, 0x4A, 0xFF}));
    instrument->envoie(Esc);
    ASSERT_TRUE(instrument->attendRecu(14));
    EXPECT_EQ(instrument->recu(), Octets({0x1B, 0x31, 0x01, 0x54, 0x01, 0x4A, 0xFF}));
    EXPECT_EQ(arrivees, 1);
    EXPECT_EQ(FormMain->LambdaInstrument, 340);
}

struct CasLecture {
    const char* nom;
    QByteArray valeur; // what the instrument sends after "E"
    bool retirerZero;
    double zeroAbs;
    double attendu; // NAN: no reading
};

class Lectures : public Commandes, public ::testing::WithParamInterface<CasLecture> {};

TEST_P(Lectures, GetAbsorbanceReadsTheValueAfterT) {
    const CasLecture& c = GetParam();
    instrument->setReponses({{Mesure, "T"}, {Lecture, c.valeur}});
    Spectro->RetirerZero = c.retirerZero;
    FormMain->zeroAbs = c.zeroAbs;
    const double a = Lit(1 + c.valeur.size()).valeur;
    // A reading is the instrument's four decimals, exactly: no trace of the binary subtraction.
    if (std::isnan(c.attendu))
        EXPECT_TRUE(std::isnan(a)) << a;
    else
        EXPECT_EQ(a, c.attendu);
    EXPECT_EQ(instrument->recu(), Mesure + Lecture);
    EXPECT_EQ(FormMain->zeroAbs, c.zeroAbs);
}

INSTANTIATE_TEST_SUITE_P(
    Commandes, Lectures,
    ::testing::Values(CasLecture{"brut", Octets({0x00, 0x1F, 0x40}), false, 0.05, 0.8},
                      CasLecture{"zeroRetire", Octets({0x00, 0x1F, 0x40}), true, 0.05, 0.75},
                      CasLecture{"zeroRetireSansBruit", Octets({0x00, 0x05, 0xDC}), true, 0.05,
                                 0.1},
                      CasLecture{"egaleAuZero", Octets({0x00, 0x01, 0xF4}), true, 0.05, 0},
                      CasLecture{"premierOctetIgnore", Octets({0x7E, 0x1F, 0x40}), false, 0, 0.8},
                      CasLecture{"au-dela de 6", Octets({0x00, 0xEA, 0x61}), true, 0.05, 0},
                      CasLecture{"FFFF", Octets({0x00, 0xFF, 0xFF}), false, 0, 0},
                      CasLecture{"six", Octets({0x00, 0xEA, 0x60}), false, 0, 6},
                      CasLecture{"quatreOctets", Octets({0x00, 0x1F, 0x40, 0x00}), false, 0, NAN},
                      CasLecture{"deuxOctets", Octets({0x1F, 0x40}), false, 0, NAN},
                      CasLecture{"rien", QByteArray(), false, 0, NAN}),
    [](const auto& info) {
        std::string nom;
        for (char ch : std::string(info.param.nom))
            if (std::isalnum(static_cast<unsigned char>(ch)))
                nom += ch;
        return nom;
    });

TEST_F(Commandes, WithoutAnUpperCaseTThereIsNoReadingAndNoReadRequest) {
    instrument->setReponses({{Mesure, "t"}, {Lecture, Octets({0, 0x1F, 0x40})}});
    const TResultat r = Lit(1);
    EXPECT_TRUE(std::isnan(r.valeur));
    EXPECT_EQ(r.raison, "pas de fin de mesure en 2 s");
    RunEventsFor(20);
    EXPECT_EQ(instrument->recu(), Mesure);
}

TEST_F(Commandes, BytesBeforeTAreDroppedAndALateReplyIsFlushed) {
    instrument->setReponses({{Mesure, "xyT"}, {Lecture, Octets({0, 0x1F, 0x40})}});
    // A late reply delivered to the window, then one still on the line.
    instrument->envoie(Octets({0x00, 0x11, 0x22}));
    ASSERT_TRUE(Attend([] { return FormMain->ChaineLue.size() == 3; }));
    instrument->envoie(Octets({0x00, 0x33, 0x44}));
    std::this_thread::sleep_for(50ms);
    EXPECT_NEAR(LitAbsorbance(), 0.8, 1e-12);
}

TEST_F(Commandes, SetZeroKeepsTheBlankAndReadingsRemoveIt) {
    struct Cas {
        QByteArray valeur;
        double zero;
        double lecture; // 0.8 read afterwards, zero removed
        const char* raison;
    };
    // Over range gives a zero of 0; a broken reply keeps the previous zero (1 here).
    const Cas cas[] = {{Octets({0, 0x01, 0xF4}), 0.05, 0.75, ""},
                       {Octets({0, 0xFF, 0xFF}), 0, 0.8, ""},
                       {Octets({0, 0x01}), 1, -0.2, "réponse incomplète ou trop longue"}};
    for (const Cas& c : cas) {
        instrument->setReponses({{Zero, "T"}, {Mesure, "T"}, {Lecture, c.valeur}});
        Spectro->RetirerZero = true;
        FormMain->zeroAbs = 1;
        const TResultat blanc = Issue([](TFormMain::TSuite fin) { return FormMain->setZero(fin); },
                                      1 + c.valeur.size());
        EXPECT_EQ(blanc.raison, c.raison);
        EXPECT_NEAR(FormMain->zeroAbs, c.zero, 1e-12);
        EXPECT_EQ(instrument->recu(), Zero + Lecture);
        instrument->setReponses({{Mesure, "T"}, {Lecture, Octets({0, 0x1F, 0x40})}});
        EXPECT_NEAR(Lit(4).valeur, c.lecture, 1e-12);
        instrument->recu();
    }
}

// The request is made at once and the value told when it comes; the busy cursor shows meanwhile.
TEST_F(Commandes, GetAbsorbanceReturnsAtOnceAndTellsTheValueWhenItComes) {
    instrument->setReponses({{Mesure, "T"}, {Lecture, Octets({0, 0x1F, 0x40}), 100ms}});
    QList<TResultat> lus;
    const TEchangeur::TTicket ticket =
        FormMain->GetAbsorbance([&](const TResultat& r) { lus << r; });
    EXPECT_TRUE(lus.isEmpty());
    EXPECT_TRUE(FormMain->Echanges->EnCours(ticket));
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    ASSERT_TRUE(Attend([&] { return !lus.isEmpty(); }));
    RunEventsFor(20);
    ASSERT_EQ(lus.size(), 1);
    EXPECT_NEAR(lus[0].valeur, 0.8, 1e-12);
    EXPECT_EQ(lus[0].octets, Octets({0, 0x1F, 0x40}));
    EXPECT_FALSE(FormMain->Echanges->EnCours(ticket));
    EXPECT_FALSE(FormMain->Echanges->Occupe());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Commandes, AHangUpDuringAReadingGivesNoReadingAndTheStartPage) {
    PtyPeer::Reponse raccroche{Lecture, {}, 0ms, true};
    instrument->setReponses({{Mesure, "T"}, raccroche});
    const TResultat r = AttendResultat(
        [](TFormMain::TSuite fin) { return FormMain->GetAbsorbance(std::move(fin)); });
    EXPECT_TRUE(std::isnan(r.valeur));
    EXPECT_EQ(r.raison, "la liaison série est coupée");
    EXPECT_FALSE(FormMain->VoieSerie->IsOpen());
    EXPECT_FALSE(FormMain->SpectroPret);
    EXPECT_EQ(FormMain->Notebook->currentWidget(), FormMain->AttenteTS);
    // Later readings fail at once on the closed port.
    EXPECT_TRUE(std::isnan(LitAbsorbance()));
}
