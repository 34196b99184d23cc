/*
 * Runs the instrument as a child process and observes it from outside: its link shows that it is
 * ready, and two log files in a temporary folder show what it received. The command queries parse
 * those files afresh at each call, and waitForCommands polls them while events run. Standard error
 * is collected separately to explain a failed start.
 */
#include "VirtualInstrument.h"

#include "platform/PortMap.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

constexpr quint32 InstrumentCom = 50;
constexpr int PollMs = 5;
constexpr int StopMs = 3000;

QString LogPath(const QTemporaryDir& folder) {
    return folder.filePath(QStringLiteral("commands.log"));
}

QString EarlyLogPath(const QTemporaryDir& folder) {
    return folder.filePath(QStringLiteral("early.log"));
}

// A file not yet created reads as no lines, so the logs can be queried before the first command.
QStringList Lines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

VirtualInstrument::VirtualInstrument(QStringList options, QString link)
    : options_(std::move(options)),
      link_(link.isEmpty() ? PortDevicePath(InstrumentCom) : std::move(link)) {}

VirtualInstrument::~VirtualInstrument() {
    stop();
}

bool VirtualInstrument::start(std::chrono::milliseconds timeout) {
    QStringList arguments = options_;
    arguments << QStringLiteral("--link") << link_ << QStringLiteral("--log") << LogPath(folder_)
              << QStringLiteral("--early-log") << EarlyLogPath(folder_);
    process_.start(QStringLiteral(VEXO_TOOLS_DIR "/vexo-instrument"), arguments);
    if (!process_.waitForStarted())
        return false;
    // The timeout covers only the wait for the link; launching the process has already been waited
    // for separately.
    const QDeadlineTimer deadline(timeout);
    while (!deadline.hasExpired()) {
        // isSymLink is true even for a dangling link, while exists follows it; both together mean
        // that the link is there and its target too.
        if (QFileInfo(link_).isSymLink() && QFileInfo::exists(link_))
            return true;
        if (process_.state() == QProcess::NotRunning)
            return false;
        QThread::msleep(PollMs);
    }
    return false;
}

// Does nothing when the process has ended, so the destructor may follow an explicit stop.
void VirtualInstrument::stop() {
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(StopMs))
        process_.kill();
    // Collects the process after kill; if it had already ended, this returns at once.
    process_.waitForFinished(StopMs);
}

bool VirtualInstrument::isRunning() const {
    return process_.state() != QProcess::NotRunning;
}

bool VirtualInstrument::waitForExit(std::chrono::milliseconds timeout) {
    // The state is tested first because waitForFinished returns false for a process that has
    // already ended.
    return process_.state() == QProcess::NotRunning ||
           process_.waitForFinished(int(timeout.count()));
}

QStringList VirtualInstrument::log() const {
    return Lines(LogPath(folder_));
}

QStringList VirtualInstrument::earlyLog() const {
    return Lines(EarlyLogPath(folder_));
}

QList<QByteArray> VirtualInstrument::commands() const {
    QList<QByteArray> bytes;
    for (const QString& line : log())
        bytes.append(QByteArray::fromHex(line.section(QLatin1Char('\t'), 0, 0).toLatin1()));
    return bytes;
}

QStringList VirtualInstrument::commandNames() const {
    QStringList names;
    for (const QString& line : log())
        names.append(line.section(QLatin1Char('\t'), 1));
    return names;
}

bool VirtualInstrument::waitForCommands(int count, std::chrono::milliseconds timeout) {
    const QDeadlineTimer deadline(timeout);
    // Counts the whole log and not just what arrives during the call: with 3 commands logged,
    // waiting for 5 needs two more.
    while (log().size() < count) {
        if (deadline.hasExpired())
            return false;
        // Lets code in this process that sends from the event loop go on; the sleep after it
        // avoids a busy loop, since processEvents returns once nothing is pending.
        QCoreApplication::processEvents(QEventLoop::AllEvents, PollMs);
        QThread::msleep(PollMs);
    }
    return true;
}

QString VirtualInstrument::errorOutput() {
    // Reading drains the process's buffer, so the text is accumulated and each call returns all of
    // it.
    stderr_ += process_.readAllStandardError();
    return QString::fromLocal8Bit(stderr_);
}
