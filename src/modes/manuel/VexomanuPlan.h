#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

class TSpectro;

// Bounds of a parametrised spectrum's range, in nm.
constexpr qint32 EcartMini = 50;          // the range always spans at least this much
constexpr qint32 DebutInitial = 500;      // "Mini" of a new window
constexpr qint32 FinInitiale = 800;       // "Maxi" of a new window
constexpr qint32 PasMini = 1;             // smallest step
constexpr qint32 PasMaxi = 20;            // largest step
constexpr qint32 FlecheBornes = 10;       // the arrows of Mini and Maxi move by this much
constexpr qint32 LambdaPlusPetite = 1;    // a wavelength slot of 0 marks an empty slot
constexpr qint32 LambdaPlusGrande = 1024; // the wavelength is the index of a 1025-slot vector
constexpr qint32 PasRetenusBlanc = 20;    // a blank stopped after more steps than this is kept
constexpr qint32 LongueursRetenues = 20;  // a sample scan stopped having measured fewer is dropped
constexpr int LongueurReponse = 4;        // "T" then the three bytes answering "E"

// Bounds of one range box.
struct TBornes {
    qint32 mini = 0;
    qint32 maxi = 0;
};

// The range rules: Mini goes from the instrument's lowest wavelength up to Maxi - 50, Maxi from
// Mini + 50 up to the instrument's highest wavelength. Wavelengths stay within 1..1024, the slots
// of a data vector; bounds never cross (a tiny instrument range gives mini = maxi).
TBornes BornesDebut(qint32 fin, qint32 miniLambda);
TBornes BornesFin(qint32 debut, qint32 maxiLambda);

// The wavelength measured after `lambda` on the grid of `pas`: one step on, then one more nm when
// that lands on the lower filter wavelength, then on the upper one. No end-of-range rule here.
qint32 LambdaApres(qint32 lambda, qint32 pas, qint32 filtreIR, qint32 filtreUV);

// The point after `lambda` in a scan ending at `fin`: the next grid wavelength while it does not
// pass `fin`; `fin` itself once the grid passes it, unless the scan has measured it already; none
// when the scan is over.
std::optional<qint32> PointSuivant(qint32 lambda, qint32 pas, qint32 fin, bool finMesuree,
                                   qint32 filtreIR, qint32 filtreUV);

// Every wavelength a scan of debut..fin at `pas` measures, in order.
QList<qint32> PointsDuBalayage(qint32 debut, qint32 fin, qint32 pas, qint32 filtreIR,
                               qint32 filtreUV);

// Seconds of a scan over `ecart` nm at `pas` nm with `intervalle` seconds per point:
// ecart x intervalle div pas.
qint64 DureeBalayage(qint32 ecart, qint32 intervalle, qint32 pas);

// The duration display: hours, minutes and seconds ("00:35:00"; a day or more as hours beyond 24,
// "26:00:05"); empty when the duration is negative (a bound moved past the scan).
QString TexteEstimation(qint64 secondes);

// Seconds per point learned from a blank over `ecart` nm at `pas` that took `secondes`:
// secondes x pas div ecart + 1, so never below 1.
qint32 IntervalleAppris(qint64 secondes, qint32 pas, qint32 ecart);

// Stopping a blank keeps it when the scan went more than 20 steps past its start.
bool BlancRetenu(qint32 lambda, qint32 debut, qint32 pas);
// Stopping a sample scan keeps its curve when the scan itself measured at least 20 wavelengths:
// those of the table it did not reach hold no value of it.
bool CourbeRetenue(qint32 mesurees);

// The absorbance of a complete point reply ("T" and three bytes: a status byte, then the value's
// high and low bytes); none while the reply holds any other number of bytes.
std::optional<double> AbsorbanceReponse(const QByteArray& reponse, const TSpectro& spectro);
