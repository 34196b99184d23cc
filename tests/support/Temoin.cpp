/*
 * Fills a shared interactions object with functions that record what a window asks and answer from
 * this object's fields. A test sets the answers, acts on the window, then reads the lists. The
 * functions capture this object, so it must outlive every call made through Objet.
 */
#include "support/Temoin.h"

namespace {

QMessageBox::StandardButton Reponse(QMessageBox::StandardButtons boutons, bool accepte) {
    // Yes and No are preferred where offered: a refused Yes|No box gives No, a refused Ok|Cancel
    // box gives Cancel.
    if (accepte)
        return boutons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    return boutons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Cancel;
}

} // namespace

Temoin::Temoin() : Objet(std::make_shared<TInteractions>()) {
    Remet();
}

void Temoin::Remet() {
    Messages.clear();
    Questions.clear();
    Accepte = false;
    Offres.clear();
    PrendOffre = false;
    Textes.clear();
    Fichier.clear();
    Dialogues.clear();
    Maintenant = 0;
    *Objet = TInteractions();
    Objet->HorlogeMs = [this] { return Maintenant; };
    Objet->Boite = [this](QWidget*, QMessageBox::Icon, const QString&, const QString& texte,
                          QMessageBox::StandardButtons boutons) {
        // An exact comparison: Ok|Cancel differs from Ok and is recorded as a question.
        if (boutons == QMessageBox::Ok) {
            Messages << texte;
            return QMessageBox::Ok;
        }
        Questions << texte;
        return Reponse(boutons, Accepte);
    };
    Objet->BoiteAvecOffre = [this](QWidget*, QMessageBox::Icon, const QString&,
                                   const QString& texte, const QString& offre) {
        Messages << texte;
        Offres << offre;
        return PrendOffre;
    };
    Objet->BoiteNonBloquante = [this](const QString&, const QString& texte) -> QWidget* {
        Messages << texte;
        // No window is created, so the caller receives null.
        return nullptr;
    };
    Objet->DemandeTexte = [this](QWidget*, const QString&, const QString&) {
        // Each answer is used up by one input box.
        return Textes.isEmpty() ? QString() : Textes.takeFirst();
    };
    Objet->NomFichier = [this](QWidget*, const TDialogueSauvegarde& dialogue) {
        Dialogues << dialogue;
        return Fichier;
    };
}
