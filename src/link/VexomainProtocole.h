#pragma once

#include <QByteArray>

// The bytes of the instrument's commands. Every command but the read request starts with ESC and
// one letter naming it.
namespace Protocole {

constexpr char Esc = 0x1B;
inline const QByteArray Sondage("\x1b"
                                "Z",
                                2); // poll: "O" ready, "N" not initialised
inline const QByteArray Mesure("\x1b"
                               "2",
                               2); // measure: "T" when done
inline const QByteArray Zero("\x1b"
                             "0",
                             2);         // blank: "T" when done
inline const QByteArray Lecture("E", 1); // read: 3 bytes, the value in the last two
inline const QByteArray Termine("T", 1);
inline const QByteArray Oui("O", 1);
inline const QByteArray Non("N", 1);
constexpr char DeplacementLettre = '1'; // move: ESC "1" lambda trailer FF
constexpr char FinDeplacement = char(0xFF);

constexpr int LongueurValeur = 3;  // bytes of a value reply
constexpr double AbsHorsGamme = 6; // above: over range

} // namespace Protocole
