/*
 * Estimates the wait for a first byte as sweep time plus block time, widened by a proportional and
 * a fixed margin.
 */
#include "modes/auto/VexoautoLimite.h"

#include <algorithm>

namespace {

constexpr double MsParNmVitesse1 = 2400; // the sweep's ms per nm at speed code 1
constexpr double BitsParOctet = 10;
constexpr double Marge = 1.25;
constexpr double EnPlus = 5; // s

} // namespace

double SecondesSansReponse(qint32 nm, quint16 vitesse, qint32 octets, qint32 baud) {
    // 280 nm at code 5 give 280 * 2400 / 5 / 1000 = 134.4 s, so 173 s with the margins at baud 0.
    const double balayage =
        std::max(nm, 0) * MsParNmVitesse1 / std::max<quint16>(vitesse, 1) / 1000;
    const double bloc = baud > 0 ? std::max(octets, 0) * BitsParOctet / baud : 0;
    return (balayage + bloc) * Marge + EnPlus;
}
