#pragma once

// Reading what the measurement windows journal, for the tests of the journals (header only: the
// tests that include it link the export layer).
#include "export/Journal.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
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

// A crash as the next start sees it: the measurement window `globale` goes without being closed
// (its journal stays on disk) and a new one takes its place, in the main window's slot `place`
// too, with the test's interactions.
template <typename Fenetre, typename PInteractions>
Fenetre* Recree(Fenetre*& globale, QWidget*& place, const PInteractions& interactions) {
    place = nullptr;
    delete globale;
    globale = new Fenetre;
    globale->DonneInteractions(interactions);
    place = globale;
    return globale;
}

// A window fixture `Fenetre` whose journal `Nom` is gone before every test, with a folder for the
// files a test saves.
template <class Fenetre, const QString& Nom> class AvecJournal : public Fenetre {
protected:
    void SetUp() override {
        QFile::remove(Chemin());
        Fenetre::SetUp();
    }

    static QString Chemin() { return CheminJournal(Nom); }

    QTemporaryDir dossier;
};

// One way the user may end what a window holds, and whether its journal is to stay after it.
struct FinJournal {
    const char* nom;
    std::function<void()> action;
    bool reste;
};
