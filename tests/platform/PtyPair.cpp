/*
 * Creates a pseudo-terminal, makes it raw and links to it, keeping the master end for the test. A
 * failed step ends in HangUp, which leaves master_ at -1 and so IsValid false.
 */
#include "PtyPair.h"

#include "support/FdIo.h"

#include <QFile>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

PtyPair::PtyPair() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        HangUp();
        return;
    }
    device_ = QString::fromLocal8Bit(::ptsname(master_));
    const int slave = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
    termios settings{};
    if (slave < 0 || ::tcgetattr(slave, &settings) != 0) {
        HangUp();
        return;
    }
    ::cfmakeraw(&settings);
    ::tcsetattr(slave, TCSANOW, &settings);
    ::close(slave);
    QFile::link(device_, LinkPath());
}

PtyPair::~PtyPair() {
    HangUp();
}

void PtyPair::Write(const QByteArray& bytes) {
    WriteBytes(master_, bytes);
}

QByteArray PtyPair::Read(qsizetype count, int timeoutMs) {
    return ReadBytes(master_, count, timeoutMs);
}

void PtyPair::HangUp() {
    QFile::remove(LinkPath());
    if (master_ >= 0)
        ::close(master_);
    // Marks the end as closed, so that the destructor may call HangUp again without closing a
    // descriptor twice.
    master_ = -1;
}
