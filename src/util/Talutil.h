#pragma once

#include <QStandardPaths>
#include <QString>
#include <stdexcept>

// Number, time and folder helpers shared by every window. Everything runs on the window thread.

// The program's data folder: the documents folder + "Kurvana" + "/". Set once by InitTalutil().
extern QString DataFolder;

// Computes DataFolder and creates its whole path when missing. Empty when the folder is there;
// otherwise the French text telling the user which folder could not be created and why.
QString InitTalutil();

// A text that is not a number, or a time that cannot be encoded. The message is French, UTF-8.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString& message);
};

// Reads a typed number under QLocale(); accepts "." or "," as decimal separator. Throws
// EConvertError when the text is not a finite number (empty text included).
double TextToReal(const QString& text);

// 7 significant digits, always "." as decimal separator, never a group separator: the form of
// every number handed to the analysis program or written to a file.
QString RealToText(double x);

// 3 significant digits with the user's decimal separator: numbers shown to the user.
QString RealToText3(double x);

// The general floating format under QLocale(): `precision` significant digits, fixed notation for
// decimal exponents -3..precision, otherwise d.dddE[-]xx with at least `minExponentDigits` digits.
// NAN, INF and -INF for the special values.
QString FormatGeneral(double x, int precision, int minExponentDigits);

// Whole seconds to a time value (days, the fraction being the time of day). Throws EConvertError
// outside 0 .. 86 399.
double SecondsToTime(qint32 seconds);

// The current time of day as a time value, between 0 and 1.
double HeureCourante();

// Whole seconds elapsed since `start`, a time of day taken earlier with HeureCourante(). A start
// before midnight read after it counts across midnight (at most one day).
qint32 ElapsedSeconds(double start);

// Whole seconds from the time of day `debut` to the time of day `fin`, going past midnight when
// `fin` is earlier; milliseconds dropped.
qint32 SecondesEntre(double debut, double fin);

// A time value written in the locale's long time format without the zone name ("01:02:05").
QString TempsTexte(double t);

// Whole seconds as the user's long time ("00:02:08"); a day or more, which a time of day cannot
// show, as hours beyond 24 ("26:00:05").
QString TexteDuree(qint32 secondes);

// Minimum and maximum of series[0 .. n-1], n >= 1. A comparison that fails on a not-a-number
// value takes that value, as the kinetics rescaling always did.
void MinMaxSeries(const double* series, quint16 n, double& mini, double& maxi);

// Appends the platform separator "/" unless the path is empty or already ends with it.
QString WithTrailingBackslash(const QString& folder);

// The folder of `location` with a trailing separator, into `path`; `path` is left unchanged when
// the system has no such folder.
void SpecialFolderPath(QStandardPaths::StandardLocation location, QString& path);
