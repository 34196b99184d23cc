#pragma once

// File helpers of the settings tests: raw bytes in and out, and a file size limit that makes
// every write past a few bytes fail, as a full disk does (root included).
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <csignal>
#include <fcntl.h>
#include <ostream>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

inline QByteArray LitOctets(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void EcritOctets(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

class DisquePlein {
public:
    explicit DisquePlein(rlim_t octets = 8) {
        getrlimit(RLIMIT_FSIZE, &avant_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = avant_;
        limite.rlim_cur = octets;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~DisquePlein() {
        setrlimit(RLIMIT_FSIZE, &avant_);
        std::signal(SIGXFSZ, signal_);
    }
    DisquePlein(const DisquePlein&) = delete;
    DisquePlein& operator=(const DisquePlein&) = delete;

private:
    rlimit avant_{};
    void (*signal_)(int) = nullptr;
};

// The ".ini" beside the test program is seen by every test program of this folder that ctest runs
// at the same time: tests that load the settings hold this lock shared, the test that writes the
// file holds it exclusive.
class VerrouIniProgramme {
public:
    explicit VerrouIniProgramme(bool exclusif) {
        const QByteArray chemin = QFile::encodeName(CheminIniProgramme() + ".lock");
        fd_ = ::open(chemin.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ >= 0)
            ::flock(fd_, exclusif ? LOCK_EX : LOCK_SH);
    }
    ~VerrouIniProgramme() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    VerrouIniProgramme(const VerrouIniProgramme&) = delete;
    VerrouIniProgramme& operator=(const VerrouIniProgramme&) = delete;

    // The program's own file name with the extension ".ini", beside it.
    static QString CheminIniProgramme() {
        const QFileInfo programme(QCoreApplication::applicationFilePath());
        return programme.path() + "/" + programme.completeBaseName() + ".ini";
    }

private:
    int fd_ = -1;
};
