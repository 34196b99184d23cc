#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// The arithmetic of the Beer-Lambert window: the line through the origin, the number axis of the
// space-bar mode, the checks of a typed value and the points a repaint drops. Plain functions over
// the plot's vectors, so that they are checked alone.

// Points and determinations a calibration holds: the plot's 1025 slots.
constexpr int CapaciteBeer = 1025;
// A point enters the fit only above both thresholds: X = 0 says nothing about the slope, and an
// absorbance this small is noise.
constexpr double XMiniAjustement = 1e-9;
constexpr double AbsMiniAjustement = 0.001;
// A repaint drops the points whose absorbance is below this (over range reads 0) or not a number.
constexpr double AbsMiniPoint = 1e-6;
// The number axis of the space-bar mode starts at 0..16 and grows by 16 points.
constexpr double PasNumeros = 16;
// The maximum the mode dialog takes for a text that is not a number.
constexpr double MaxiDefautClavier = 0.1;
// A value typed above the maximum, once confirmed, sets the maximum this much above it.
constexpr double MargeMaxi = 1.05;
// The largest typed value kept: 1.05 times it, the axis built on it and the fit's sums over a
// full series all stay finite.
constexpr double GrandeurMaxiClavier = 1e300;
inline const QString NombreTropGrandTexte = QStringLiteral("Nombre trop grand");

// The slope k of A = k x c through the origin over the n points (x[i], a[i]) that pass both
// thresholds: their sum of absorbances over their sum of X values (the line through the origin and
// their mean point). 0 when no point passes.
double PenteBeer(const double* x, const double* a, int n);

// The X maximum of the space-bar mode once point n - 1 has been recorded, from `maxi`: 16 more
// while it is below n + 16.
double MaxiApresPoint(double maxi, int n);
// The X maximum of the space-bar mode for n points recorded one by one from 0..16: 16 with none,
// 32 up to 16 points, 48 up to 32, and so on.
double MaxiNumeros(int n);

// The largest absorbance of the n points, not-a-number values skipped; 0 with none.
double MaxiAbsorbance(const double* a, int n);

// Drops the points whose absorbance is below 1e-6 or not a number: the later absorbances move
// down one place. With `avecX` the X values move with them (typed values); without, they stay
// (point numbers), which renumbers the remaining points. Returns the new count.
int RetirePointsNuls(double* x, double* a, int n, bool avecX);

// A typed value: the number, or none when the text is not a number ("Nombre mal écrit").
std::optional<double> LitValeurClavier(const QString& texte);
// A typed value that asks for confirmation: negative, or above the maximum.
bool ValeurAConfirmer(double valeur, double maxi);
// The confirmation's text: the value, " positive", " ; maxi=", the maximum, then on a second line
// "    Vous confirmez ?". Numbers in the short display text.
QString TexteConfirmation(double valeur, double maxi);

// The maximum typed in the mode dialog: its absolute value; 0.1 for a text that is not a number
// and for 0, which would leave the axis empty.
double LitMaxiClavier(const QString& texte);
// A typed value beyond GrandeurMaxiClavier either way, or not finite: refused, never stored.
bool NombreTropGrand(double valeur);
// The maximum of the settings file, as the original program wrote it (regional separator) or
// with a point; `defaut` when absent, not a number or not above 0.
double LitMaxiReglage(const QString& texte, double defaut);
// The maximum as text, as the settings file and the mode dialog show it: 15 significant digits,
// the regional separator.
QString TexteMaxi(double maxi);
