/*
 * Builds a time-stamped file name, offers it through the host's save dialog, and writes the bytes
 * to the chosen file, turning a failed write into an error box.
 */
#include "plot/EnregistrementImage.h"

#include "util/Ecriture.h"
#include "util/Talutil.h"

#include <QDateTime>

QString NomImagePropose(const QString& genre, const QString& extension) {
    const QString moment = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    return (genre.isEmpty() ? QStringLiteral("graphe") : genre) + QLatin1Char('-') + moment +
           QLatin1Char('.') + extension;
}

QString DemandeNomImage(const TInteractions& interactions, const QString& titre,
                        const QString& filtre, const QStringList& extensions,
                        const QString& genre) {
    // value(0) gives an empty string when the list is empty, where at(0) would be out of range;
    // the proposed name then simply ends with its dot.
    const QString extension = extensions.value(0);
    const TDialogueSauvegarde dialogue{titre,      filtre,     extension,
                                       DataFolder, extensions, NomImagePropose(genre, extension)};
    return interactions.NomFichier(nullptr, dialogue);
}

bool EnregistreOctets(const TInteractions& interactions, const QString& nom,
                      const QByteArray& octets) {
    QString raison;
    if (EcritFichier(nom, octets, raison))
        return true;
    interactions.Erreur(MessageEcritureImpossible(nom, raison));
    return false;
}
