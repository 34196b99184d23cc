#pragma once

#include <QByteArray>
#include <QString>

// Writes the whole file or nothing: an existing file of that name is replaced only once the new
// one is complete. False with the system's reason when the file cannot be written.
bool EcritFichier(const QString& nom, const QByteArray& octets, QString& raison);

// What the user is told when a file cannot be written: its name and the system's reason.
QString MessageEcritureImpossible(const QString& nom, const QString& raison);
