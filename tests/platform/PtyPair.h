#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A raw pseudo-terminal for tests that need the exact bytes: the port under test opens the
// device, the test plays the other end through the master.
class PtyPair {
public:
    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool IsValid() const { return master_ >= 0; }
    QString DevicePath() const { return device_; }
    // A link to the device in a folder of the test's own. Ports open it rather than the device:
    // the serial port's lock file is named after the path, and device numbers are reused at once
    // by other processes.
    QString LinkPath() const { return folder_.filePath(QStringLiteral("pty")); }

    // Bytes towards the port.
    void Write(const QByteArray& bytes);
    // Bytes the port sent: waits until `count` have come or `timeoutMs` has passed.
    QByteArray Read(qsizetype count, int timeoutMs = 1000);
    // The other end goes away with its link: the port sees a hang-up.
    void HangUp();

private:
    QTemporaryDir folder_;
    int master_ = -1;
    QString device_;
};
