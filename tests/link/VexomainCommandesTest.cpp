// The instrument commands over a pseudo-terminal: the bytes sent, the readings given back.
#include "FenetrePrincipale.h"
#include "config/Vexocfg.h"
#include "link/Vexomain.h"
#include "platform/ComPort.h"

#include <QStackedWidget>
#include <QTimer>
#include <chrono>
#include <cmath>

using namespace std::chrono_literals;

namespace {

// The literal is in two pieces because a hex escape takes every hex digit that follows: "\x1b2"
// would be one escape, not ESC then '2'.
const QByteArray Mesure("\x1b"
                        "2");
const QByteArray Zero("\x1b"
                      "0");
const QByteArray Lecture("E");

// Builds binary data from numbers, since a C string would end at the first 0x00.
QByteArray Octets(std::initializer_list<int> valeurs) {
    QByteArray b;
    for (int v : valeurs)
        b.append(char(v));
    return b;
}

} // namespace

// Starts with the port open and the instrument silent: no answers are set when DirectBtnClick
// runs, so a test fills in the table it needs before it asks for a reading.
class Commandes : public FenetrePrincipale {
protected:
    void SetUp() override {
        FenetrePrincipale::SetUp();
        CreeAvecInstrument();
        FormMain->DirectBtnClick();
        ASSERT_TRUE(FormMain->VoieSerie->IsOpen());
    }
};

TEST_F(Commandes, SetLambdaSendsTheMoveCommandAtOnce) {
    struct Cas {
        quint16 lambda;
        QByteArray octets;
    };
    // The wavelength travels high byte first after 1B 31: 500 is 0x01F4, hence 01 F4, and 900 is
    // 0x0384, hence 03 84. The last three bytes are the same for the three wavelengths.
    const Cas cas[] = {{500, Octets({0x1B, 0x31, 0x01, 0xF4, 0x01, 0x4A, 0xFF})},
                       {340, Octets({0x1B, 0x31, 0x01, 0x54, 0x01, 0x4A, 0xFF})},
                       {900, Octets({0x1B, 0x31, 0x03, 0x84, 0x01, 0x4A, 0xFF})}};
    qsizetype total = 0;
    for (const Cas& c : cas) {
        FormMain->ChaineLue = "reste";
        FormMain->SetLambda(c.lambda);
        EXPECT_TRUE(FormMain->ChaineLue.isEmpty());
        // attendRecu() counts from the creation of the peer and recu() does not reset that count,
        // so the target grows by 7 for each command: 7, 14, 21.
        total += c.octets.size();
        ASSERT_TRUE(instrument->attendRecu(total));
        EXPECT_EQ(instrument->recu().toHex(' '), c.octets.toHex(' ')) << c.lambda;
    }
}

struct CasLecture {
    const char* nom;
    QByteArray valeur; // what the instrument sends after "E"
    bool retirerZero;
    double zeroAbs;
    double attendu; // NAN: no reading
};

class Lectures : public Commandes, public ::testing::WithParamInterface<CasLecture> {};

// The last two of exactly three bytes are a big-endian count of ten-thousandths: 0x1F40 is 8000,
// so 0.8, or 0.75 once a zero of 0.05 is removed. 0xEA60 is 60000 and still gives 6; 0xEA61 is
// over range and gives 0, from which the zero is not subtracted.
TEST_P(Lectures, GetAbsorbanceReadsTheValueAfterT) {
    const CasLecture& c = GetParam();
    instrument->setReponses({{Mesure, "T"}, {Lecture, c.valeur}});
    Spectro->RetirerZero = c.retirerZero;
    FormMain->zeroAbs = c.zeroAbs;
    const double a = FormMain->GetAbsorbance();
    // NAN differs from everything, itself included, so a missing reading needs its own check.
    if (std::isnan(c.attendu))
        EXPECT_TRUE(std::isnan(a)) << a;
    else
        EXPECT_NEAR(a, c.attendu, 1e-12);
    EXPECT_EQ(instrument->recu(), Mesure + Lecture);
    EXPECT_EQ(FormMain->zeroAbs, c.zeroAbs);
}

INSTANTIATE_TEST_SUITE_P(
    Commandes, Lectures,
    ::testing::Values(CasLecture{"brut", Octets({0x00, 0x1F, 0x40}), false, 0.05, 0.8},
                      CasLecture{"zeroRetire", Octets({0x00, 0x1F, 0x40}), true, 0.05, 0.75},
                      CasLecture{"premierOctetIgnore", Octets({0x7E, 0x1F, 0x40}), false, 0, 0.8},
                      CasLecture{"au-dela de 6", Octets({0x00, 0xEA, 0x61}), true, 0.05, 0},
                      CasLecture{"FFFF", Octets({0x00, 0xFF, 0xFF}), false, 0, 0},
                      CasLecture{"six", Octets({0x00, 0xEA, 0x60}), false, 0, 6},
                      CasLecture{"quatreOctets", Octets({0x00, 0x1F, 0x40, 0x00}), false, 0, NAN},
                      CasLecture{"deuxOctets", Octets({0x1F, 0x40}), false, 0, NAN},
                      CasLecture{"rien", QByteArray(), false, 0, NAN}),
    [](const auto& info) {
        // A test name may not hold spaces or hyphens, so "au-dela de 6" becomes "audelade6".
        std::string nom;
        for (char ch : std::string(info.param.nom))
            if (std::isalnum(static_cast<unsigned char>(ch)))
                nom += ch;
        return nom;
    });

TEST_F(Commandes, WithoutAnUpperCaseTThereIsNoReadingAndNoReadRequest) {
    instrument->setReponses({{Mesure, "t"}, {Lecture, Octets({0, 0x1F, 0x40})}});
    EXPECT_TRUE(std::isnan(FormMain->GetAbsorbance()));
    // Without the "T" the wait for it ends and "E" is never sent, although the table has an answer
    // for it.
    EXPECT_EQ(instrument->recu(), Mesure);
}

TEST_F(Commandes, BytesBeforeTAreDroppedAndALateReplyIsFlushed) {
    instrument->setReponses({{Mesure, "xyT"}, {Lecture, Octets({0, 0x1F, 0x40})}});
    // A late reply delivered to the window, then one still on the line.
    instrument->envoie(Octets({0x00, 0x11, 0x22}));
    ASSERT_TRUE(Attend([] { return FormMain->ChaineLue.size() == 3; }));
    instrument->envoie(Octets({0x00, 0x33, 0x44}));
    // Sleeping runs no window events, so the second reply is not delivered to ChaineLue before the
    // reading starts. The reading must discard both the buffer and what waits on the line.
    std::this_thread::sleep_for(50ms);
    EXPECT_NEAR(FormMain->GetAbsorbance(), 0.8, 1e-12);
}

TEST_F(Commandes, SetZeroKeepsTheBlankAndReadingsRemoveIt) {
    struct Cas {
        QByteArray valeur;
        double zero;
        double lecture; // 0.8 read afterwards, zero removed
    };
    // Over range gives a zero of 0; a broken reply keeps the previous zero (1 here).
    const Cas cas[] = {{Octets({0, 0x01, 0xF4}), 0.05, 0.75},
                       {Octets({0, 0xFF, 0xFF}), 0, 0.8},
                       {Octets({0, 0x01}), 1, -0.2}};
    for (const Cas& c : cas) {
        instrument->setReponses({{Zero, "T"}, {Mesure, "T"}, {Lecture, c.valeur}});
        Spectro->RetirerZero = true;
        FormMain->zeroAbs = 1;
        FormMain->setZero();
        EXPECT_NEAR(FormMain->zeroAbs, c.zero, 1e-12);
        EXPECT_EQ(instrument->recu(), Zero + Lecture);
        instrument->setReponses({{Mesure, "T"}, {Lecture, Octets({0, 0x1F, 0x40})}});
        EXPECT_NEAR(FormMain->GetAbsorbance(), c.lecture, 1e-12);
        // Empties the record of this reading's bytes, or the next round would find them in front
        // of Zero + Lecture.
        instrument->recu();
    }
}

TEST_F(Commandes, WindowMessagesRunWhileTheValueComes) {
    instrument->setReponses({{Mesure, "T"}, {Lecture, Octets({0, 0x1F, 0x40}), 200ms}});
    bool tic = false;
    qsizetype pendantLeTic = -1;
    // The timer falls within the 200 ms the value takes, so it can run only if GetAbsorbance()
    // processes events while it waits. The buffer is empty at that moment, and -1 would mean that
    // the timer never ran.
    QTimer::singleShot(60, [&] {
        tic = true;
        pendantLeTic = FormMain->ChaineLue.size();
    });
    const double a = FormMain->GetAbsorbance();
    EXPECT_TRUE(tic);
    EXPECT_EQ(pendantLeTic, 0);
    EXPECT_NEAR(a, 0.8, 1e-12);
}

TEST_F(Commandes, AHangUpDuringAReadingGivesNoReadingAndTheStartPage) {
    // The peer closes its end as soon as it has read "E", so the line drops after the "T" was
    // accepted and before any byte of the value.
    PtyPeer::Reponse raccroche{Lecture, {}, 0ms, true};
    instrument->setReponses({{Mesure, "T"}, raccroche});
    EXPECT_TRUE(std::isnan(FormMain->GetAbsorbance()));
    EXPECT_FALSE(FormMain->VoieSerie->IsOpen());
    EXPECT_FALSE(FormMain->SpectroPret);
    EXPECT_EQ(FormMain->Notebook->currentWidget(), FormMain->AttenteTS);
    // Later readings fail at once on the closed port.
    EXPECT_TRUE(std::isnan(FormMain->GetAbsorbance()));
}
