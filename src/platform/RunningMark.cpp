/*
 * Marks a program as running by a shared flock, which the kernel drops once the holder's
 * descriptor is closed, even by a crash. hold() keeps that descriptor in fd_, while isPresent()
 * probes through one of its own. The lock file stays on disk, so only the lock counts, not the
 * file's existence.
 */
#include "platform/RunningMark.h"

#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

constexpr mode_t LockFileMode = 0600;

// O_CLOEXEC: a program we start must not inherit our lock and keep the mark alive after us.
int OpenLockFile(const QString& name) {
    const QByteArray path = QFile::encodeName(RunningMark::lockPath(name));
    return ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, LockFileMode);
}

int LockRetryingOnSignal(int fd, int operation) {
    int rc;
    do {
        rc = ::flock(fd, operation);
    } while (rc != 0 && errno == EINTR);
    return rc;
}

} // namespace

RunningMark::RunningMark(const QString& name) : name_(name) {}

RunningMark::~RunningMark() {
    release();
}

bool RunningMark::hold() {
    if (isHeld())
        return true;
    const int fd = OpenLockFile(name_);
    if (fd < 0)
        return false;
    // Without LOCK_NB this waits out the brief exclusive lock of a concurrent isPresent().
    if (LockRetryingOnSignal(fd, LOCK_SH) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void RunningMark::release() {
    if (fd_ < 0)
        return;
    ::close(fd_);
    fd_ = -1;
}

bool RunningMark::isPresent(const QString& name) {
    const int fd = OpenLockFile(name);
    if (fd < 0)
        return false;
    // errno is read before close() can overwrite it. A lock that is granted means no holder, and
    // close() gives it back.
    const bool present = LockRetryingOnSignal(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return present;
}

QString RunningMark::lockPath(const QString& name) {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + '/' + name +
           QStringLiteral(".lock");
}
