#pragma once

#include "util/Interactions.h"

#include <QList>
#include <QStringList>

// The interactions a test gives its windows: nothing is shown. A box offering OK only is recorded
// as a message, and so is a box offering OK and one more button, whose caption goes to Offres; any
// other box is recorded as a question. Each is answered as the test says; the input box and the
// save dialog take the test's answers; the clock reads Maintenant. The test may replace any member
// of Objet for one case.
class Temoin {
public:
    Temoin();
    Temoin(const Temoin&) = delete;
    Temoin& operator=(const Temoin&) = delete;

    // As created: lists empty, answers No, Cancel, OK and "", the clock at 0, Objet's members its
    // own.
    void Remet();

    const PInteractions Objet; // given to the windows

    QStringList Messages;    // boxes offering OK only, blocking or not, in order
    QStringList Questions;   // the other boxes, in order
    bool Accepte = false;    // a question's answer: Yes or OK when set, else No or Cancel
    QStringList Offres;      // the captions of the buttons offered beside OK, in order
    bool PrendOffre = false; // such a box's answer: its offer when set, else OK
    QStringList Textes;      // the input box's answers, in order; cancelled once empty
    QString Fichier;         // the save dialog's answer; "" for Cancel
    QList<TDialogueSauvegarde> Dialogues; // the save dialogs opened, in order
    qint64 Maintenant = 0;                // the clock, in milliseconds
};
