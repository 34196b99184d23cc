/*
 * Turns text lines into the bytes of a data file and tells a KW3 name from any other.
 */
#include "export/Fichiers.h"

#include <QFileInfo>
#include <QStringEncoder>

namespace {

constexpr char16_t PremierHorsOctet = 0x100;
constexpr char Remplacement = '?';
constexpr char SubstitutionIcu = '\x1a'; // what the converter gives for a missing character
const QByteArray FinDeLigne = QByteArrayLiteral("\r\n");

void AjouteCaractere(QByteArray& octets, QChar c, QStringEncoder& cp1252) {
    if (c.unicode() < PremierHorsOctet) {
        octets += char(c.unicode());
        return;
    }
    // Only characters from U+0100 up get here: œ (U+0153) becomes 0x9C, while an empty or longer
    // answer counts as missing.
    const QByteArray code = cp1252.encode(QStringView(&c, 1));
    const bool manque = code.size() != 1 || code.at(0) == SubstitutionIcu;
    octets += manque ? Remplacement : code.at(0);
}

} // namespace

QByteArray OctetsFichier(const QStringList& lignes) {
    QStringEncoder cp1252("windows-1252", QStringConverter::Flag::Stateless);
    QByteArray octets;
    for (const QString& ligne : lignes) {
        for (QChar c : ligne)
            AjouteCaractere(octets, c, cp1252);
        octets += FinDeLigne;
    }
    return octets;
}

bool EstNomKW3(const QString& nom) {
    // suffix() is what follows the last dot, so "a.KW3" matches and "a.kw3.txt" does not.
    return QFileInfo(nom).suffix().compare(QLatin1String("kw3"), Qt::CaseInsensitive) == 0;
}
