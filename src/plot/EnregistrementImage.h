#pragma once

#include "util/Interactions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QWidget;
class Tgraphe;

// Saving a picture or the page of a window's graph.

// The name proposed for such a file: the window's kind, the date and the time, the extension
// ("cinetique-20261221-134502.pdf"); "graphe" stands for an empty kind.
QString NomImagePropose(const QString& genre, const QString& extension);

// The save dialog titled `titre`, proposing NomImagePropose in the data folder with the first of
// `extensions` (one per filter of `filtre`); the name chosen, empty when cancelled.
QString DemandeNomImage(const TInteractions& interactions, const QString& titre,
                        const QString& filtre, const QStringList& extensions, const QString& genre);

// "Image enregistrée" and "PDF enregistré": what the status line says once a picture or a page
// is written.
extern const QString TexteImageEnregistree;
extern const QString TextePdfEnregistre;

// Writes the whole file or nothing; when it cannot be written, the error box names the file and
// gives the system's reason, as for the data files. Once written, the status line of the window
// holding `dans` says `quoi` with the file's name and folder. True once written.
bool EnregistreOctets(const TInteractions& interactions, const QString& nom,
                      const QByteArray& octets, const QWidget* dans = nullptr,
                      const QString& quoi = TexteImageEnregistree);

// The paint box that shows `graphe` on the screen; null when none does.
QWidget* BoiteDuGraphe(const Tgraphe& graphe);
