#include "util/Ecriture.h"

#include <QSaveFile>

bool EcritFichier(const QString& nom, const QByteArray& octets, QString& raison) {
    QSaveFile fichier(nom);
    // A writable file in a folder we may not create files in is still written, in place.
    fichier.setDirectWriteFallback(true);
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(octets) != octets.size() ||
        !fichier.commit()) {
        raison = fichier.errorString();
        return false;
    }
    return true;
}

QString MessageEcritureImpossible(const QString& nom, const QString& raison) {
    return QStringLiteral("Impossible d'écrire le fichier %1 : %2").arg(nom, raison);
}
