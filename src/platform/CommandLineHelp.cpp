/*
 * Builds the French texts for help, version and wrong usage as strings; printing them is left to
 * the caller. For the help text, paragraphs and option descriptions are split into words and then
 * filled into lines, while the usage line and option names go in unwrapped. The help and error
 * texts share one usage prefix.
 */
#include "platform/CommandLineHelp.h"

#include "platform/Release.h"

namespace {

constexpr int Width = 79;
const QString OptionIndent = QStringLiteral("  ");
const QString TextIndent = QStringLiteral("      ");
const QString UsagePrefix = QStringLiteral("Utilisation : ");

// The words of `text`, French punctuation kept with the word it belongs to ("mot :", "« mot").
QStringList Words(const QString& text) {
    static const QStringList after{":", ";", "!", "?", "»"};
    QStringList words;
    bool glueNext = false;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // "Voir « aide » !" gives two entries, "Voir" and "« aide » !", so a line break can't part
        // a mark from its word.
        if (!words.isEmpty() && (glueNext || after.contains(word)))
            words.last() += QLatin1Char(' ') + word;
        else
            words << word;
        glueNext = word == QStringLiteral("«");
    }
    return words;
}

// Words of `text` on lines of at most Width characters, each line starting with `indent`.
QString Wrapped(const QString& text, const QString& indent) {
    QString out;
    QString line = indent;
    for (const QString& word : Words(text)) {
        // After a 6-character indent, a line of 70 takes a word of 8 (70 + 1 + 8 = 79) but not one
        // of 9. The first test keeps a word too long for any line from leaving an empty line
        // before it.
        if (line.size() > indent.size() && line.size() + 1 + word.size() > Width) {
            out += line + QLatin1Char('\n');
            line = indent;
        }
        if (line.size() > indent.size())
            line += QLatin1Char(' ');
        line += word;
    }
    return out + line + QLatin1Char('\n');
}

} // namespace

QString CommandLineHelp(const QString& usage, std::span<const char* const> paragraphs,
                        const QList<HelpOption>& options) {
    QString text = UsagePrefix + usage + QLatin1Char('\n');
    for (const char* paragraph : paragraphs)
        text += QLatin1Char('\n') + Wrapped(QString::fromUtf8(paragraph), QString());
    text += QStringLiteral("\nOptions :\n");
    const HelpOption help{QStringLiteral("-h, --help"), QString(),
                          QStringLiteral("Affiche cette aide et s'arrête.")};
    const HelpOption version{QStringLiteral("--version"), QString(),
                             QStringLiteral("Affiche la version et sa date, et s'arrête.")};
    for (const HelpOption& option : QList<HelpOption>{help, version} + options) {
        text += OptionIndent + option.names;
        if (!option.value.isEmpty())
            text += QStringLiteral(" <") + option.value + QLatin1Char('>');
        text += QLatin1Char('\n') + Wrapped(option.text, TextIndent);
    }
    return text;
}

QString VersionText(const QString& program) {
    return QStringLiteral("%1 %2 (%3)\n")
        .arg(program, QLatin1String(ReleaseVersion), QLatin1String(ReleaseDate));
}

QString UsageErrorText(const QString& program, const QString& problem, const QString& usage) {
    // One arg() call fills all markers in a single pass, so a "%1" inside the user's own argument
    // stays as typed.
    return QStringLiteral("%1 : %2\n%3%4\nVoir « %1 --help ».\n")
        .arg(program, problem, UsagePrefix, usage);
}
