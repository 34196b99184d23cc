#pragma once

#include <QByteArray>
#include <QString>

class QImage;

class QWidget;

// Writes every byte to the open file `fd`, a short write carried on: 0, or the errno of the write
// that failed.
int EcritTout(int fd, const QByteArray& octets);

// Writes the whole file or nothing. A regular file, or a name not taken yet, is written into a
// temporary file beside it, every write checked, synced to the disk, then renamed over the old
// file, whose permissions it keeps; a symbolic link is followed. A device or a pipe of that name
// is written directly. True only once the bytes are whole on the disk; otherwise false with the
// system's reason, and the old file is unchanged.
bool EcritFichier(const QString& nom, const QByteArray& octets, QString& raison);

// "Impossible d'écrire le fichier": how the user is told that a file cannot be written.
extern const QString DebutEcritureImpossible;
// The picture as the bytes of a PNG file.
QByteArray OctetsPng(const QImage& image);

// That message: `debut`, the file's name, then the system's reason.
QString MessageEcritureImpossible(const QString& nom, const QString& raison,
                                  const QString& debut = DebutEcritureImpossible);

// "Copié dans le presse-papiers": the status line once data or a picture reached the clipboard.
extern const QString TextePressePapiers;
// The object name of a window's status line, the label that says what was written or copied.
extern const QString NomLigneEtat;
// Shows `texte` on the status line of the window holding `widget`; nothing for a window without
// one.
void AnnonceSurLigneEtat(const QWidget* widget, const QString& texte);
// "<quoi> : <file name> dans <folder>" on that status line, a folder under the home written from
// "~", shortened in its middle when the line would otherwise have to grow (and the window with it).
void AnnonceEnregistre(const QWidget* widget, const QString& quoi, const QString& nom);
