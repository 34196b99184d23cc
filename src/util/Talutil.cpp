/*
 * Converts between numbers, times of day and texts, and works out the folder where the program
 * keeps its data. Typed numbers come in through TextToReal; numbers go out through FormatGeneral,
 * to which RealToText and RealToText3 pass their own precision and exponent width. Times are
 * fractions of a day, rounded to whole milliseconds before they are split into seconds or shown.
 * DataFolder is shared state and stays empty until InitTalutil has run. The decimal separator is
 * asked of the default QLocale at each call, so a change of locale acts on the next number.
 */
#include "util/Talutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTime>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

QString DataFolder;

namespace {

constexpr qint32 SecondsPerDay = 86400;
constexpr qint64 MsecsPerDay = 86400000;
constexpr int RealToTextPrecision = 7;
constexpr int RealToText3Precision = 3;
// RealToText3 writes two exponent digits only for these magnitudes.
constexpr double PetitExposant = 1e-10;
constexpr double GrandExposant = 1e10;

QString DecimalSeparator() {
    return QLocale().decimalPoint();
}

// The exponent as this program writes it: "E", a minus sign only, at least `minDigits` digits.
QString Exposant(const QString& exposant, int minDigits) {
    // toInt takes the sign and the leading zero that to_chars writes: "+07" is 7 and "-05" is -5,
    // which one minimum digit turns into "E7" and "E-5".
    const int valeur = exposant.toInt();
    return QStringLiteral("E%1%2")
        .arg(valeur < 0 ? QStringLiteral("-") : QString())
        .arg(std::abs(valeur), minDigits, 10, QLatin1Char('0'));
}

// The long time format without its zone name: every "t" outside quoted text goes.
QString LongTimeFormatWithoutZone() {
    const QString format = QLocale().timeFormat(QLocale::LongFormat);
    QString result;
    bool quoted = false;
    for (const QChar c : format) {
        // The quotes themselves stay in the format, because QTime::toString needs them to tell
        // literal text from fields.
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('t'))
            result += c;
    }
    // Dropping the zone from "HH:mm:ss t" leaves a blank at the end, hence the trim.
    return result.trimmed();
}

} // namespace

EConvertError::EConvertError(const QString& message)
    : std::runtime_error(message.toUtf8().toStdString()) {}

QString InitTalutil() {
    QString documents;
    SpecialFolderPath(QStandardPaths::DocumentsLocation, documents);
    const QString dossier = documents + QStringLiteral("Kurvana");
    DataFolder = WithTrailingBackslash(dossier);
    // A new account may have no documents folder yet: every missing level is made.
    std::error_code erreur;
    std::filesystem::create_directories(QFile::encodeName(dossier).toStdString(), erreur);
    // Whether the folder is there decides the result, not the error code.
    if (QFileInfo(dossier).isDir())
        return QString();
    // The message needs a reason even when the creation reported no error.
    if (!erreur)
        erreur = std::make_error_code(std::errc::not_a_directory);
    return QStringLiteral("Impossible de créer le dossier des données %1 : %2.\n"
                          "Les réglages et les mesures ne pourront pas y être enregistrés.")
        .arg(QDir::toNativeSeparators(dossier), QString::fromLocal8Bit(erreur.message()));
}

double TextToReal(const QString& text) {
    const QString separator = DecimalSeparator();
    QString local = text;
    if (separator != QLatin1String(".")) {
        // Just the first point is exchanged, so "1.2.3" still fails in the conversion.
        const qsizetype point = local.indexOf(QLatin1Char('.'));
        if (point >= 0)
            local.replace(point, 1, separator);
    } else {
        // A comma is taken as a decimal separator here, not as a group separator: "1,234" reads as
        // 1.234.
        const qsizetype comma = local.indexOf(QLatin1Char(','));
        if (comma >= 0)
            local[comma] = QLatin1Char('.');
    }
    QLocale locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(local.trimmed(), &ok);
    // The finite test also refuses texts that convert to an infinity or a not-a-number.
    if (!ok || !std::isfinite(value))
        throw EConvertError(
            QStringLiteral("'%1' n'est pas une valeur numérique correcte").arg(text));
    return value;
}

// With x = 1234.5, precision 3 and one exponent digit, to_chars gives "1.23e+03"; the text is cut
// at the "e" and the exponent rewritten, which makes "1.23E3".
QString FormatGeneral(double x, int precision, int minExponentDigits) {
    if (std::isnan(x))
        return QStringLiteral("NAN");
    if (std::isinf(x))
        return x > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Negative zero compares equal to 0 too, so "-0" is not written.
    if (x == 0)
        return QStringLiteral("0");
    // The C library's %g: fixed notation unless the exponent is below -4 or reaches the precision,
    // trailing zeros dropped. to_chars ignores the C library's locale, which the application sets
    // from the environment.
    char buffer[64];
    const auto fin =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, precision);
    // to_chars writes no terminating zero: the length comes from fin.ptr.
    QString text = QString::fromLatin1(buffer, fin.ptr - buffer);
    QString exposant;
    if (const qsizetype e = text.indexOf(QLatin1Char('e')); e >= 0) {
        exposant = Exposant(text.mid(e + 1), minExponentDigits);
        text.truncate(e);
    }
    return text.replace(QLatin1Char('.'), DecimalSeparator()) + exposant;
}

QString RealToText(double x) {
    QString text = FormatGeneral(x, RealToTextPrecision, 2);
    const QString separator = DecimalSeparator();
    if (separator != QLatin1String(".")) {
        const qsizetype at = text.indexOf(separator);
        if (at >= 0)
            text.replace(at, separator.size(), QLatin1String("."));
    }
    return text;
}

QString RealToText3(double x) {
    const double magnitude = std::fabs(x);
    const bool twoDigits = std::isnan(x) || magnitude < PetitExposant || magnitude >= GrandExposant;
    return FormatGeneral(x, RealToText3Precision, twoDigits ? 2 : 1);
}

double SecondsToTime(qint32 seconds) {
    // 86 400 is refused because it would give 1.0, the start of another day rather than a time of
    // day.
    if (seconds < 0 || seconds >= SecondsPerDay)
        throw EConvertError(QStringLiteral("Argument incorrect pour le codage de l'heure"));
    const qint32 hours = seconds / 3600;
    const qint32 rest = seconds - 3600 * hours;
    const qint32 minutes = rest / 60;
    return (hours * 3600 + minutes * 60 + (rest - 60 * minutes)) / double(SecondsPerDay);
}

double HeureCourante() {
    return QTime::currentTime().msecsSinceStartOfDay() / double(MsecsPerDay);
}

qint32 ElapsedSeconds(double start) {
    return SecondesEntre(start, HeureCourante());
}

qint32 SecondesEntre(double debut, double fin) {
    // A negative difference is a run that went past midnight: it is counted on the next day.
    qint64 msecs = std::llround((fin - debut) * MsecsPerDay) % MsecsPerDay;
    // The remainder keeps the sign of the difference. From 86 390 s to 5 s it is -86 385 000 ms,
    // and adding a day gives 15 000 ms, that is 15 s.
    if (msecs < 0)
        msecs += MsecsPerDay;
    return qint32(msecs / 1000);
}

QString TempsTexte(double t) {
    // The whole days are taken off first, so 1.25 shows as six o'clock. A fraction just below 1
    // can round up to 86 400 000 ms, which QTime does not accept; the remainder brings it back to
    // 0.
    const qint64 msecs = std::llround((t - std::floor(t)) * MsecsPerDay) % MsecsPerDay;
    return QTime::fromMSecsSinceStartOfDay(int(msecs)).toString(LongTimeFormatWithoutZone());
}

QString TexteDuree(qint32 secondes) {
    constexpr qint32 SecondesParJour = 86400;
    // The range is tested first because SecondsToTime throws outside it.
    if (secondes >= 0 && secondes < SecondesParJour)
        return TempsTexte(SecondsToTime(secondes));
    return QStringLiteral("%1:%2:%3")
        .arg(secondes / 3600, 2, 10, QLatin1Char('0'))
        .arg(secondes / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(secondes % 60, 2, 10, QLatin1Char('0'));
}

void MinMaxSeries(const double* series, quint16 n, double& mini, double& maxi) {
    mini = series[0];
    maxi = series[0];
    for (quint16 i = 1; i < n; ++i) {
        const double v = series[i];
        // The comparisons are negated on purpose: "v > maxi" would be false for a not-a-number
        // value and would skip it.
        if (!(v <= maxi))
            maxi = v;
        else if (!(v >= mini))
            mini = v;
    }
}

QString WithTrailingBackslash(const QString& folder) {
    // An empty path stays empty, since adding the separator would turn it into the root folder.
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

void SpecialFolderPath(QStandardPaths::StandardLocation location, QString& path) {
    const QString found = QStandardPaths::writableLocation(location);
    if (!found.isEmpty())
        path = WithTrailingBackslash(found);
}
