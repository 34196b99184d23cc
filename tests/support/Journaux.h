#pragma once

// Reading what the measurement windows journal, for the tests of the journals (header only: the
// tests that include it link the export layer).
#include "export/Journal.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

// A file's bytes; empty when it does not exist.
inline QByteArray Octets(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The journal named `nom` as it stands on disk.
inline TLectureJournal JournalSurDisque(const QString& nom) {
    return LitJournal(Octets(CheminJournal(nom)));
}

// The journal named `nom` on disk decoded by a window's decoder lit(contenu, donnees); the test
// fails when it cannot be read whole or decoded.
template <typename T, typename Lecteur> T DecodeSurDisque(const QString& nom, Lecteur lit) {
    T donnees;
    const TLectureJournal lu = JournalSurDisque(nom);
    EXPECT_TRUE(lu.Lisible) << lu.Raison.toStdString();
    EXPECT_FALSE(lu.FinEndommagee);
    EXPECT_TRUE(lit(lu.Contenu, donnees));
    return donnees;
}
