#pragma once

#include <QByteArray>
#include <QString>
#include <ostream>

// Readable Qt values in failure messages. Every test file sees these (they come with the tests'
// precompiled headers), so one printer serves a whole test program: two different ones would be
// merged by the linker and one of them silently lost.
inline void PrintTo(const QString& texte, std::ostream* os) {
    *os << '"' << texte.toStdString() << '"';
}

inline void PrintTo(const QByteArray& octets, std::ostream* os) {
    *os << "QByteArray(" << octets.toHex(' ').toStdString() << ')';
}
