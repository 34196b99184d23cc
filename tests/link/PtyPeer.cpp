/*
 * Plays the instrument on the master side of a pseudo-terminal. The constructor opens it, makes it
 * raw and starts a thread running lit(), which stores the bytes received and sends the answers
 * whose command has just ended the stream. The caller's thread shares the buffers, the count and
 * the answer table with it under mutex_, while master_ and fin_ are atomic. raccroche(), which the
 * destructor also runs, stops that thread before it closes the master.
 */
#include "PtyPeer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int PollMs = 5;

// A link of this test process's own to the pty: the serial port's lock file is named after the path
// it opens, and /dev/pts numbers are reused at once by other test processes running in parallel.
QString LienPrive(const QString& device) {
    static int numero = 0;
    const QString lien = QDir(qEnvironmentVariable("XDG_RUNTIME_DIR", QDir::tempPath()))
                             .filePath(QString("pty-peer-%1-%2").arg(getpid()).arg(++numero));
    // QFile::link fails when the name exists, so a link left by an earlier process with the same
    // pid must go first.
    QFile::remove(lien);
    QFile::link(device, lien);
    return lien;
}

} // namespace

PtyPeer::PtyPeer() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(master_);
    unlockpt(master_);
    device_ = LienPrive(QString::fromLocal8Bit(ptsname(master_)));
    termios t{};
    tcgetattr(master_, &t);
    // Raw mode turns off echo, line editing and newline translation, so binary values such as 0x00
    // or 0x0A pass unchanged.
    cfmakeraw(&t);
    tcsetattr(master_, TCSANOW, &t);
    lecteur_ = std::thread(&PtyPeer::lit, this);
}

PtyPeer::~PtyPeer() {
    raccroche();
}

void PtyPeer::setReponses(const QList<Reponse>& reponses) {
    const std::lock_guard<std::mutex> verrou(mutex_);
    reponses_ = reponses;
}

void PtyPeer::envoie(const QByteArray& octets) {
    if (master_ >= 0)
        (void)::write(master_.load(), octets.constData(), size_t(octets.size()));
}

QByteArray PtyPeer::recu() {
    const std::lock_guard<std::mutex> verrou(mutex_);
    QByteArray octets = nonLus_;
    nonLus_.clear();
    return octets;
}

bool PtyPeer::attendRecu(qsizetype n, int ms) {
    QElapsedTimer chrono;
    chrono.start();
    while (chrono.elapsed() < ms) {
        {
            const std::lock_guard<std::mutex> verrou(mutex_);
            if (total_ >= n)
                return true;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, PollMs);
        QThread::msleep(1);
    }
    return false;
}

void PtyPeer::raccroche() {
    QFile::remove(device_);
    fin_ = true;
    // After a scripted hang-up the thread has already returned with master_ at -1: it still has to
    // be joined, but there is nothing left to close.
    if (lecteur_.joinable())
        lecteur_.join();
    if (master_ >= 0)
        ::close(master_);
    master_ = -1;
}

void PtyPeer::lit() {
    char tampon[256];
    while (!fin_) {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, PollMs) <= 0)
            continue;
        if (!(p.revents & POLLIN)) {
            // Nobody has the program's end open yet.
            std::this_thread::sleep_for(std::chrono::milliseconds(PollMs));
            continue;
        }
        const ssize_t n = ::read(master_, tampon, sizeof tampon);
        if (n <= 0)
            continue;
        QList<Reponse> aEnvoyer;
        {
            const std::lock_guard<std::mutex> verrou(mutex_);
            // Matching after each byte answers two commands that came in one read, in their order,
            // and a command split over two reads still matches because flux_ keeps the earlier
            // bytes.
            for (ssize_t i = 0; i < n; ++i) {
                flux_.append(tampon[i]);
                nonLus_.append(tampon[i]);
                ++total_;
                for (const Reponse& r : reponses_)
                    if (flux_.endsWith(r.commande))
                        aEnvoyer.append(r);
            }
        }
        // The answers go out with the mutex released, so a long delai does not block recu() or
        // setReponses().
        for (const Reponse& r : aEnvoyer) {
            std::this_thread::sleep_for(r.delai);
            if (r.raccroche) {
                QFile::remove(device_);
                ::close(master_);
                master_ = -1;
                return;
            }
            envoie(r.reponse);
        }
    }
}
