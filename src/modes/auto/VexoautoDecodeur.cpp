#include "modes/auto/VexoautoDecodeur.h"

#include <algorithm>

namespace {

// Byte positions of the header, counted from 1.
constexpr qint32 OctetLambdaHaut = 3;
constexpr qint32 OctetLambdaBas = 4;
constexpr qint32 OctetNbreHaut = 5;
constexpr qint32 OctetNbreBas = 6;
constexpr qint32 OctetPas = 7;
constexpr qint32 Emplacements = 65536; // slots are the low 16 bits of Lambda0 + n

} // namespace

TDecodeurSpectre::TDecodeurSpectre(TConversion conversion) : conversion_(std::move(conversion)) {}

void TDecodeurSpectre::Commence(Vecteur& x, Vecteur& y) {
    x_ = &x;
    y_ = &y;
    compteur = pasVexo = Lambda0 = NbreCourant = NbreTotal = 0;
    oldValeur = 0;
    ranges_ = 0;
    termine_ = false;
}

qint32 TDecodeurSpectre::OctetsRestants(qint32 pointsAttendus) const {
    if (termine_)
        return 0;
    const qint32 points = compteur >= OctetNbreBas ? NbreTotal : pointsAttendus;
    return std::max(OctetPas + 2 * points - compteur, 0);
}

TDecodeurSpectre::TEvenement TDecodeurSpectre::Octet(quint8 b) {
    // Whatever follows the last point would otherwise go on filling slots past the spectrum.
    if (termine_)
        return deIgnore;
    const qint32 k = ++compteur;
    switch (k) {
    case OctetLambdaHaut:
        Lambda0 = b * 256;
        return deOctet;
    case OctetLambdaBas:
        Lambda0 += b;
        return deOctet;
    case OctetNbreHaut:
        NbreTotal = b * 256;
        return deOctet;
    case OctetNbreBas:
        NbreTotal += b;
        return deOctet;
    case OctetPas:
        pasVexo = b;
        // A header announcing no point would leave the scan waiting for ever.
        termine_ = NbreTotal == 0;
        return termine_ ? deFin : deEnTete;
    default:
        break;
    }
    if (k < OctetPas)
        return deOctet;
    if (k % 2 == 0) {
        oldValeur = b;
        return deOctet;
    }
    return Point(b);
}

TDecodeurSpectre::TEvenement TDecodeurSpectre::Point(quint8 b) {
    const qint32 s = (Lambda0 + NbreCourant) % Emplacements;
    if (s <= IndiceMaxi) {
        (*y_)[s] = conversion_(oldValeur, b);
        (*x_)[s] = s;
        ++ranges_;
    }
    ++NbreCourant;
    termine_ = NbreCourant >= NbreTotal;
    return termine_ ? deFin : deOctet;
}
