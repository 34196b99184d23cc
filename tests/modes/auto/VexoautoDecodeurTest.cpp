// The scan reply decoded byte by byte: the same spectrum however the bytes were delivered, the
// slots written and those never written, and the end of the scan.
#include "modes/auto/VexoautoDecodeur.h"

#include "config/Vexocfg.h"

#include <QByteArray>
#include <QList>
#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr double Intact = -42; // what the vectors hold where nothing may be written

QByteArray Bloc(quint16 lambda0, quint16 annonces, const QList<quint16>& mots) {
    QByteArray octets("\x02\x00", 2);
    for (const quint16 m : {lambda0, annonces})
        octets.append(char(m >> 8)).append(char(m & 0xFF));
    octets.append(char(1));
    for (const quint16 m : mots)
        octets.append(char(m >> 8)).append(char(m & 0xFF));
    return octets;
}

QList<quint16> Mots(int n) {
    QList<quint16> mots;
    for (int i = 0; i < n; ++i)
        mots << quint16(100 * i); // point i reads 0.01 * i
    return mots;
}

struct Resultat {
    Vecteur x;
    Vecteur y;
    qint32 finA = -1;    // the byte count at which the scan ended, -1 when it did not
    qint32 enTeteA = -1; // the byte count at which the header was complete
    QList<TDecodeurSpectre::TEvenement> evenements;
    qint32 ranges = 0;
};

// Feeds `octets` in deliveries of the given sizes (the last size repeats).
Resultat Decode(const QByteArray& octets, const QList<int>& livraisons) {
    const TSpectro spectro;
    TDecodeurSpectre decodeur(
        [&spectro](quint16 v1, quint16 v2) { return spectro.WordToAbs(v1, v2); });
    Resultat r;
    r.x.fill(Intact);
    r.y.fill(Intact);
    decodeur.Commence(r.x, r.y);
    qsizetype lu = 0;
    for (int k = 0; lu < octets.size(); ++k) {
        const QByteArray livraison =
            octets.mid(lu, livraisons[std::min<qsizetype>(k, livraisons.size() - 1)]);
        for (const char c : livraison) {
            const auto e = decodeur.Octet(quint8(c));
            r.evenements << e;
            if (e == TDecodeurSpectre::deFin)
                r.finA = decodeur.compteur;
            if (e == TDecodeurSpectre::deEnTete)
                r.enTeteA = decodeur.compteur;
        }
        lu += livraison.size();
    }
    r.ranges = decodeur.PointsRanges();
    return r;
}

TEST(DecodeurSpectre, A281PointReplyFrom380EndsAfter569BytesHoweverItIsDelivered) {
    const QByteArray bloc = Bloc(380, 281, Mots(281));
    ASSERT_EQ(bloc.size(), 569);
    const Resultat une = Decode(bloc, {569});
    EXPECT_EQ(une.finA, 569);
    EXPECT_EQ(une.enTeteA, 7);
    EXPECT_EQ(une.ranges, 281);
    for (int s = 0; s < TailleVecteur; ++s) {
        const bool dedans = s >= 380 && s <= 660;
        EXPECT_EQ(une.x[s], dedans ? s : Intact) << s;
        if (dedans)
            EXPECT_NEAR(une.y[s], 0.01 * (s - 380), 1e-12) << s;
        else
            EXPECT_EQ(une.y[s], Intact) << s;
    }
    for (const QList<int>& livraisons : {QList<int>{1}, QList<int>{2}, QList<int>{7, 1, 560, 1},
                                         QList<int>{6, 3}, QList<int>{568, 1}}) {
        const Resultat r = Decode(bloc, livraisons);
        EXPECT_EQ(r.finA, 569) << livraisons.first();
        EXPECT_EQ(r.x, une.x);
        EXPECT_EQ(r.y, une.y);
        EXPECT_EQ(r.evenements, une.evenements);
    }
}

TEST(DecodeurSpectre, PointsGoToLambda0PlusNAndNeverOutsideTheVector) {
    const struct {
        quint16 lambda0;
        quint16 points;
        int premier, dernier; // slots written
    } cas[] = {{400, 3, 400, 402}, {1000, 50, 1000, 1024}, {65530, 10, 0, 3},
               {1025, 20, -1, -1}, {0, 2, 0, 1},           {1024, 1, 1024, 1024}};
    for (const auto& c : cas) {
        const Resultat r = Decode(Bloc(c.lambda0, c.points, Mots(c.points)), {1});
        EXPECT_EQ(r.finA, 7 + 2 * c.points) << c.lambda0; // still ends after the points announced
        int ecrits = 0;
        for (int s = 0; s < TailleVecteur; ++s) {
            const bool attendu = c.premier >= 0 && s >= c.premier && s <= c.dernier;
            EXPECT_EQ(r.x[s] != Intact, attendu) << c.lambda0 << " slot " << s;
            ecrits += attendu;
        }
        EXPECT_EQ(r.ranges, ecrits) << c.lambda0;
    }
    // The point that wraps to slot 0 is point 6 of the block from 65530.
    EXPECT_NEAR(Decode(Bloc(65530, 10, Mots(10)), {569}).y[0], 0.06, 1e-12);
}

TEST(DecodeurSpectre, AHeaderAnnouncingNoPointEndsTheScanAtOnce) {
    const Resultat r = Decode(Bloc(380, 0, Mots(3)), {569});
    EXPECT_EQ(r.finA, 7);
    EXPECT_EQ(r.enTeteA, -1);
    EXPECT_EQ(r.ranges, 0);
    EXPECT_EQ(r.x[380], Intact);
    EXPECT_EQ(r.evenements.count(TDecodeurSpectre::deIgnore), 6);
}

TEST(DecodeurSpectre, BytesAfterTheLastPointAreDropped) {
    const Resultat r = Decode(Bloc(500, 3, Mots(8)), {10, 50});
    EXPECT_EQ(r.finA, 13);
    EXPECT_EQ(r.ranges, 3);
    EXPECT_EQ(r.x[502], 502);
    EXPECT_EQ(r.x[503], Intact);
    EXPECT_EQ(r.y[503], Intact);
    EXPECT_EQ(r.evenements.count(TDecodeurSpectre::deIgnore), 10);
}

TEST(DecodeurSpectre, ValuesGoThroughTheInstrumentConversionAndABlockCutShortNeverEnds) {
    const Resultat r = Decode(Bloc(380, 3, {0x1F40, 0xFFFF, 0x8000}).left(12), {1});
    EXPECT_EQ(r.finA, -1);
    EXPECT_NEAR(r.y[380], 0.8, 1e-12);
    EXPECT_EQ(r.y[381], TSpectro().WordToAbs(0xFF, 0xFF));
    EXPECT_EQ(r.x[382], Intact); // its second byte never came
}

} // namespace
