#include "link/VexomainAide.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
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
    return QStringLiteral("Le guide de l'utilisateur n'est pas installé.\nGuide cherché : %1\n"
                          "Fichier %2 non trouvé : %3")
        .arg(fichiers.guide, QFileInfo(fichiers.chm).fileName(), fichiers.chm);
}

QString OuvreAide(const QUrl& url) {
    if (QDesktopServices::openUrl(url))
        return QString();
    return QStringLiteral("Aucun programme ne peut ouvrir le guide (pas de navigateur web).\n"
                          "Le guide est ici :\n%1")
        .arg(QDir::toNativeSeparators(url.toLocalFile()));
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
