#pragma once

#include <QString>
#include <QtGlobal>

// Bounds of the timing plan of a kinetics run.
constexpr qint32 NbreMini = 15;               // fewest intervals N
constexpr qint32 NbreMaxi = 1024;             // most intervals N
constexpr quint16 DeltatMini = 2;             // shortest interval Dt, seconds
constexpr quint16 DeltatMaxi = 60;            // longest interval reachable with the Dt buttons
constexpr qint32 DureeMaxiReglage = 14400;    // longest duration set outside a run (4 h)
constexpr qint32 DureeMaxi = 65535;           // the duration is a 16-bit count of seconds
constexpr qint32 NbreAllongeDirect = 681;     // up to here a running run is lengthened by N x 3/2
constexpr quint16 SeuilEclaircissement = 512; // lengthening by Dt thins a store fuller than this
constexpr quint16 PointsRetenus = 15;         // a stopped run with more points than this is kept

// The timing plan: interval Dt (DeltatMesure, seconds), number of intervals N (NbreMax) and planned
// duration (DureeMesure, seconds). The interval buttons change Dt and recompute the duration; the
// number buttons and the number box change N, keep the duration and recompute Dt. The plan also
// mirrors the text of the number box, because a change of that text is itself a change of N.
class TPlanCinetique {
public:
    TPlanCinetique() = default;
    TPlanCinetique(quint16 deltat, qint32 nbre, quint16 duree);

    qint32 NbreMax = 64;
    quint16 DureeMesure = 128;
    quint16 DeltatMesure = 2;

    // The text the number box shows.
    const QString& TexteNbre() const { return texteNbre; }

    // Dt up outside a run: Dt + 1 up to 60 s, N cut so that the duration stays within 4 h.
    void DureeSBUp();
    // Dt up during a run (lengthening): N x 3/2 while N <= 681, else Dt + 1. Refused (false, plan
    // unchanged) when the duration would pass 65535 s. eclaircir tells that the store, holding
    // nbrePoints points, must be thinned (EclaircitPoints) because Dt grew.
    bool DureeSBUpEnCours(quint16 nbrePoints, bool& eclaircir);
    // Dt down, in any state: Dt - 1, or at 2 s, N x 2/3 (at least 15).
    void DureeSBDown();
    void NbreSpinUp();
    void NbreSpinDown();
    // The number box's text changed to texte; throws EConvertError when it is not a whole number,
    // and the plan is then unchanged (the box keeps what was typed).
    void NbreEditChange(const QString& texte);

private:
    void ActualiseDuree();
    void ActualiseNbre();
    void AfficheNbre();

    QString texteNbre = QStringLiteral("64");
};

// N clamped to 15..1024, then rounded down to a multiple of 60 from 300, of 30 from 90, of 10 from
// 30, each step on the result of the previous one.
qint32 ArrondiNbre(qint32 nbre);

// Halves a store of n points: point i takes point 2i (point 0 stays). Returns the new count.
quint16 EclaircitPoints(double* temps, double* absorbance, quint16 n);

// The regular ticks of a run, one every `pas` ms from its start, that fall after `debut` and up to
// `fin` (ms from the start): how many; 0 without a step.
qint32 EcheancesEntre(qint64 debut, qint64 fin, qint64 pas);

// The regular ticks of a run that were not taken: a tick late by a whole interval or more (the
// program paused, the machine suspended, the line held by a blank) leaves the ones between
// untaken. Told each reading asked, with the interval then in force.
class TTicksManques {
public:
    // A new run: nothing missed, no reading asked yet.
    void Remet();
    // A reading asked `instant` ms into the run, `pas` ms after the run's previous tick at best:
    // the ticks missed since the previous reading asked, added to the total. None for the first
    // reading or just after the interval changed (the timer then starts its ticks afresh).
    qint32 Note(qint64 instant, qint64 pas);
    qint32 Total() const { return total_; }

private:
    qint64 dernier_ = -1; // ms into the run of the last reading asked; -1 before the first
    qint64 pas_ = 0;
    qint32 total_ = 0;
};

// " (1 mesure prévue n'a pas été faite)", " (4 mesures prévues n'ont pas été faites)"; empty for
// none.
QString TexteTicksManques(qint32 n);

// Stopping a run keeps it when it holds more than 15 points or more than N div 2; otherwise the
// run is discarded.
bool RunRetenu(quint16 nbrePoints, qint32 nbreMax);
