#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Why a serial device will not open, as the system tells it, and the holds that keep an open port
// to one program, as Linux serial programs expect. QSerialPort takes two of them itself: the UUCP
// lock file LCK..<name> of /var/lock holding its PID (minicom and Debian's other serial programs
// write and honour the same) and the tty's exclusive-use flag TIOCEXCL, cleared when it closes
// (the kernel lets a process with CAP_SYS_ADMIN through it). The third, flock(2) on the device
// (picocom's), is taken here. Closing the device lets go of all three.

enum class PortRefusal { NoDevice, Gone, Permission, Busy, NotSerial, Other };
enum class PortHold { LockFile, Flock, Exclusive };

struct PortProblem {
    PortRefusal refusal = PortRefusal::Other;
    QString device;
    QString systemMessage; // the system's own words, for the serial log
    // Permission: the device's owner, group and rights, and whether its group may read and write.
    QString owner;
    QString group;
    QString rights; // "rw-rw----"
    bool groupMayUse = false;
    // Busy: how, by whom ("minicom (PID 1234)"; "" when the system does not say), which lock file.
    PortHold hold = PortHold::LockFile;
    QString holder;
    QString lockFile;
};

// The line that tells the user what stops the port and what to do about it.
QString PortProblemText(const PortProblem& problem);

// The lock files serial programs look for before they open `device`: LCK.. followed by its path
// without "/dev/" and with "_" for "/" (the name QSerialPort writes), and the same for the device
// a link leads to, in /var/lock and /run/lock (once when one leads to the other, as on Debian).
QStringList SerialLockFiles(const QString& device);
// The lock file of `device` that a running process holds; none when there is none or its
// process has ended (a stale lock, which QSerialPort removes).
std::optional<PortProblem> LockFileHolder(const QString& device);
// Why `device` did not open; `systemMessage` is what the failed open said.
PortProblem DiagnoseOpenFailure(const QString& device, const QString& systemMessage);
// Takes flock(2) on the device open on `fd`; the hold of the program that has it when another
// does, and then nothing is taken.
std::optional<PortProblem> HoldExclusively(int fd, const QString& device);
