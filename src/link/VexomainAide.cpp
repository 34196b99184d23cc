#include "link/VexomainAide.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString ExtensionAide = QStringLiteral(".CHM");
const QString GuideInstalle = QStringLiteral("share/vexopc/guide/index.html");
const QString DossierProgrammes = QStringLiteral("bin");

} // namespace

FichiersAide CheminsAide(const QString& programme) {
    const QFileInfo info(programme);
    QDir prefixe = info.absoluteDir();
    if (prefixe.dirName() == DossierProgrammes)
        prefixe.cdUp();
    return {info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + ExtensionAide,
            QDir::cleanPath(prefixe.absoluteFilePath(GuideInstalle))};
}

QString MessageAideAbsente(const FichiersAide& fichiers) {
    return QStringLiteral("Fichier Vexo.chm non trouvé\nFichiers cherchés :\n%1\n%2")
        .arg(fichiers.chm, fichiers.guide);
}
