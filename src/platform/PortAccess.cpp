#include "platform/PortAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

namespace {

const char* const LockDirectories[] = {"/var/lock", "/run/lock"};
constexpr qint64 LockFileReadMax = 128;

QString SystemMessage(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

PortProblem Problem(PortRefusal refusal, const QString& device, const QString& systemMessage) {
    PortProblem problem;
    problem.refusal = refusal;
    problem.device = device;
    problem.systemMessage = systemMessage;
    return problem;
}

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

QString LockName(const QString& path) {
    QString name = path.startsWith(QLatin1String("/dev/")) ? path.mid(5) : path;
    return QStringLiteral("LCK..") + name.replace(QLatin1Char('/'), QLatin1Char('_'));
}

// "minicom (PID 1234)", from the name the system gives the process.
QString ProcessText(qint64 pid) {
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    const QString name = comm.open(QIODevice::ReadOnly)
                             ? QString::fromLocal8Bit(comm.readAll().trimmed())
                             : QString();
    return name.isEmpty() ? QStringLiteral("PID %1").arg(pid)
                          : QStringLiteral("%1 (PID %2)").arg(name).arg(pid);
}

bool IsRunning(qint64 pid) {
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// The PID on the first line of a lock file, as UUCP locks and QSerialPort's both begin; 0 when
// there is none.
qint64 LockFilePid(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray first = file.read(LockFileReadMax).split('\n').value(0).trimmed();
    bool ok = false;
    const qint64 pid = first.toLongLong(&ok);
    return ok && pid > 0 ? pid : 0;
}

// The first process that has `device` open, as far as /proc lets this user see.
QString OpenerOf(const QString& device) {
    const QByteArray target = Native(QFileInfo(device).canonicalFilePath());
    if (target.isEmpty())
        return {};
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!pid.front().isDigit())
            continue;
        const QDir fds(proc.filePath(pid + QStringLiteral("/fd")));
        for (const QString& fd : fds.entryList(QDir::System | QDir::NoDotAndDotDot)) {
            char link[PATH_MAX];
            const ssize_t n = ::readlink(Native(fds.filePath(fd)).constData(), link, sizeof link);
            if (n > 0 && QByteArray(link, n) == target)
                return ProcessText(pid.toLongLong());
        }
    }
    return {};
}

// The process of the flock(2) lock on the device `st` describes, from /proc/locks, whose lines
// read "1: FLOCK  ADVISORY  WRITE 1234 00:05:87 0 EOF".
QString FlockHolder(const struct stat& st) {
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return {};
    const QString file = QStringLiteral("%1:%2:%3")
                             .arg(major(st.st_dev), 2, 16, QLatin1Char('0'))
                             .arg(minor(st.st_dev), 2, 16, QLatin1Char('0'))
                             .arg(st.st_ino);
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 5 && fields[1] == "FLOCK" && QString::fromLatin1(fields[5]) == file)
            return ProcessText(fields[4].toLongLong());
    }
    return {};
}

QString Rights(mode_t mode) {
    QString text;
    for (const mode_t bits :
         {S_IRUSR, S_IWUSR, S_IXUSR, S_IRGRP, S_IWGRP, S_IXGRP, S_IROTH, S_IWOTH, S_IXOTH})
        text += (mode & bits) ? QLatin1Char("rwx"[text.size() % 3]) : QLatin1Char('-');
    return text;
}

PortProblem PermissionProblem(const QString& device, const struct stat& st, int error) {
    const passwd* owner = ::getpwuid(st.st_uid);
    const group* grp = ::getgrgid(st.st_gid);
    PortProblem problem = Problem(PortRefusal::Permission, device, SystemMessage(error));
    problem.owner = owner ? QString::fromLocal8Bit(owner->pw_name) : QString::number(st.st_uid);
    problem.group = grp ? QString::fromLocal8Bit(grp->gr_name) : QString::number(st.st_gid);
    problem.rights = Rights(st.st_mode);
    problem.groupMayUse = (st.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
    return problem;
}

PortProblem Busy(const QString& device, PortHold hold, const QString& holder,
                 const QString& systemMessage) {
    PortProblem problem = Problem(PortRefusal::Busy, device, systemMessage);
    problem.hold = hold;
    problem.holder = holder;
    return problem;
}

// What an open's error number says of `device`.
PortProblem FromError(const QString& device, const struct stat& st, int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return PermissionProblem(device, st, error);
    case EBUSY:
        return Busy(device, PortHold::Exclusive, OpenerOf(device), SystemMessage(error));
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case EIO:
        return Problem(PortRefusal::Gone, device, SystemMessage(error));
    default:
        return Problem(PortRefusal::Other, device, SystemMessage(error));
    }
}

QString BusyText(const PortProblem& p) {
    const QString end = QStringLiteral(" ; fermez ce programme ou choisissez une autre voie.");
    QString how; // what the holder did, after its name
    switch (p.hold) {
    case PortHold::LockFile:
        return QStringLiteral("Voie occupée : %1 la tient (verrou %2)").arg(p.holder, p.lockFile) +
               end;
    case PortHold::Flock:
        how = QStringLiteral("la verrouille");
        break;
    case PortHold::Exclusive:
        how = QStringLiteral("l'a ouverte en usage exclusif");
        break;
    }
    if (p.holder.isEmpty())
        return QStringLiteral("Voie occupée : un autre programme %1 (« fuser -v %2 » le nomme) ; "
                              "fermez-le ou choisissez une autre voie.")
            .arg(how, p.device);
    return QStringLiteral("Voie occupée : %1 %2").arg(p.holder, how) + end;
}

QString PermissionText(const PortProblem& p) {
    if (p.groupMayUse)
        return QStringLiteral("Accès refusé à %1 : ajoutez-vous au groupe %2 avec « sudo usermod "
                              "-aG %2 $USER », puis fermez la session et rouvrez-la (l'ajout ne "
                              "vaut qu'à la connexion suivante).")
            .arg(p.device, p.group);
    return QStringLiteral("Accès refusé à %1 : seul %2 peut l'ouvrir (droits %3) ; "
                          "l'administrateur peut la donner au groupe dialout.")
        .arg(p.device, p.owner, p.rights);
}

} // namespace

QString PortProblemText(const PortProblem& p) {
    switch (p.refusal) {
    case PortRefusal::NoDevice:
        return QStringLiteral("Aucune voie série sur ce PC : branchez l'adaptateur USB-série, sa "
                              "voie apparaîtra dans « Voie série ».");
    case PortRefusal::Gone:
        return QStringLiteral("Voie absente : %1 n'existe pas ou plus (adaptateur débranché ?) ; "
                              "rebranchez-le, sa voie reviendra dans « Voie série ».")
            .arg(p.device);
    case PortRefusal::Permission:
        return PermissionText(p);
    case PortRefusal::Busy:
        return BusyText(p);
    case PortRefusal::NotSerial:
        return QStringLiteral("%1 n'est pas une voie série : choisissez une autre voie, ou "
                              "corrigez la section [Ports] de vexo.ini.")
            .arg(p.device);
    case PortRefusal::Other:
        break;
    }
    return QStringLiteral("Erreur du système sur %1 : %2.").arg(p.device, p.systemMessage);
}

QStringList SerialLockFiles(const QString& device) {
    QStringList names{LockName(device)};
    const QString target = QFileInfo(device).canonicalFilePath();
    if (!target.isEmpty() && LockName(target) != names.front())
        names << LockName(target);
    QStringList files;
    QStringList seen;
    for (const char* directory : LockDirectories) {
        const QString real = QFileInfo(QString::fromLatin1(directory)).canonicalFilePath();
        if (real.isEmpty() || seen.contains(real))
            continue;
        seen << real;
        for (const QString& name : names)
            files << QString::fromLatin1(directory) + QLatin1Char('/') + name;
    }
    return files;
}

std::optional<PortProblem> LockFileHolder(const QString& device) {
    for (const QString& file : SerialLockFiles(device)) {
        const qint64 pid = LockFilePid(file);
        if (pid == 0 || !IsRunning(pid))
            continue;
        PortProblem held = Busy(device, PortHold::LockFile, ProcessText(pid),
                                QStringLiteral("locked by PID %1 in %2").arg(pid).arg(file));
        held.lockFile = file;
        return held;
    }
    return std::nullopt;
}

PortProblem DiagnoseOpenFailure(const QString& device, const QString& systemMessage) {
    if (device.isEmpty())
        return Problem(PortRefusal::NoDevice, device, QStringLiteral("no device"));
    const QByteArray path = Native(device);
    struct stat st {};
    if (::stat(path.constData(), &st) != 0)
        return FromError(device, st, errno);
    if (auto held = LockFileHolder(device))
        return *held;
    const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return FromError(device, st, errno);
    termios settings{};
    const bool serial = ::tcgetattr(fd, &settings) == 0;
    const int error = errno;
    ::close(fd);
    if (!serial)
        return Problem(PortRefusal::NotSerial, device, SystemMessage(error));
    return Problem(PortRefusal::Other, device, systemMessage);
}

std::optional<PortProblem> HoldExclusively(int fd, const QString& device) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK)
        return std::nullopt;
    struct stat st {};
    ::fstat(fd, &st);
    return Busy(device, PortHold::Flock, FlockHolder(st), SystemMessage(EWOULDBLOCK));
}
