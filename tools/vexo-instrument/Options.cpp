/*
 * Turns the command line into InstrumentOptions. One table, Specs, holds each option's name, value
 * name, help and reader, so ParseOptions declares and applies the options from the same rows that
 * HelpText lists. The readers share a few number checks and return a French message, empty when
 * the value is good. ParseOptions has Qt split the arguments first, then applies the options that
 * were given, the model ahead of the rest, and stops at the first error. Help and version come
 * back as flags for the caller to act on.
 */
#include "Options.h"

#include "platform/CommandLineHelp.h"
#include "platform/PortMap.h"

#include <QCommandLineParser>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

// The COM port whose device path is the link when --link is not given.
constexpr quint32 InstrumentCom = 50;

// A model sets the line speed and the zero handling, nothing else. `key` is the short name for
// --model and `name` the full one, in UTF-8 because of its accents.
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

const char* const Usage = "vexo-instrument [options]";

// Each element ends at its comma; the literals before it are joined into one string, so a lost
// comma would merge two elements. The accepted names and the defaults are written out by hand
// here: a change to a reader or a default has to be repeated in this text.
const char* const Description[] = {
    "Instrument Rivorid virtuel, pour s'exercer sans spectrophotomètre et pour les essais : un "
    "pseudo-terminal publié sous un lien, qui répond au protocole série de l'instrument avec des "
    "données réalistes. Le lien par défaut est le port COM50 de vexopc. L'instrument tourne "
    "jusqu'à son arrêt (Ctrl+C, SIGTERM ou SIGHUP), puis retire son lien ; vexopc peut fermer et "
    "rouvrir la voie série entre-temps.",
    "Modèles (--model) : vexo-ancien, vexo, vexo-recent (4800 bauds, le programme retire le "
    "zéro), rozo (9600, l'instrument le retire), dururuva, varod (9600, le programme), rirevozu "
    "(9600, l'instrument) ; les noms complets du catalogue sont acceptés aussi.",
    "Réponses à l'interrogation (--poll) : O, o, N, n, deux (deux autres octets, \"PC\"), "
    "silence (aucune) ; A-puis-B répond A aux --poll-switch premières interrogations, puis B "
    "(par exemple N-puis-O).",
    "Échantillons (--sample) : blanc (le solvant : absorbance nulle), colorant (un colorant à "
    "bandes à 410, 520 et 640 nm, avec un bord dans l'ultraviolet), cinétique (A = 0.05 + 1.2 "
    "exp(-t/tau) à toutes les longueurs d'onde, t en secondes réelles depuis le dernier zéro), "
    "série (l'étalon k donne k × pas à 520 nm et suit la bande de 520 nm ailleurs ; chaque "
    "mesure passe à l'étalon suivant, de 1 à 8 puis à nouveau 1, ou aux valeurs de "
    "--series-values tour à tour ; un zéro revient à l'étalon 1). Les noms sans accent "
    "(cinetique, serie) valent aussi.",
    "Les valeurs anglaises des versions précédentes (blank, colour, kinetics, series, program, "
    "two, silent, A-then-B) restent acceptées.",
    "Défauts (--fault) : silence, garbage (octets de la réponse remplacés), missing-byte (dernier "
    "octet omis), extra-byte (un octet de plus), split (réponse envoyée en morceaux de "
    "--split-size octets, à --split-gap ms d'intervalle), hangup (l'instrument ferme son côté, "
    "retire son lien et s'arrête). Commandes pour --fault-on et le journal : poll, move, zero, "
    "measure, read, blank, scan, unknown.",
    "Bloc de balayage (--scan-first, --scan-count, --scan-bytes) : l'en-tête peut annoncer une "
    "autre première longueur d'onde ou un autre nombre de points que ceux envoyés, et le bloc "
    "peut s'arrêter avant la fin.",
    "Journal (--log) : une ligne par commande reçue, ses octets en hexadécimal, une tabulation, "
    "son nom.",
    "Codes de sortie : 0 arrêt normal, 1 échec au démarrage, 2 option invalide.",
};

// French names, and the English ones of earlier versions that scripts may still give.
std::optional<PollReply> PollReplyFromName(const QString& name) {
    const std::pair<const char*, PollReply> names[] = {
        {"O", PollReply::UpperO},       {"o", PollReply::LowerO},      {"N", PollReply::UpperN},
        {"n", PollReply::LowerN},       {"deux", PollReply::TwoBytes}, {"two", PollReply::TwoBytes},
        {"silence", PollReply::Silent}, {"silent", PollReply::Silent},
    };
    for (const auto& [text, reply] : names) {
        // Case matters here, unlike for the models: "O" and "o" are two different replies.
        if (name == QLatin1String(text))
            return reply;
    }
    return std::nullopt;
}

// The result points into the static table, so it stays valid; it is null for a name that matches
// neither the key nor the full name.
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

// `out` is written only when the value is good, so a refused one leaves the default in place. The
// minimum itself is accepted.
QString ReadNumber(const QString& value, double minimum, double& out) {
    bool ok = false;
    const double v = value.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < minimum)
        return QStringLiteral("nombre invalide : %1").arg(value);
    out = v;
    return {};
}

// A number of at least 0 for an option that is off until given.
QString ReadOptionalNumber(const QString& value, std::optional<double>& out) {
    double v = 0;
    const QString error = ReadNumber(value, 0.0, v);
    if (error.isEmpty())
        out = v;
    return error;
}

// Like ReadNumber for whole numbers: "3.5" and a number too big for an int fail in toInt, and
// `out` then keeps its value.
QString ReadCount(const QString& value, int minimum, int& out) {
    bool ok = false;
    const int v = value.toInt(&ok);
    if (!ok || v < minimum)
        return QStringLiteral("nombre entier invalide : %1").arg(value);
    out = v;
    return {};
}

// Range 0 to 65535: ReadCount refuses a negative number and the test here refuses 65536 and up, so
// the cast loses nothing. Both cases get the 16-bit message in place of ReadCount's own.
QString ReadWord(const QString& value, std::optional<quint16>& out) {
    int v = 0;
    const QString error = ReadCount(value, 0, v);
    if (!error.isEmpty() || v > 0xFFFF)
        return QStringLiteral("valeur sur 16 bits invalide : %1").arg(value);
    out = quint16(v);
    return {};
}

// Here 0 is a value that was given, distinct from the empty optional of an option left out.
QString ReadOptionalCount(const QString& value, std::optional<int>& out) {
    int v = 0;
    const QString error = ReadCount(value, 0, v);
    if (error.isEmpty())
        out = v;
    return error;
}

QString ReadPoll(const QString& value, InstrumentOptions& o) {
    // "N-puis-O" gives the parts N and O, "O" a single part.
    const QStringList parts = value.split(QRegularExpression(QStringLiteral("-(puis|then)-")));
    const auto first = PollReplyFromName(parts.value(0));
    // A single name serves as both replies, so the switch from one to the other changes nothing.
    // An empty second part, as in "N-puis-", matches no name and is refused below.
    const auto then = parts.size() == 2 ? PollReplyFromName(parts[1]) : first;
    if (parts.size() > 2 || !first || !then)
        return QStringLiteral("réponse à l'interrogation invalide : %1").arg(value);
    o.pollFirst = *first;
    o.pollThen = *then;
    return {};
}

// Overwrites both the speed and the zero handling, so it has to run before the readers of --baud
// and --zero; ParseOptions sees to that order.
QString ReadModel(const QString& value, InstrumentOptions& o) {
    const Model* model = ModelFromName(value);
    if (!model)
        return QStringLiteral("modèle inconnu : %1").arg(value);
    o.baud = model->baud;
    o.zero = model->zero;
    return {};
}

QString ReadZero(const QString& value, InstrumentOptions& o) {
    // Both spellings mean that the program removes the zero; any other word but "instrument" is
    // refused rather than taken for a default.
    const bool programme = value == QLatin1String("programme") || value == QLatin1String("program");
    if (value != QLatin1String("instrument") && !programme)
        return QStringLiteral("retrait du zéro invalide : %1").arg(value);
    o.zero = programme ? ZeroHandling::Program : ZeroHandling::Instrument;
    return {};
}

QString ReadSample(const QString& value, InstrumentOptions& o) {
    const auto sample = SampleFromName(value);
    if (!sample)
        return QStringLiteral("échantillon inconnu : %1").arg(value);
    o.sample = *sample;
    return {};
}

QString ReadFault(const QString& value, InstrumentOptions& o) {
    const auto fault = FaultFromName(value);
    if (!fault)
        return QStringLiteral("défaut inconnu : %1").arg(value);
    o.fault.kind = *fault;
    return {};
}

QString ReadFaultOn(const QString& value, InstrumentOptions& o) {
    o.fault.on = CommandFromName(value);
    // The word "unknown" is a valid choice even when CommandFromName finds nothing for it, so it
    // is let through here.
    if (!o.fault.on && value != QLatin1String("unknown"))
        return QStringLiteral("commande inconnue : %1").arg(value);
    // Only "unknown" gets this far without a kind. It is stored as a kind of its own, since an
    // empty choice would look the same as --fault-on left out.
    if (!o.fault.on)
        o.fault.on = CommandKind::Unknown;
    return {};
}

QString ReadRaw(const QString& value, InstrumentOptions& o) {
    bool ok = false;
    const uint word = value.toUInt(&ok, 16);
    // At most four digits keep the word within 16 bits, so the cast below cuts nothing: "1F40"
    // gives 8000 and "FFFF" the largest value, 65535.
    if (!ok || value.isEmpty() || value.size() > 4)
        return QStringLiteral("mot brut invalide (1 à 4 chiffres hexadécimaux) : %1").arg(value);
    o.raw = quint16(word);
    return {};
}

// Numbers of at least 0 separated by commas; `what` names them in the error.
QString ReadNumbers(const QString& value, const QString& what, QList<double>& out) {
    // The list given replaces the one in place instead of adding to it.
    out.clear();
    for (const QString& part : value.split(QLatin1Char(','))) {
        double v = 0;
        // An empty part is no number, so "0.12,,0.25", a trailing comma and an empty value are all
        // refused; a list that is accepted has at least one number. After an error `out` may hold
        // the parts read so far, and the message tells the caller not to use them.
        if (!ReadNumber(part, 0.0, v).isEmpty())
            return QStringLiteral("%1 invalides (nombres séparés par des virgules) : %2")
                .arg(what, value);
        out.append(v);
    }
    return {};
}

QString ReadSeriesValues(const QString& value, InstrumentOptions& o) {
    return ReadNumbers(value, QStringLiteral("valeurs de série"), o.seriesValues);
}

QString ReadSeed(const QString& value, InstrumentOptions& o) {
    bool ok = false;
    // toUInt gives 0 on failure and that is stored too; the message returned is what marks the
    // value as bad. A negative number is refused.
    o.seed = value.toUInt(&ok);
    return ok ? QString() : QStringLiteral("graine invalide : %1").arg(value);
}

// One row of the option table. `read` is a plain function pointer, so a lambda given for it must
// not capture anything. `valueName` and `help` are read as UTF-8, `name` as Latin-1.
struct OptionSpec {
    const char* name;
    const char* valueName;
    const char* help;
    Reader read;
};

// A new option takes one row here: ParseOptions and HelpText both go through the table. The order
// of the rows is the order in the help and, the model aside, the order in which values are
// applied. Each row needs its reader, which is called without a check for null.
const OptionSpec Specs[] = {
    {"link", "chemin", "Publie le périphérique sous ce lien (par défaut : le lien de COM50).",
     [](const QString& v, InstrumentOptions& o) {
         // Any text is accepted; the empty string returned means no error.
         o.link = v;
         return QString();
     }},
    {"model", "nom",
     "Vitesse de ligne et retrait du zéro d'un modèle du catalogue (par défaut vexo).", &ReadModel},
    {"baud", "n", "Vitesse de la ligne, 10 bits par octet ; 0 envoie sans attendre.",
     [](const QString& v, InstrumentOptions& o) { return ReadCount(v, 0, o.baud); }},
    {"zero", "qui", "instrument ou programme : qui retire le zéro (par défaut programme).",
     &ReadZero},
    {"poll", "réponse", "Réponse à l'interrogation (par défaut O).", &ReadPoll},
    {"poll-switch", "n",
     "Interrogations qui reçoivent la première réponse de A-puis-B (par défaut 1).",
     [](const QString& v, InstrumentOptions& o) { return ReadCount(v, 0, o.pollSwitch); }},
    {"sample", "type", "blanc, colorant, cinétique ou série (par défaut colorant).", &ReadSample},
    {"tau", "s", "Constante de temps de l'échantillon cinétique, en secondes (par défaut 60).",
     [](const QString& v, InstrumentOptions& o) {
         // ReadNumber accepts its minimum, so 0 gets through and has to be refused here: tau
         // divides the time in exp(-t/tau). A message from ReadNumber itself is passed on
         // unchanged.
         const QString e = ReadNumber(v, 0.0, o.tauSeconds);
         return e.isEmpty() && o.tauSeconds == 0.0 ? QStringLiteral("tau doit être supérieur à 0")
                                                   : e;
     }},
    {"series-step", "a", "Pas d'absorbance entre deux étalons à 520 nm (par défaut 0.15).",
     [](const QString& v, InstrumentOptions& o) { return ReadNumber(v, 0.0, o.seriesStep); }},
    {"series-values", "a,b,...",
     "Absorbances des étalons à 520 nm tour à tour, au lieu de k × pas (par exemple 0.12,0.25).",
     &ReadSeriesValues},
    {"scan-factors", "f,g,...",
     "Facteurs sur l'absorbance de l'échantillon des balayages successifs, tour à tour, comme "
     "des dilutions différentes (par exemple 1,0.6 : deux échantillons différents ; par défaut 1).",
     [](const QString& v, InstrumentOptions& o) {
         // With "1,0.6" the first and third scans use 1, the second and fourth 0.6.
         return ReadNumbers(v, QStringLiteral("facteurs de balayage"), o.scanFactors);
     }},
    {"kinetics-step", "s",
     "Chaque mesure depuis le dernier zéro avance l'échantillon cinétique de s secondes, au lieu "
     "du temps réel : des lectures identiques d'une fois à l'autre (par défaut : le temps réel).",
     [](const QString& v, InstrumentOptions& o) { return ReadOptionalNumber(v, o.kineticsStep); }},
    {"seed", "n", "Graine du bruit et des octets remplacés (par défaut 1).", &ReadSeed},
    {"noise", "sigma", "Écart type du bruit des lectures (par défaut 0.002 ; 0 : exact).",
     [](const QString& v, InstrumentOptions& o) { return ReadNumber(v, 0.0, o.noise); }},
    {"time-scale", "f",
     "Facteur sur les durées de l'instrument : 1 temps réel, 0.01 cent fois plus vite, 0 sans "
     "attente.",
     [](const QString& v, InstrumentOptions& o) { return ReadNumber(v, 0.0, o.timeScale); }},
    {"line-scale", "f",
     "Facteur sur le rythme de la ligne dans les deux sens (par défaut : celui des durées), pour "
     "rythmer la ligne quand l'instrument ne prend aucun temps.",
     [](const QString& v, InstrumentOptions& o) { return ReadOptionalNumber(v, o.lineScale); }},
    {"receive-baud", "n",
     "Rythme des octets reçus, 10 bits par octet : une commande n'est servie qu'une fois ses "
     "octets arrivés à cette vitesse (par défaut 0 : aussitôt).",
     [](const QString& v, InstrumentOptions& o) { return ReadCount(v, 0, o.receiveBaud); }},
    {"spin-us", "n",
     "Chaque échéance de l'instrument le réveille n µs plus tôt, et il attend le reste sur "
     "l'horloge : des octets à l'heure malgré un réveil lent, au prix du processeur (par défaut "
     "0 : il dort jusqu'à l'échéance).",
     [](const QString& v, InstrumentOptions& o) { return ReadCount(v, 0, o.spinUs); }},
    {"solvent-readings", "n",
     "Les n premières mesures lisent le solvant, comme un blanc mesuré point par point ; les "
     "suivantes l'échantillon (par défaut 0).",
     [](const QString& v, InstrumentOptions& o) { return ReadCount(v, 0, o.solventReadings); }},
    {"fault", "type", "Défaut mis sur les réponses (par défaut aucun).", &ReadFault},
    {"fault-after", "n", "Commandes servies normalement avant le défaut (par défaut 0).",
     [](const QString& v, InstrumentOptions& o) { return ReadCount(v, 0, o.fault.after); }},
    {"fault-on", "commande", "Le défaut ne touche que cette commande.", &ReadFaultOn},
    {"fault-count", "n", "Réponses fautives au plus ; 0 (par défaut) : toutes.",
     [](const QString& v, InstrumentOptions& o) { return ReadCount(v, 0, o.fault.count); }},
    {"split-size", "n", "Octets par morceau d'une réponse découpée (par défaut 1).",
     [](const QString& v, InstrumentOptions& o) { return ReadCount(v, 1, o.fault.splitSize); }},
    {"split-gap", "ms",
     "Pause entre les morceaux d'une réponse découpée, hors facteur de temps (par défaut 20).",
     [](const QString& v, InstrumentOptions& o) { return ReadCount(v, 0, o.splitGapMs); }},
    {"log", "fichier", "Écrit chaque commande reçue dans ce fichier.",
     [](const QString& v, InstrumentOptions& o) {
         // Only the name is kept here; the file is not opened while the options are read.
         o.logFile = v;
         return QString();
     }},
    {"early-log", "fichier",
     "Écrit dans ce fichier chaque commande reçue avant que la réponse à la précédente soit "
     "partie en entier.",
     [](const QString& v, InstrumentOptions& o) {
         o.earlyLogFile = v;
         return QString();
     }},
    {"raw", "hex",
     "Mot brut fixe pour chaque lecture et point de balayage, par exemple 1F40 pour 0.8.",
     &ReadRaw},
    {"scan-first", "nm",
     "Première longueur d'onde annoncée par l'en-tête du bloc de balayage (par défaut : la "
     "mesurée).",
     [](const QString& v, InstrumentOptions& o) { return ReadWord(v, o.scan.first); }},
    {"scan-count", "n",
     "Nombre de points annoncé par l'en-tête du bloc de balayage (par défaut : ceux envoyés).",
     [](const QString& v, InstrumentOptions& o) { return ReadWord(v, o.scan.count); }},
    {"scan-bytes", "n",
     "Le bloc de balayage s'arrête après n octets ; l'instrument se tait ensuite.",
     [](const QString& v, InstrumentOptions& o) { return ReadOptionalCount(v, o.scan.bytes); }},
    {"sweep-ms", "ms",
     "Durée de l'instrument par nm d'un blanc ou d'un balayage (par défaut 2400 / code de "
     "vitesse).",
     [](const QString& v, InstrumentOptions& o) { return ReadOptionalCount(v, o.scan.msPerNm); }},
};

// Built from the rows of Specs, so an option added there shows up without a change here. The help
// and version options come from Qt's parser and are not among these rows.
QString HelpText() {
    QList<HelpOption> help;
    for (const OptionSpec& spec : Specs)
        help.append({QStringLiteral("--") + QString::fromLatin1(spec.name),
                     QString::fromUtf8(spec.valueName), QString::fromUtf8(spec.help)});
    return CommandLineHelp(QString::fromLatin1(Usage), Description, help);
}

} // namespace

QString UsageLine() {
    return QString::fromLatin1(Usage);
}

// Without --line-scale the line follows the instrument's own scale: --time-scale 0.01 alone makes
// both a hundred times faster. With --time-scale 0 --line-scale 1 the instrument takes no time but
// its bytes keep their real pace. A line scale of 0 counts as given and does not fall back.
double LineScale(const InstrumentOptions& options) {
    return options.lineScale.value_or(options.timeScale);
}

// `arguments` starts with the program's name, which Qt skips. The result is usable when `error` is
// empty; otherwise the options may be only partly filled in.
ParsedOptions ParseOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // Kept beside the parser because isSet and value are asked for each of them below.
    QList<QCommandLineOption> options;
    for (const OptionSpec& spec : Specs) {
        options.append(QCommandLineOption(QString::fromLatin1(spec.name),
                                          QString::fromUtf8(spec.help),
                                          QString::fromUtf8(spec.valueName)));
        parser.addOption(options.last());
    }
    ParsedOptions parsed;
    // Set before anything is parsed, so that --link can replace it and the help text is there even
    // when parsing fails.
    parsed.options.link = PortDevicePath(InstrumentCom);
    parsed.helpText = HelpText();
    // parse() reports a failure and returns, where process() would print Qt's own message and end
    // the program.
    if (!parser.parse(arguments)) {
        // Qt's message is English: only the option that went wrong is taken from it.
        const QStringList unknown = parser.unknownOptionNames();
        // Takes the first quoted word of the message, the option that lacks its value; with no
        // quotes in it the name comes out empty.
        const QString option =
            QRegularExpression(QStringLiteral("'([^']*)'")).match(parser.errorText()).captured(1);
        // Qt gives unknown names without their dashes, so these are put back: one for a single
        // letter, two for a longer name. When several are unknown, the first is named.
        parsed.error = unknown.isEmpty()
                           ? QStringLiteral("il manque la valeur après %1").arg(option)
                           : QStringLiteral("option inconnue « %1%2 »")
                                 .arg(unknown[0].size() == 1 ? "-" : "--", unknown[0]);
        return parsed;
    }
    // Both flags are set before the values are read, so they hold even when a value turns out to
    // be bad.
    parsed.help = parser.isSet(help);
    parsed.version = parser.isSet(version);
    if (!parser.positionalArguments().isEmpty())
        parsed.error =
            QStringLiteral("argument inattendu « %1 »").arg(parser.positionalArguments()[0]);
    // The model first, so that --baud and --zero given beside it win.
    std::stable_partition(options.begin(), options.end(), [](const QCommandLineOption& option) {
        // The partition is stable: the other options keep the order of Specs, which settles whose
        // error is reported when two values are bad. With "--baud 9600 --model vexo" the model
        // sets 4800 first and --baud then makes it 9600, whatever their order on the command line.
        return option.names().constFirst() == QLatin1String("model");
    });
    for (const QCommandLineOption& option : options) {
        // An option that was not given keeps its default. After an error, an unexpected argument
        // included, nothing more is read, so the first message is not overwritten.
        if (!parsed.error.isEmpty() || !parser.isSet(option))
            continue;
        const QString name = option.names().constFirst();
        // Found by name, since moving the model to the front means the two lists no longer match
        // by index.
        for (const OptionSpec& spec : Specs) {
            // When an option is given twice, value() returns the last one.
            if (name == QLatin1String(spec.name))
                parsed.error = spec.read(parser.value(option), parsed.options);
        }
    }
    return parsed;
}
