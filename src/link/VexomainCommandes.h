#pragma once

#include "link/Echangeur.h"

#include <QByteArray>

// The arithmetic of the instrument's replies and the requests of its commands, apart from the
// serial line.

// The absorbance of a value reply (an uninterpreted byte, then the raw value high byte first,
// divided by 10000); not-a-number unless the reply has exactly 3 bytes.
double ValeurReponse(const QByteArray& reponse);

// An absorbance at the instrument's resolution, 1/10000: the nearest double to its four decimals,
// so that a difference of two readings (0,15 - 0,05) is the reading it stands for (0,1), not a
// neighbour of it. Not-a-number and infinities stay as they are.
double ArrondiAbsorbance(double valeur);

// A reading as GetAbsorbance gives it: 0 above 6 (over range), less the zero when the instrument
// leaves its removal to the program, at the instrument's resolution. Not-a-number stays
// not-a-number.
double AbsorbanceLue(double valeur, double zeroAbs, bool RetirerZero);

// The blank as setZero keeps it: 0 above 6 (over range), at the instrument's resolution.
double ZeroLu(double valeur);

// The 7 bytes that move the monochromator to `lambda` nm.
QByteArray CommandeDeplacement(quint16 lambda);

// The requests: a move answered by ESC once the monochromator has arrived (no time limit unless
// given, in ms); a measurement (ESC "2", "T" within about 2 s) or a blank (ESC "0", "T" within
// about 5 s), each followed by "E" and its 3-byte value within about 0.5 s.
TDemande DemandeDeplacement(quint16 lambda, qint64 limiteMs = TDemande::SansLimite);
TDemande DemandeMesure();
TDemande DemandeZero();
