/*
 * Creates a pseudo-terminal, keeps its master descriptor and records the slave's path. Open
 * unlocks the slave and sets it raw before reporting success; a failure on the way closes the
 * master again. A descriptor of -1 means closed, which makes Close harmless when repeated.
 */
#include "Pty.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Reads errno, so it must run before another call can overwrite it; Open therefore builds its
// message before Close.
QString SystemError(const char* what) {
    return QStringLiteral("%1: %2").arg(QLatin1String(what),
                                        QString::fromLocal8Bit(strerror(errno)));
}

// Raw mode is set once on the slave: the terminal keeps it when the program closes and reopens
// the device.
QString MakeRaw(const char* device) {
    const int slave = ::open(device, O_RDWR | O_NOCTTY);
    if (slave < 0)
        return SystemError("open slave");
    termios settings{};
    QString error;
    if (::tcgetattr(slave, &settings) != 0) {
        error = SystemError("tcgetattr");
    } else {
        ::cfmakeraw(&settings);
        if (::tcsetattr(slave, TCSANOW, &settings) != 0)
            error = SystemError("tcsetattr");
    }
    ::close(slave);
    return error;
}

} // namespace

Pty::~Pty() {
    Close();
}

QString Pty::Open() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0)
        return SystemError("posix_openpt");
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        const QString error = SystemError("grantpt");
        Close();
        return error;
    }
    const char* name = ::ptsname(master_);
    if (!name) {
        const QString error = SystemError("ptsname");
        Close();
        return error;
    }
    device_ = QString::fromLocal8Bit(name);
    const QString error = MakeRaw(name);
    if (!error.isEmpty())
        Close();
    return error;
}

void Pty::Close() {
    if (master_ >= 0)
        ::close(master_);
    master_ = -1;
}

bool Pty::PeerConnected() const {
    if (master_ < 0)
        return false;
    // A zero timeout makes this a snapshot that never waits. On Linux the hang-up shows once the
    // slave has been opened and closed, which MakeRaw already did, so the answer is false before
    // the program's first open.
    pollfd p{master_, POLLIN, 0};
    return ::poll(&p, 1, 0) >= 0 && (p.revents & POLLHUP) == 0;
}
