#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>

// Runs the virtual instrument (tools/vexo-instrument) for a test: on the COM50 link of the test's
// private runtime folder unless another link is given, with its command log in a temporary
// folder. Stopped (and its link removed) when the object goes.
class VirtualInstrument {
public:
    // `options` are the instrument's own (--time-scale 0.01, --noise 0, ...), without --link and
    // --log, which the helper sets.
    explicit VirtualInstrument(QStringList options = {}, QString link = {});
    ~VirtualInstrument();
    VirtualInstrument(const VirtualInstrument&) = delete;
    VirtualInstrument& operator=(const VirtualInstrument&) = delete;

    // Starts the program and waits until its link exists; false if it did not come up in time
    // (errorOutput() then tells why).
    bool start(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // SIGTERM, then waits for the end.
    void stop();
    bool isRunning() const;
    // Waits for the instrument to end by itself (a hang-up); true once it has.
    bool waitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(3));

    QString link() const { return link_; }
    // The commands received so far, one line each: the bytes in hexadecimal, a tab, the name
    // ("1B 5A\tpoll").
    QStringList log() const;
    QList<QByteArray> commands() const;
    // The commands that came before the instrument's reply to the one before had left, as log()
    // writes them: the program did not wait for that reply.
    QStringList earlyLog() const;
    QStringList commandNames() const;
    // Waits (processing events) until at least `count` commands have been received.
    bool waitForCommands(int count, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    QString errorOutput();

private:
    QStringList options_;
    QString link_;
    QTemporaryDir folder_;
    QProcess process_;
    QByteArray stderr_;
};
