#pragma once

#include <QByteArray>
#include <QList>

// The instrument's values on the line: a 16-bit word, high byte first, worth 1/10000 absorbance.
// Negative absorbances are sent as 65535 minus their magnitude, the form the program's decoder
// reads as signed.
quint16 WordOfAbsorbance(double a);

// The three bytes answering the read request: a status byte the program does not interpret, then
// the word.
QByteArray ReadingReply(double a);
QByteArray ReadingReplyOfWord(quint16 word);

// The block answering the scan command: two bytes the program skips, the first wavelength and the
// number of points (high byte first), the step in nm, then one word per point. Points are limited
// to the signed range of the block (-3.2767..3.2767).
QByteArray BlockReply(quint16 firstLambda, const QList<quint16>& words);
quint16 BlockWordOfAbsorbance(double a);
