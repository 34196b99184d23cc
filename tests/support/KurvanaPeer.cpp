/*
 * Launches the peer and learns what it did from the JSON lines it appends to a log in this
 * object's temporary folder. That log is the link between the methods: Start waits for one more
 * start record, Stop takes the pids from it, and the order queries filter it. Peers are detached,
 * so no QProcess is kept for them. StartPrivateSession stands apart: it spawns the bus and display
 * servers as direct children, which an exit handler stops.
 */
#include "KurvanaPeer.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QSettings>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int StartLimitMs = 10000;
constexpr int StopLimitMs = 5000;
const char LogVariable[] = "KURVANA_PEER_LOG";

// Plain storage, never destroyed: the exit handler that stops the children may run after the
// destructors of this file's objects.
constexpr int MaxSessionChildren = 2;
pid_t sessionChildren[MaxSessionChildren];
int sessionChildCount = 0;

// Each child is reaped before the next is signalled, and waitpid blocks until that child has
// really ended.
void StopSessionChildren() {
    for (int i = 0; i < sessionChildCount; ++i) {
        ::kill(sessionChildren[i], SIGTERM);
        ::waitpid(sessionChildren[i], nullptr, 0);
    }
}

// Starts `argv` with its standard output on a pipe and returns the first line it writes there,
// or "" when it wrote none within the limit.
std::string SpawnAndReadLine(const std::vector<const char*>& argv) {
    int fds[2];
    // Close-on-exec keeps the pipe ends out of the programs started; the dup2 copy on standard
    // output loses the flag and survives. The read end therefore sees end of file when the child
    // dies without printing.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDERR_FILENO);
        ::execvp(argv[0], const_cast<char* const*>(argv.data()));
        ::_exit(127);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        return {};
    }
    // Recorded before the line is read, so a child that prints nothing is still stopped at exit.
    if (sessionChildCount < MaxSessionChildren)
        sessionChildren[sessionChildCount++] = pid;
    std::string line;
    pollfd reader{fds[0], POLLIN, 0};
    char c = 0;
    // Read byte by byte so as to stop exactly at the newline; the limit restarts for each byte. At
    // end of file poll still reports the descriptor and read returns 0, which ends the loop.
    while (::poll(&reader, 1, StartLimitMs) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
        line += c;
    ::close(fds[0]);
    // c keeps the last byte read, so only a finished line is returned and a truncated address is
    // dropped.
    return c == '\n' ? line : std::string();
}

QProcessEnvironment PeerEnvironment(const QString& logPath) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(LogVariable), logPath);
    return env;
}

// Gone, or a zombie left for whoever reaps the detached peers.
bool HasEnded(qint64 pid) {
    // Signal 0 only tests for existence; an error other than ESRCH, such as a refused permission,
    // means the process is still there.
    if (::kill(pid_t(pid), 0) != 0)
        return errno == ESRCH;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // The program name sits in parentheses and may itself hold spaces or ')', so the state letter
    // is taken two characters after the last one: "12 (a) b) Z 1" gives "Z".
    const qsizetype end = line.lastIndexOf(')');
    return end < 0 || line.mid(end + 2, 1) == "Z";
}

// A process that is already gone makes kill fail, and the call returns without waiting.
void StopProcess(qint64 pid) {
    if (::kill(pid_t(pid), SIGTERM) != 0)
        return;
    WaitFor([pid] { return HasEnded(pid); }, StopLimitMs);
}

} // namespace

bool StartPrivateSession() {
    // Registered before anything is spawned; the handler reads the child count at exit, so it
    // covers whichever servers were started.
    std::atexit(&StopSessionChildren);
    const std::string bus =
        SpawnAndReadLine({"dbus-daemon", "--session", "--nofork", "--print-address", nullptr});
    if (!bus.empty())
        ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
    // Descriptor 1 is the pipe here, so the server's chosen display number comes back as the line
    // read: "99" becomes DISPLAY ":99".
    const std::string display = SpawnAndReadLine(
        {"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24", nullptr});
    if (!display.empty()) {
        ::setenv("DISPLAY", (":" + display).c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    }
    return !bus.empty() && !display.empty();
}

KurvanaPeer::KurvanaPeer() = default;

KurvanaPeer::~KurvanaPeer() {
    Stop();
    qunsetenv(LogVariable);
}

QString KurvanaPeer::Program() {
    return QStringLiteral(VEXO_TOOLS_DIR "/kurvana-peer");
}

QString KurvanaPeer::LogPath() const {
    return dir_.filePath(QStringLiteral("kurvana-peer.log"));
}

void KurvanaPeer::UseAsAnalysisProgram() const {
    QSettings reglages(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Kurvana"),
                       QStringLiteral("Kurvana"));
    reglages.setValue(QStringLiteral("Path"), Program());
    // Written out at once, so that a program started next finds the path in the settings file.
    reglages.sync();
    // Set in this process's own environment, so that programs it starts pass it on; Start instead
    // gives the variable to its peer alone. The destructor removes it.
    qputenv(LogVariable, QFile::encodeName(LogPath()));
}

bool KurvanaPeer::Start(const QStringList& arguments) {
    QProcess peer;
    peer.setProgram(Program());
    peer.setArguments(arguments);
    peer.setProcessEnvironment(PeerEnvironment(LogPath()));
    // Counted before the launch: the log may hold earlier starts, and a count taken afterwards
    // could already include the new peer and make the wait run out.
    const int before = Starts();
    if (!peer.startDetached())
        return false;
    return WaitFor([this, before] { return Starts() > before; }, StartLimitMs);
}

void KurvanaPeer::Stop() {
    // Records of peers that ended earlier are still in the log, so Stop may be called again.
    for (const QJsonObject& record : Records())
        if (record.value(QStringLiteral("event")).toString() == QLatin1String("start"))
            StopProcess(record.value(QStringLiteral("pid")).toInteger());
}

// Rereads the whole log on each call, so results cover everything since it was created; before the
// first peer writes, the list is empty.
QList<QJsonObject> KurvanaPeer::Records() const {
    QList<QJsonObject> records;
    QFile log(LogPath());
    if (!log.open(QIODevice::ReadOnly))
        return records;
    for (const QByteArray& line : log.readAll().split('\n'))
        if (!line.isEmpty())
            records << QJsonDocument::fromJson(line).object();
    return records;
}

QList<QJsonObject> KurvanaPeer::Orders() const {
    QList<QJsonObject> orders;
    for (const QJsonObject& record : Records())
        if (record.contains(QStringLiteral("order")))
            orders << record;
    return orders;
}

// Each record without an "order" key counts as a start: 5 records of which 3 are orders give 2.
int KurvanaPeer::Starts() const {
    return int(Records().size() - Orders().size());
}

bool KurvanaPeer::WaitForOrders(int count) const {
    return WaitFor([this, count] { return Orders().size() >= count; });
}

QString KurvanaPeer::SendMacro(const QString& text, const QString& service) {
    QProcess peer;
    peer.start(Program(), {QStringLiteral("--macro"), text, QStringLiteral("--service"), service});
    // A program that cannot be launched also ends up as NotRunning, and its output is then empty.
    WaitFor([&peer] { return peer.state() == QProcess::NotRunning; }, StartLimitMs);
    return QString::fromUtf8(peer.readAllStandardOutput()).trimmed();
}
