/*
 * Works out the range limits, measuring points, durations and keep-or-drop decisions of a scan
 * purely from its arguments, with no stored state. PointsDuBalayage repeats PointSuivant, which
 * applies the end of the range to the grid step given by LambdaApres.
 */
#include "modes/manuel/VexomanuPlan.h"

#include "config/Vexocfg.h"
#include "util/Talutil.h"

#include <algorithm>

// With fin 800 and miniLambda 320 the result is 320..750. With fin 340 the upper bound would be
// 290, so it is raised to 320 and the box has a single value.
TBornes BornesDebut(qint32 fin, qint32 miniLambda) {
    const qint32 mini = std::clamp(miniLambda, LambdaPlusPetite, LambdaPlusGrande);
    return {mini, std::max(mini, std::min(fin - EcartMini, LambdaPlusGrande))};
}

TBornes BornesFin(qint32 debut, qint32 maxiLambda) {
    const qint32 maxi = std::clamp(maxiLambda, LambdaPlusPetite, LambdaPlusGrande);
    return {std::min(maxi, std::max(debut + EcartMini, LambdaPlusPetite)), maxi};
}

qint32 LambdaApres(qint32 lambda, qint32 pas, qint32 filtreIR, qint32 filtreUV) {
    qint32 suivante = lambda + pas;
    if (suivante == filtreIR)
        suivante = filtreIR + 1;
    if (suivante == filtreUV)
        suivante = filtreUV + 1;
    return suivante;
}

std::optional<qint32> PointSuivant(qint32 lambda, qint32 pas, qint32 fin, bool finMesuree,
                                   qint32 filtreIR, qint32 filtreUV) {
    qint32 suivante = LambdaApres(lambda, pas, filtreIR, filtreUV);
    // From 795 with a step of 10 and an end of 800, the grid gives 805, so 800 is measured
    // instead. Called again with finMesuree true, 810 stays past the end and the scan is over.
    if (suivante > fin && !finMesuree)
        suivante = fin;
    // A range end moved below the point just measured leaves nothing more to measure.
    if (suivante > fin || suivante <= lambda)
        return std::nullopt;
    return suivante;
}

QList<qint32> PointsDuBalayage(qint32 debut, qint32 fin, qint32 pas, qint32 filtreIR,
                               qint32 filtreUV) {
    QList<qint32> points;
    std::optional<qint32> lambda = debut;
    while (lambda) {
        points << *lambda;
        lambda = PointSuivant(*lambda, pas, fin, *lambda == fin, filtreIR, filtreUV);
    }
    return points;
}

qint64 DureeBalayage(qint32 ecart, qint32 intervalle, qint32 pas) {
    // Widening before the product keeps it from overflowing 32 bits; 300 nm at 2 s per point and a
    // step of 10 gives 60 s.
    return qint64(ecart) * intervalle / std::max(pas, PasMini);
}

QString TexteEstimation(qint64 secondes) {
    constexpr qint64 SecondesMaxi = std::numeric_limits<qint32>::max();
    if (secondes < 0 || secondes > SecondesMaxi)
        return QString();
    return TexteDuree(qint32(secondes));
}

qint32 IntervalleAppris(qint64 secondes, qint32 pas, qint32 ecart) {
    // A blank of 60 s over 300 nm at a step of 10 gives 60 x 10 / 300 + 1 = 3 s per point.
    const qint64 parNm = std::max<qint64>(secondes, 0) * pas / std::max(ecart, 1) + 1;
    return qint32(std::min<qint64>(parNm, std::numeric_limits<qint32>::max()));
}

bool BlancRetenu(qint32 lambda, qint32 debut, qint32 pas) {
    // The division drops the remainder: from 500 at a step of 10, 709 counts as 20 steps and is
    // dropped, 710 as 21 and is kept.
    return (lambda - debut) / std::max(pas, PasMini) > PasRetenusBlanc;
}

bool CourbeRetenue(qint32 mesurees) {
    return mesurees >= LongueursRetenues;
}

std::optional<double> AbsorbanceReponse(const QByteArray& reponse, const TSpectro& spectro) {
    if (reponse.size() != LongueurReponse)
        return std::nullopt;
    // The casts keep bytes of 128 and above from becoming negative where char is signed.
    return spectro.WordToAbs(quint8(reponse[2]), quint8(reponse[3]));
}
