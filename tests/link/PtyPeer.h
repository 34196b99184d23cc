#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

// The instrument's end of a pseudo-terminal, for tests that need exact bytes: it records what the
// program sends and answers commands from a table, on a thread of its own (the program blocks
// while it waits for some answers).
class PtyPeer {
public:
    struct Reponse {
        QByteArray commande; // answered when the bytes received end with it
        QByteArray reponse;
        std::chrono::milliseconds delai{0};
        bool raccroche = false; // hangs up instead of answering
    };

    PtyPeer();
    ~PtyPeer();
    PtyPeer(const PtyPeer&) = delete;
    PtyPeer& operator=(const PtyPeer&) = delete;

    // The device file the program opens.
    QString device() const { return device_; }
    void setReponses(const QList<Reponse>& reponses);
    // Sends bytes to the program now.
    void envoie(const QByteArray& octets);
    // Everything received since the last call.
    QByteArray recu();
    // Waits (letting the program's events run) until `n` bytes have been received in all.
    bool attendRecu(qsizetype n, int ms = 2000);
    // Hangs up: the program's end sees the line closed.
    void raccroche();

private:
    void lit();

    std::atomic<int> master_{-1};
    QString device_;
    std::thread lecteur_;
    std::atomic<bool> fin_{false};
    std::mutex mutex_;
    QByteArray flux_;   // every byte received, for matching commands
    QByteArray nonLus_; // received since the last recu()
    qsizetype total_ = 0;
    QList<Reponse> reponses_;
};
