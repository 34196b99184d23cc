#pragma once

#include <QtGlobal>

// The time limits of the automatic spectrum's blank and scan. The instrument stays silent while
// it sweeps: its blank answers once the sweep is over, its scan sends the block after it. So the
// first byte may take as long as the sweep over the range at the speed code sent with the blank
// (2400 ÷ code ms per nm; 672 s over 380..660 nm at the slowest code, 1), then the block at the
// line's speed (10 bits a byte); a quarter more and 5 s are given on top. Once the block has
// begun, its bytes follow each other at the line's pace: a silence of SilenceDansLeBloc ends it.
constexpr double SilenceDansLeBloc = 5; // s

// Seconds the blank or the scan over `nm` nanometres may wait for its first byte, at speed code
// `vitesse` (0 counts as 1), for a reply of `octets` bytes at `baud` (0: not paced).
double SecondesSansReponse(qint32 nm, quint16 vitesse, qint32 octets, qint32 baud);
