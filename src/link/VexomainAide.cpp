/*
 * Works out where the help files should be, without checking that they exist, and finds the guide
 * section of a window by climbing through its owners.
 */
#include "link/VexomainAide.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace {

const QString ExtensionAide = QStringLiteral(".CHM");
const QString GuideInstalle = QStringLiteral("share/vexopc/guide/index.html");
const QString DossierProgrammes = QStringLiteral("bin");

} // namespace

FichiersAide CheminsAide(const QString& programme) {
    const QFileInfo info(programme);
    QDir prefixe = info.absoluteDir();
    // A program in /usr/bin gives the prefix /usr, hence /usr/share/vexopc/guide/index.html.
    if (prefixe.dirName() == DossierProgrammes)
        prefixe.cdUp();
    return {info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + ExtensionAide,
            QDir::cleanPath(prefixe.absoluteFilePath(GuideInstalle))};
}

QString MessageAideAbsente(const FichiersAide& fichiers) {
    // The three texts are put in by one arg() call, so a "%1" inside a path is left alone.
    return QStringLiteral("Fichier %1 non trouvé\nFichiers cherchés :\n%2\n%3")
        .arg(QFileInfo(fichiers.chm).fileName(), fichiers.chm, fichiers.guide);
}

void TSectionsAide::Donne(const QWidget* fenetre, const QString& section) {
    sections_.insert(fenetre, section);
}

QString TSectionsAide::De(const QWidget* fenetre) const {
    // Each turn looks up a whole window, then moves to that window's parent; a section given for a
    // mere child control is therefore not found.
    for (; fenetre; fenetre = fenetre->parentWidget()) {
        const auto i = sections_.constFind(fenetre->window());
        if (i != sections_.constEnd())
            return *i;
        fenetre = fenetre->window();
    }
    return QString();
}
