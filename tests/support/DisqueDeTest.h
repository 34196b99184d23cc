#pragma once

// A small file system of the test's own, to be filled or made read-only: a tmpfs mounted in a
// mount namespace that only the test's thread sees, so that nothing outside the test ever sees it
// (header only: every test program may use it).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace disque_de_test {

inline bool EcritProc(const char* chemin, const QByteArray& texte) {
    QFile f(QString::fromLatin1(chemin));
    return f.open(QIODevice::WriteOnly) && f.write(texte) == texte.size();
}

// Root needs a mount namespace only; another user gets one inside a user namespace of its own,
// where it is root (as `unshare -rm`). Mounts made there never propagate back. Tried once per
// process; the reason when it cannot be had.
inline QString EntreDansUnEspaceDeMontage() {
    static const QString raison = [] {
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWNS) != 0) {
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
                return QStringLiteral("pas d'espace de montage pour le test (unshare : %1)")
                    .arg(QString::fromLocal8Bit(std::strerror(errno)));
            if (!EcritProc("/proc/self/setgroups", "deny") ||
                !EcritProc("/proc/self/uid_map",
                           QByteArray::number(0) + ' ' + QByteArray::number(uid) + " 1") ||
                !EcritProc("/proc/self/gid_map",
                           QByteArray::number(0) + ' ' + QByteArray::number(gid) + " 1"))
                return QStringLiteral("pas d'espace utilisateur pour le test");
        }
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return QStringLiteral("montages non privés : %1")
                .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return QString();
    }();
    return raison;
}

} // namespace disque_de_test

class TDisqueDeTest {
public:
    // A tmpfs of `octets` at a new folder; Raison() says why there is none.
    explicit TDisqueDeTest(qint64 octets = 16 * 1024) {
        raison_ = disque_de_test::EntreDansUnEspaceDeMontage();
        if (!raison_.isEmpty())
            return;
        QByteArray modele = QFile::encodeName(QDir::tempPath() + "/vexo-disque-XXXXXX");
        if (!::mkdtemp(modele.data())) {
            raison_ = QStringLiteral("mkdtemp : %1").arg(Erreur());
            return;
        }
        chemin_ = modele;
        const QByteArray options = "size=" + QByteArray::number(octets) + ",mode=0777";
        if (::mount("tmpfs", chemin_.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    options.constData()) != 0) {
            raison_ = QStringLiteral("mount tmpfs : %1").arg(Erreur());
            ::rmdir(chemin_.constData());
            chemin_.clear();
        }
    }

    ~TDisqueDeTest() {
        if (chemin_.isEmpty())
            return;
        ::umount2(chemin_.constData(), MNT_DETACH);
        ::rmdir(chemin_.constData());
    }

    TDisqueDeTest(const TDisqueDeTest&) = delete;
    TDisqueDeTest& operator=(const TDisqueDeTest&) = delete;

    bool Pret() const { return !chemin_.isEmpty(); }
    QString Raison() const { return raison_; }
    QString Dossier() const { return QFile::decodeName(chemin_); }
    QString Chemin(const QString& nom) const { return Dossier() + '/' + nom; }

    // Takes every free byte left with a file of its own; true once nothing more can be written.
    bool Remplit() const {
        const QByteArray nom = QFile::encodeName(Chemin("remplissage"));
        const int fd = ::open(nom.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const QByteArray bloc(512, 'r');
        while (::write(fd, bloc.constData(), size_t(bloc.size())) > 0)
            ;
        const bool plein = errno == ENOSPC && ::write(fd, "r", 1) < 0;
        ::close(fd);
        return plein;
    }

    // Mounted read-only from now on.
    bool LectureSeule() const {
        return ::mount(nullptr, chemin_.constData(), nullptr,
                       MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
    }

private:
    static QString Erreur() { return QString::fromLocal8Bit(std::strerror(errno)); }

    QByteArray chemin_;
    QString raison_;
};

// Skips the test, saying why, when it cannot have a disk of its own.
#define DISQUE_DE_TEST_OU_PASSE(disque)                                                            \
    do {                                                                                           \
        if (!(disque).Pret())                                                                      \
            GTEST_SKIP() << "pas de système de fichiers de test : "                               \
                         << (disque).Raison().toStdString();                                       \
    } while (false)
