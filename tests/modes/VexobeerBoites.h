#pragma once

#include <QList>
#include <QStringList>
#include <memory>

struct TInteractions;

// What the Beer-Lambert tests' boxes showed and what their questions answer.
struct BoitesBeer {
    static inline QStringList Boites;    // texts of the message boxes, in order
    static inline QStringList Questions; // texts of the Yes/No questions, in order
    static inline QList<bool> Reponses;  // answers to the questions; No once empty
};

// The real interactions, with boxes that record their texts into BoitesBeer instead of showing.
std::shared_ptr<TInteractions> InteractionsEnregistrees();
