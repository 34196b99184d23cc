/*
 * Runs other programs to their end and gathers their exit code and outputs. Installation uses this
 * to run CMake's install step with DESTDIR set to its temporary folder; its other methods then
 * turn installed paths into real ones and back.
 */
#include "Installation.h"

#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>

namespace {

constexpr int FinMaxMs = 60000;

} // namespace

Sortie Execute(const QString& programme, const QStringList& arguments,
               const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(programme, arguments);
    Sortie s;
    // No start, a timeout and a crash all give the untouched Sortie: code -1, both texts empty.
    if (!p.waitForFinished(FinMaxMs) || p.exitStatus() != QProcess::NormalExit)
        return s;
    s.code = p.exitCode();
    s.texte = QString::fromUtf8(p.readAllStandardOutput());
    s.erreurs = QString::fromUtf8(p.readAllStandardError());
    return s;
}

QString Outil(const QString& outil) {
    return QStandardPaths::findExecutable(outil);
}

Installation::Installation(const QString& composant) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DESTDIR", destdir_.path());
    QStringList arguments{"--install", VEXO_BUILD_DIR, "--prefix", "/usr"};
    if (!composant.isEmpty())
        arguments << "--component" << composant;
    sortie_ = Execute(VEXO_CMAKE_COMMAND, arguments, env);
}

QString Installation::Chemin(const QString& chemin) const {
    return destdir_.path() + "/usr" + chemin;
}

QStringList Installation::Fichiers() const {
    QStringList fichiers;
    QDirIterator it(destdir_.path(), QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        fichiers << it.next().mid(destdir_.path().size());
    fichiers.sort();
    return fichiers;
}
