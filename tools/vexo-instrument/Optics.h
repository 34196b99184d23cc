#pragma once

#include "Options.h"

#include <QElapsedTimer>
#include <QList>
#include <optional>
#include <random>

// What the instrument measures: the monochromator's wavelength, the zero, the blank baseline it
// keeps for its own scans, and the readings of the sample model with their noise. The solvent is
// in the cuvette for a zero or a blank, the sample for a measurement or a scan.
class Optics {
public:
    static constexpr quint16 StartLambda = 500;      // where the monochromator wakes up, nm
    static constexpr quint16 DefaultScanFirst = 380; // range scanned before any blank
    static constexpr quint16 DefaultScanLast = 660;

    explicit Optics(const InstrumentOptions& options);

    quint16 Lambda() const { return lambda_; }
    void MoveTo(quint16 lambda) { lambda_ = lambda; }

    void Zero();
    void Measure();
    // The value the read request returns: the last zero's or measurement's.
    double LastReading() const { return lastReading_; }

    // Records the blank baseline over first..last (either order).
    void Blank(quint16 first, quint16 last);
    quint16 ScanFirst() const { return scanFirst_; }
    // Absorbances of the sample against the blank, one per nm from ScanFirst().
    QList<double> Scan();

private:
    double Noise();
    // The cuvette's reading at `lambda`, the sample's absorbance multiplied by `factor`.
    double SampleReading(double lambda, double factor);

    SampleModel model_;
    ZeroHandling zeroHandling_;
    double noise_;
    std::mt19937 random_;
    std::normal_distribution<double> normal_{0.0, 1.0};
    QElapsedTimer sinceZero_;
    quint16 lambda_ = StartLambda;
    double zeroValue_ = 0.0;
    double lastReading_ = 0.0;
    int standard_ = 0;                   // standard last measured, 0 before the first one
    int solventReadings_;                // measurements still to read the solvent
    QList<double> scanFactors_;          // on the sample of each scan in turn; empty: 1
    qsizetype scans_ = 0;                // scans sent so far
    std::optional<double> kineticsStep_; // kinetics seconds per measurement; none: the clock's
    int measuresSinceZero_ = 0;
    quint16 scanFirst_ = DefaultScanFirst;
    QList<double> baseline_;
};
