#include "plot/EnregistrementImage.h"

#include "plot/Graphker.h"
#include "plot/PaintBox.h"
#include "util/Ecriture.h"
#include "util/Talutil.h"

#include <QApplication>
#include <QDateTime>

const QString TexteImageEnregistree = QStringLiteral("Image enregistrée");
const QString TextePdfEnregistre = QStringLiteral("PDF enregistré");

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
                      const QByteArray& octets, const QWidget* dans, const QString& quoi) {
    QString raison;
    if (!EcritFichier(nom, octets, raison)) {
        interactions.Erreur(MessageEcritureImpossible(nom, raison));
        return false;
    }
    AnnonceEnregistre(dans, quoi, nom);
    return true;
}

QWidget* BoiteDuGraphe(const Tgraphe& graphe) {
    // The graph knows the canvas it draws on, the paint box owns it.
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* boite = qobject_cast<TPaintBox*>(widget);
        if (boite && graphe.canvas && boite->Canvas() == graphe.canvas)
            return boite;
    }
    return nullptr;
}
