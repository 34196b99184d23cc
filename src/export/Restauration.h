#pragma once

#include "export/Journal.h"
#include "util/Interactions.h"

#include <QList>
#include <QString>
#include <functional>

// At start, the readings that the measurement windows journalled and never saved, because the
// program was killed, crashed or lost its power, are offered back, one question per window.

struct TFenetreJournal {
    QString Nom;   // the window's journal name ("cinetique")
    QString Titre; // the window as the question names it ("Cinétique")
    // The readings a journal holds, or -1 when it is not one this window can hold.
    std::function<int(const TContenuJournal& contenu)> Mesures;
    // Puts the data back into the window and shows it; false when they cannot be.
    std::function<bool(const TContenuJournal& contenu)> Restaure;
    TJournal* Journal = nullptr; // the window's own, cleared at a normal quit
};

// For each window whose journal holds readings: "Oui" restores them, "Non" sets the journal aside
// under a dated name and says where. A journal that cannot be read is set aside and reported; one
// that holds no reading is removed. Never throws.
void ProposeRestaurations(const QList<TFenetreJournal>& fenetres,
                          const TInteractions& interactions);

// The question asked for `mesures` readings of the window titled `titre`, taken from `debut`.
QString QuestionRestauration(const QString& titre, int mesures, const QDateTime& debut);
