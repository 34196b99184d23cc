#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The test build installed as the package installs it: `cmake --install` under the prefix /usr
// into a folder of the test's own (DESTDIR), with the same rules CPack follows.

struct Sortie {
    int code = -1; // -1: the program did not start or did not end in time
    QString texte;
    QString erreurs;
};

// Runs `programme` to its end (at most a minute).
Sortie Execute(const QString& programme, const QStringList& arguments,
               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());

// The full path of `outil` on the PATH, empty when it is not installed.
QString Outil(const QString& outil);

class Installation {
public:
    // Installs what a plain installation installs, or only the component `composant` when given.
    explicit Installation(const QString& composant = QString());
    bool Reussie() const { return sortie_.code == 0; }
    const Sortie& Journal() const { return sortie_; }

    // DESTDIR + "/usr" + chemin, for chemin such as "/bin/vexopc".
    QString Chemin(const QString& chemin) const;
    // Every file installed, as paths from DESTDIR ("/usr/bin/vexopc"), sorted.
    QStringList Fichiers() const;

private:
    QTemporaryDir destdir_;
    Sortie sortie_;
};
