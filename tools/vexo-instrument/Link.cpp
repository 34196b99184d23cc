/*
 * Publishes a symbolic link to the device and takes it away again, from Remove or from a signal
 * handler. Publish fills the two static buffers before it installs the handlers, so a handler
 * finds both paths complete. The buffers are shared by the whole process, which therefore has one
 * link at a time; an empty LinkPath means there is nothing to remove.
 */
#include "Link.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Kept in plain arrays so that the signal handler, which may only call async-signal-safe
// functions, can read them.
char LinkPath[PATH_MAX];
char LinkTarget[PATH_MAX];

bool CopyPath(char (&to)[PATH_MAX], const QString& from) {
    const QByteArray bytes = QFile::encodeName(from);
    if (bytes.size() >= PATH_MAX)
        return false;
    // The extra byte is the terminating zero, which the size check above leaves room for.
    std::memcpy(to, bytes.constData(), size_t(bytes.size()) + 1);
    return true;
}

void RemoveOwnLink() {
    if (LinkPath[0] == 0)
        return;
    char target[PATH_MAX];
    // readlink adds no terminating zero, hence the byte kept back for it.
    const ssize_t n = ::readlink(LinkPath, target, sizeof target - 1);
    if (n >= 0) {
        target[n] = 0;
        // Another instrument may have put its own link at this path since; that one stays.
        if (std::strcmp(target, LinkTarget) == 0)
            ::unlink(LinkPath);
    }
    LinkPath[0] = 0;
}

void OnTerminate(int) {
    RemoveOwnLink();
    ::_exit(0);
}

void InstallHandlers() {
    struct sigaction action {};
    action.sa_handler = &OnTerminate;
    sigemptyset(&action.sa_mask);
    for (const int s : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(s, &action, nullptr);
}

QString SystemError(const QString& what) {
    return QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(strerror(errno)));
}

} // namespace

Link::~Link() {
    Remove();
}

QString Link::Publish(const QString& target, const QString& path) {
    const QFileInfo existing(path);
    // exists() follows the link, so a dangling one counts as absent and is replaced.
    if (existing.exists() && !existing.isSymLink())
        return QStringLiteral("%1 exists and is not a link: left alone").arg(path);
    QDir().mkpath(existing.absolutePath());
    if (!CopyPath(LinkPath, path) || !CopyPath(LinkTarget, target))
        return QStringLiteral("path too long: %1").arg(path);
    InstallHandlers();
    // Made under a temporary name, then renamed over the old link: the link is never missing
    // or half made.
    const QByteArray temporary = QFile::encodeName(path + QStringLiteral(".%1").arg(::getpid()));
    ::unlink(temporary.constData());
    if (::symlink(LinkTarget, temporary.constData()) != 0 ||
        ::rename(temporary.constData(), LinkPath) != 0) {
        // Taken before the unlink below, which may change errno.
        const QString error = SystemError(path);
        ::unlink(temporary.constData());
        LinkPath[0] = 0;
        return error;
    }
    path_ = path;
    return {};
}

void Link::Remove() {
    if (!path_.isEmpty())
        RemoveOwnLink();
    path_.clear();
}
