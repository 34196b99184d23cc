/*
 * Takes the real interactions and replaces their box function alone: a box with a Yes button is
 * recorded as a question and answered from a queue, any other as a message.
 */
#include "VexobeerBoites.h"

#include "util/Interactions.h"

std::shared_ptr<TInteractions> InteractionsEnregistrees() {
    auto interactions = InteractionsReelles();
    interactions->Boite = [](QWidget*, QMessageBox::Icon, const QString&, const QString& texte,
                             QMessageBox::StandardButtons boutons) {
        if (!boutons.testFlag(QMessageBox::Yes)) {
            BoitesBeer::Boites << texte;
            return QMessageBox::Ok;
        }
        BoitesBeer::Questions << texte;
        QList<bool>& reponses = BoitesBeer::Reponses;
        // The emptiness check comes first because takeFirst needs a non-empty list.
        return !reponses.isEmpty() && reponses.takeFirst() ? QMessageBox::Yes : QMessageBox::No;
    };
    return interactions;
}
