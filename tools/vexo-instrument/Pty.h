#pragma once

#include <QString>

// The instrument's end of a pseudo-terminal. The program opens the other end, the slave device,
// like a serial port. The line is raw: no echo, no line editing, every byte as it is.
class Pty {
public:
    Pty() = default;
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;
    ~Pty();

    // Opens a new pseudo-terminal; returns an error message, empty on success.
    QString Open();
    void Close();

    int MasterFd() const { return master_; }
    QString DevicePath() const { return device_; }
    // Whether the program has the device open (the master reports a hang-up otherwise).
    bool PeerConnected() const;

private:
    int master_ = -1;
    QString device_;
};
