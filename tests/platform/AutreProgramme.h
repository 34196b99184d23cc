#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <climits>
#include <fcntl.h>
#include <linux/capability.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// Another program that holds a serial device the way Linux serial programs do, for the tests that
// must see the program refuse it: a child process under the name given (as minicom or picocom),
// which opens the device and takes the holds asked for until the object goes. The child makes only
// system calls, as a child of a process with threads must.
class AutreProgramme {
public:
    enum Prise {
        FichierVerrou = 1, // a UUCP lock file holding its PID, ten characters and a newline
        Flock = 2,         // flock(2) on the device
        Exclusif = 4,      // the exclusive-use flag TIOCEXCL
        Oublie = 8,        // ends leaving the flag set and the lock file behind, as a crash does
    };

    AutreProgramme(const char* nom, const QString& peripherique, int prises,
                   const QString& verrou = QString())
        : prises_(prises), verrou_(QFile::encodeName(verrou)) {
        const QByteArray chemin = QFile::encodeName(peripherique);
        int pret[2], fin[2];
        if (::pipe2(pret, O_CLOEXEC) != 0 || ::pipe2(fin, O_CLOEXEC) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0)
            Enfant(nom, chemin.constData(), pret[1], fin[0]);
        ::close(pret[1]);
        ::close(fin[0]);
        fin_ = fin[1];
        pollfd attente{pret[0], POLLIN, 0};
        char octet = 0;
        pret_ = ::poll(&attente, 1, 5000) == 1 && ::read(pret[0], &octet, 1) == 1 && octet == '1';
        ::close(pret[0]);
    }

    // Ends the program, which lets go of what it holds unless it was to forget.
    ~AutreProgramme() { Termine(); }
    AutreProgramme(const AutreProgramme&) = delete;
    AutreProgramme& operator=(const AutreProgramme&) = delete;

    void Termine() {
        if (pid_ <= 0)
            return;
        ::close(fin_);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    bool Pret() const { return pret_; }
    qint64 Pid() const { return pid_; }

private:
    [[noreturn]] void Enfant(const char* nom, const char* chemin, int pret, int fin) {
        for (int fd = 3; fd < 1024; ++fd)
            if (fd != pret && fd != fin)
                ::close(fd);
        ::prctl(PR_SET_NAME, nom);
        const int fd = ::open(chemin, O_RDWR | O_NOCTTY | O_NONBLOCK);
        bool fait = fd >= 0;
        if (fait && (prises_ & Flock))
            fait = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (fait && (prises_ & Exclusif))
            fait = ::ioctl(fd, TIOCEXCL) == 0;
        if (fait && (prises_ & FichierVerrou))
            fait = EcritVerrou();
        ::write(pret, fait ? "1" : "0", 1);
        char octet;
        while (::read(fin, &octet, 1) > 0) {
        }
        if (!(prises_ & Oublie)) {
            if (prises_ & FichierVerrou)
                ::unlink(verrou_.constData());
            ::ioctl(fd, TIOCNXCL);
        }
        ::_exit(0);
    }

    bool EcritVerrou() {
        char texte[11];
        long pid = ::getpid();
        for (int i = 9; i >= 0; --i) {
            texte[i] = pid > 0 || i == 9 ? char('0' + pid % 10) : ' ';
            pid /= 10;
        }
        texte[10] = '\n';
        const int fd = ::open(verrou_.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const bool ecrit = fd >= 0 && ::write(fd, texte, sizeof texte) == sizeof texte;
        if (fd >= 0)
            ::close(fd);
        return ecrit;
    }

    int prises_;
    QByteArray verrou_;
    pid_t pid_ = -1;
    int fin_ = -1;
    bool pret_ = false;
};

// Capabilities that the test process's thread goes without while the object lives, so that a test
// run as root meets what a user meets: without CAP_DAC_OVERRIDE the device's rights apply, without
// CAP_SYS_ADMIN the exclusive-use flag does. They stay permitted and come back at the end.
class SansCapacites {
public:
    explicit SansCapacites(std::initializer_list<int> capacites) {
        ::syscall(SYS_capget, &entete_, avant_);
        __user_cap_data_struct sans[2] = {avant_[0], avant_[1]};
        for (const int c : capacites)
            sans[c / 32].effective &= ~(1u << (c % 32));
        ::syscall(SYS_capset, &entete_, sans);
    }
    ~SansCapacites() { ::syscall(SYS_capset, &entete_, avant_); }
    SansCapacites(const SansCapacites&) = delete;
    SansCapacites& operator=(const SansCapacites&) = delete;

private:
    __user_cap_header_struct entete_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct avant_[2] = {};
};
