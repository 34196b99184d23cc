/*
 * Words the failures of instrument commands for the user and decides when a window reading in a
 * loop must stop. TexteEchec gives the reason; Note takes such a reason with each reading, keeps
 * the run of failures in echecs_ and builds the closing message from both. message_ is written
 * only on the paths that return Terminer.
 */
#include "link/EchecsInstrument.h"

#include "platform/Ticks.h"

#include <cmath>

QString TexteEchec(TEchecCommande echec, qint32 limiteTicks) {
    // Rounded to whole seconds in floating point: the 36 ticks of a measurement, about 2 s, read
    // as "2 s".
    const qint64 secondes = std::llround(double(limiteTicks) * TickMs / 1000);
    switch (echec) {
    case TEchecCommande::Aucun:
        return QString();
    case TEchecCommande::LiaisonCoupee:
        return QStringLiteral("la liaison série est coupée");
    case TEchecCommande::SansFin:
        return QStringLiteral("pas de fin de mesure en %1 s").arg(secondes);
    case TEchecCommande::SansValeur:
        return QStringLiteral("pas de valeur après la fin de mesure");
    case TEchecCommande::ReponseFausse:
        return QStringLiteral("réponse incomplète ou trop longue");
    case TEchecCommande::Abandonnee:
        return QStringLiteral("mesure abandonnée");
    case TEchecCommande::Occupee:
        // Leaves the switch for the last return, which also serves a value outside the enum.
        break;
    }
    return QStringLiteral("une autre commande est en cours");
}

TSuiviLectures::TSuite TSuiviLectures::Note(double valeur, TEchecCommande echec,
                                            const QString& raison) {
    if (!std::isnan(valeur)) {
        echecs_ = 0;
        return TSuite::Valeur;
    }
    // The count is neither raised nor cleared here: failure, abandoned, failure, failure still
    // ends the run.
    if (echec == TEchecCommande::Abandonnee || echec == TEchecCommande::Occupee)
        return TSuite::Ignorer;
    ++echecs_;
    if (echec == TEchecCommande::LiaisonCoupee) {
        message_ = QStringLiteral("Le spectro ne répond plus : %1.").arg(raison);
        return TSuite::Terminer;
    }
    if (echecs_ < EchecsDeSuite)
        return TSuite::Attendre;
    message_ = QStringLiteral("Le spectro ne répond plus : %1, %2 fois de suite.")
                   .arg(raison)
                   .arg(echecs_);
    return TSuite::Terminer;
}

QString MessageBlancEchoue(const QString& raison) {
    return QStringLiteral("Le blanc n'a pas pu être fait : %1. Le zéro précédent est gardé ; "
                          "refaire le blanc.")
        .arg(raison);
}
