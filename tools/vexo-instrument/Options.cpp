#include "Options.h"

#include "platform/PortMap.h"

#include <QCommandLineParser>
#include <algorithm>
#include <cmath>

namespace {

constexpr quint32 InstrumentCom = 50;

struct Model {
    const char* key;
    const char* name;
    qint32 baud;
    ZeroHandling zero;
};

// The catalogue's models: line speed and who removes the zero.
constexpr Model Models[] = {
    {"vexo-ancien", "V.exo \"ancien\"", 4800, ZeroHandling::Program},
    {"vexo", "V.exo I/PC", 4800, ZeroHandling::Program},
    {"vexo-recent", "V.exo \"récent\"", 4800, ZeroHandling::Program},
    {"rozo", "Rozo Z", 9600, ZeroHandling::Instrument},
    {"dururuva", "Vozi Dururuva", 9600, ZeroHandling::Program},
    {"varod", "Vazu Varod", 9600, ZeroHandling::Program},
    {"rirevozu", "Rirevozu", 9600, ZeroHandling::Instrument},
};

const char* const Description =
    "The virtual Rivorid instrument: a pseudo-terminal published as a link, answering the\n"
    "instrument's serial protocol with realistic data. It runs until it is stopped (SIGINT or\n"
    "SIGTERM) and then removes its link; the program may close and reopen the port meanwhile.\n"
    "\n"
    "Models (--model): vexo-ancien, vexo, vexo-recent (4800 bauds, program removes the zero),\n"
    "  rozo (9600, instrument), dururuva, varod (9600, program), rirevozu (9600, instrument);\n"
    "  the catalogue's full names are accepted too.\n"
    "Poll replies (--poll): O, o, N, n, two (two other bytes, \"PC\"), silent; A-then-B answers A\n"
    "  to the first --poll-switch polls and B afterwards (e.g. N-then-O).\n"
    "Samples (--sample): blank (the solvent again: zero absorbance), colour (a dye with bands at\n"
    "  410, 520 and 640 nm and an ultraviolet edge), kinetics (A = 0.05 + 1.2 exp(-t/tau) at\n"
    "  every wavelength, t in real seconds since the last zero), series (standard k reads\n"
    "  k x step at 520 nm, following the 520 nm band elsewhere; each measurement takes the next\n"
    "  standard, 1 to 8 and round again, or the --series-values in turn; a zero goes back to\n"
    "  standard 1).\n"
    "Faults (--fault): silence, garbage (reply bytes replaced), missing-byte (last byte left\n"
    "  out), extra-byte (one byte more), split (reply sent in pieces of --split-size bytes,\n"
    "  --split-gap ms apart), hangup (the instrument closes its side, removes its link and\n"
    "  exits). Commands for --fault-on and the log: poll, move, zero, measure, read, blank,\n"
    "  scan, unknown.\n"
    "Scan block (--scan-first, --scan-count, --scan-bytes): the header may announce another first\n"
    "  wavelength or number of points than the points sent, and the block may stop short.\n"
    "Log (--log): one line per command received: its bytes in hexadecimal, a tab, its name.";

std::optional<PollReply> PollReplyFromName(const QString& name) {
    const std::pair<const char*, PollReply> names[] = {
        {"O", PollReply::UpperO}, {"o", PollReply::LowerO},     {"N", PollReply::UpperN},
        {"n", PollReply::LowerN}, {"two", PollReply::TwoBytes}, {"silent", PollReply::Silent},
    };
    for (const auto& [text, reply] : names) {
        if (name == QLatin1String(text))
            return reply;
    }
    return std::nullopt;
}

const Model* ModelFromName(const QString& name) {
    for (const Model& model : Models) {
        if (name.compare(QLatin1String(model.key), Qt::CaseInsensitive) == 0 ||
            name.compare(QString::fromUtf8(model.name), Qt::CaseInsensitive) == 0)
            return &model;
    }
    return nullptr;
}

// Each reader returns an error message, empty when the value is good.
using Reader = QString (*)(const QString& value, InstrumentOptions& o);

QString ReadNumber(const QString& value, double minimum, double& out) {
    bool ok = false;
    const double v = value.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < minimum)
        return QStringLiteral("invalid number: %1").arg(value);
    out = v;
    return {};
}

QString ReadCount(const QString& value, int minimum, int& out) {
    bool ok = false;
    const int v = value.toInt(&ok);
    if (!ok || v < minimum)
        return QStringLiteral("invalid count: %1").arg(value);
    out = v;
    return {};
}

QString ReadWord(const QString& value, std::optional<quint16>& out) {
    int v = 0;
    const QString error = ReadCount(value, 0, v);
    if (!error.isEmpty() || v > 0xFFFF)
        return QStringLiteral("invalid 16-bit value: %1").arg(value);
    out = quint16(v);
    return {};
}

QString ReadOptionalCount(const QString& value, std::optional<int>& out) {
    int v = 0;
    const QString error = ReadCount(value, 0, v);
    if (error.isEmpty())
        out = v;
    return error;
}

QString ReadPoll(const QString& value, InstrumentOptions& o) {
    const QStringList parts = value.split(QStringLiteral("-then-"));
    const auto first = PollReplyFromName(parts.value(0));
    const auto then = parts.size() == 2 ? PollReplyFromName(parts[1]) : first;
    if (parts.size() > 2 || !first || !then)
        return QStringLiteral("invalid poll reply: %1").arg(value);
    o.pollFirst = *first;
    o.pollThen = *then;
    return {};
}

QString ReadModel(const QString& value, InstrumentOptions& o) {
    const Model* model = ModelFromName(value);
    if (!model)
        return QStringLiteral("unknown model: %1").arg(value);
    o.baud = model->baud;
    o.zero = model->zero;
    return {};
}

QString ReadZero(const QString& value, InstrumentOptions& o) {
    if (value != QLatin1String("instrument") && value != QLatin1String("program"))
        return QStringLiteral("invalid zero handling: %1").arg(value);
    o.zero =
        value == QLatin1String("instrument") ? ZeroHandling::Instrument : ZeroHandling::Program;
    return {};
}

QString ReadSample(const QString& value, InstrumentOptions& o) {
    const auto sample = SampleFromName(value);
    if (!sample)
        return QStringLiteral("unknown sample: %1").arg(value);
    o.sample = *sample;
    return {};
}

QString ReadFault(const QString& value, InstrumentOptions& o) {
    const auto fault = FaultFromName(value);
    if (!fault)
        return QStringLiteral("unknown fault: %1").arg(value);
    o.fault.kind = *fault;
    return {};
}

QString ReadFaultOn(const QString& value, InstrumentOptions& o) {
    o.fault.on = CommandFromName(value);
    if (!o.fault.on && value != QLatin1String("unknown"))
        return QStringLiteral("unknown command: %1").arg(value);
    if (!o.fault.on)
        o.fault.on = CommandKind::Unknown;
    return {};
}

QString ReadRaw(const QString& value, InstrumentOptions& o) {
    bool ok = false;
    const uint word = value.toUInt(&ok, 16);
    if (!ok || value.isEmpty() || value.size() > 4)
        return QStringLiteral("invalid raw reading (1 to 4 hexadecimal digits): %1").arg(value);
    o.raw = quint16(word);
    return {};
}

QString ReadSeriesValues(const QString& value, InstrumentOptions& o) {
    o.seriesValues.clear();
    for (const QString& part : value.split(QLatin1Char(','))) {
        double v = 0;
        if (!ReadNumber(part, 0.0, v).isEmpty())
            return QStringLiteral("invalid series values (absorbances, comma-separated): %1")
                .arg(value);
        o.seriesValues.append(v);
    }
    return {};
}

QString ReadSeed(const QString& value, InstrumentOptions& o) {
    bool ok = false;
    o.seed = value.toUInt(&ok);
    return ok ? QString() : QStringLiteral("invalid seed: %1").arg(value);
}

struct OptionSpec {
    const char* name;
    const char* valueName;
    const char* help;
    Reader read;
};

const OptionSpec Specs[] = {
    {"link", "path", "Publishes the device at this link (default: the COM50 link).",
     [](const QString& v, InstrumentOptions& o) {
         o.link = v;
         return QString();
     }},
    {"model", "name", "Line speed and zero handling of a catalogue model (default vexo).",
     &ReadModel},
    {"baud", "n", "Line speed paced on the line, 10 bits per byte; 0 sends at once.",
     [](const QString& v, InstrumentOptions& o) { return ReadCount(v, 0, o.baud); }},
    {"zero", "who", "instrument or program: who removes the zero.", &ReadZero},
    {"poll", "reply", "Reply to the poll (default O).", &ReadPoll},
    {"poll-switch", "n", "Polls answered with the first reply of A-then-B (default 1).",
     [](const QString& v, InstrumentOptions& o) { return ReadCount(v, 0, o.pollSwitch); }},
    {"sample", "kind", "blank, colour, kinetics or series (default colour).", &ReadSample},
    {"tau", "s", "Time constant of the kinetics sample in seconds (default 60).",
     [](const QString& v, InstrumentOptions& o) {
         const QString e = ReadNumber(v, 0.0, o.tauSeconds);
         return e.isEmpty() && o.tauSeconds == 0.0 ? QStringLiteral("tau must be above 0") : e;
     }},
    {"series-step", "a", "Absorbance step between standards at 520 nm (default 0.15).",
     [](const QString& v, InstrumentOptions& o) { return ReadNumber(v, 0.0, o.seriesStep); }},
    {"series-values", "a,b,...",
     "Absorbances of the standards at 520 nm in turn, instead of k x step (e.g. 0.12,0.25).",
     &ReadSeriesValues},
    {"seed", "n", "Seed of the noise and of the garbage (default 1).", &ReadSeed},
    {"noise", "sigma", "Standard deviation of the reading noise (default 0.002; 0: exact).",
     [](const QString& v, InstrumentOptions& o) { return ReadNumber(v, 0.0, o.noise); }},
    {"time-scale", "f",
     "Factor on the instrument's times: 1 real time, 0.01 a hundred times "
     "faster, 0 no delay.",
     [](const QString& v, InstrumentOptions& o) { return ReadNumber(v, 0.0, o.timeScale); }},
    {"fault", "kind", "Fault put on the replies (default none).", &ReadFault},
    {"fault-after", "n", "Commands answered normally before the fault strikes (default 0).",
     [](const QString& v, InstrumentOptions& o) { return ReadCount(v, 0, o.fault.after); }},
    {"fault-on", "command", "The fault strikes this command only.", &ReadFaultOn},
    {"fault-count", "n", "Faulty replies at most; 0 (default): every one.",
     [](const QString& v, InstrumentOptions& o) { return ReadCount(v, 0, o.fault.count); }},
    {"split-size", "n", "Bytes per piece of a split reply (default 1).",
     [](const QString& v, InstrumentOptions& o) { return ReadCount(v, 1, o.fault.splitSize); }},
    {"split-gap", "ms", "Pause between the pieces of a split reply, not scaled (default 20).",
     [](const QString& v, InstrumentOptions& o) { return ReadCount(v, 0, o.splitGapMs); }},
    {"log", "file", "Writes every command received to this file.",
     [](const QString& v, InstrumentOptions& o) {
         o.logFile = v;
         return QString();
     }},
    {"raw", "hex", "Fixed raw word for every reading and scan point, e.g. 1F40 for 0.8.", &ReadRaw},
    {"scan-first", "nm", "First wavelength the scan block's header announces (default: measured).",
     [](const QString& v, InstrumentOptions& o) { return ReadWord(v, o.scan.first); }},
    {"scan-count", "n", "Number of points the scan block's header announces (default: sent).",
     [](const QString& v, InstrumentOptions& o) { return ReadWord(v, o.scan.count); }},
    {"scan-bytes", "n", "The scan block is cut after n bytes; the instrument then falls silent.",
     [](const QString& v, InstrumentOptions& o) { return ReadOptionalCount(v, o.scan.bytes); }},
    {"sweep-ms", "ms", "Instrument time per nm of a blank or a scan (default 2400 / speed code).",
     [](const QString& v, InstrumentOptions& o) { return ReadOptionalCount(v, o.scan.msPerNm); }},
};

} // namespace

ParsedOptions ParseOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(Description));
    const QCommandLineOption help = parser.addHelpOption();
    QList<QCommandLineOption> options;
    for (const OptionSpec& spec : Specs) {
        options.append(QCommandLineOption(QString::fromLatin1(spec.name),
                                          QString::fromUtf8(spec.help),
                                          QString::fromLatin1(spec.valueName)));
        parser.addOption(options.last());
    }
    ParsedOptions parsed;
    parsed.options.link = PortDevicePath(InstrumentCom);
    if (!parser.parse(arguments)) {
        parsed.error = parser.errorText();
        return parsed;
    }
    parsed.help = parser.isSet(help);
    parsed.helpText = parser.helpText();
    if (!parser.positionalArguments().isEmpty())
        parsed.error =
            QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments()[0]);
    // The model first, so that --baud and --zero given beside it win.
    std::stable_partition(options.begin(), options.end(), [](const QCommandLineOption& option) {
        return option.names().constFirst() == QLatin1String("model");
    });
    for (const QCommandLineOption& option : options) {
        if (!parsed.error.isEmpty() || !parser.isSet(option))
            continue;
        const QString name = option.names().constFirst();
        for (const OptionSpec& spec : Specs) {
            if (name == QLatin1String(spec.name))
                parsed.error = spec.read(parser.value(option), parsed.options);
        }
    }
    return parsed;
}
