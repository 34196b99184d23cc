// The virtual Rivorid instrument: see --help.
#include "CommandLog.h"
#include "Instrument.h"
#include "Link.h"
#include "Options.h"
#include "Pty.h"
#include "platform/CommandLineHelp.h"

#include <QCoreApplication>
#include <QTextStream>
#include <sys/prctl.h>

namespace {

// Exit codes: 2 for a command line that cannot be used, 1 when the terminal, a log or the link
// cannot be set up.
constexpr int UsageError = 2;
constexpr int StartError = 1;
const QString Program = QStringLiteral("vexo-instrument");

int Fail(const QString& message, int code) {
    QTextStream(stderr) << "vexo-instrument: " << message << '\n';
    return code;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The line's timers fire when asked, not up to the kernel's default 50 µs of slack later: that
    // is a tenth of a byte at 19200 bauds.
    prctl(PR_SET_TIMERSLACK, 1UL);
    const ParsedOptions parsed = ParseOptions(app.arguments());
    // Help wins over a faulty command line, whereas an error wins over the version request.
    if (parsed.help) {
        QTextStream(stdout) << parsed.helpText;
        return 0;
    }
    if (!parsed.error.isEmpty()) {
        QTextStream(stderr) << UsageErrorText(Program, parsed.error, UsageLine());
        return UsageError;
    }
    if (parsed.version) {
        QTextStream(stdout) << VersionText(Program);
        return 0;
    }
    const InstrumentOptions& options = parsed.options;
    // Checked only here so that help and version work without a link path.
    if (options.link.isEmpty())
        return Fail(QStringLiteral("no link path (give --link)"), UsageError);

    // The instrument is declared after these objects and so destroyed before them, while the
    // references it was given are still valid.
    Pty pty;
    CommandLog log;
    CommandLog early;
    Link link;
    // Each step runs only if those before it succeeded. The link comes last, so its path is
    // published only once the terminal is raw and both logs have opened.
    QString error = pty.Open();
    if (error.isEmpty())
        error = log.Open(options.logFile);
    if (error.isEmpty())
        error = early.Open(options.earlyLogFile);
    if (error.isEmpty())
        error = link.Publish(pty.DevicePath(), options.link);
    if (!error.isEmpty())
        return Fail(error, StartError);

    Instrument instrument(options, pty, log, early);
    QObject::connect(&instrument, &Instrument::hungUp, &app, [&link] {
        link.Remove();
        QCoreApplication::quit();
    });
    // Qt::endl flushes, so a script reading the output through a pipe gets the device path before
    // the event loop starts.
    QTextStream(stdout) << "vexo-instrument: " << pty.DevicePath() << " at " << options.link
                        << Qt::endl;
    return app.exec();
}
