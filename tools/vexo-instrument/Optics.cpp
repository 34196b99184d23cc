/*
 * Computes the instrument's readings from the sample model plus noise. Zero and Measure leave
 * their result in lastReading_, while Scan returns its values less the baseline that Blank
 * recorded. Zero also restarts the kinetics time and the series of standards, so a reading depends
 * on the calls before it.
 */
#include "Optics.h"

#include <algorithm>

namespace {

constexpr double MsPerSecond = 1000.0;

} // namespace

Optics::Optics(const InstrumentOptions& options)
    : model_(options.sample, options.tauSeconds, options.seriesStep, options.seriesValues),
      zeroHandling_(options.zero), noise_(options.noise), random_(options.seed),
      solventReadings_(options.solventReadings), scanFactors_(options.scanFactors),
      kineticsStep_(options.kineticsStep), baseline_(DefaultScanLast - DefaultScanFirst + 1, 0.0) {
    sinceZero_.start();
}

double Optics::Noise() {
    return noise_ > 0.0 ? noise_ * normal_(random_) : 0.0;
}

double Optics::SampleReading(double lambda, double factor) {
    // With a step of 5 s the first measurement after a zero is at 0 s and the third at 10 s, as
    // Measure counts after reading.
    const double seconds = kineticsStep_ ? *kineticsStep_ * measuresSinceZero_
                                         : double(sinceZero_.elapsed()) / MsPerSecond;
    // A scan before any measurement has standard_ at 0 and takes standard 1.
    return SampleModel::Solvent(lambda) +
           factor * model_.Sample(lambda, seconds, std::max(standard_, 1)) + Noise();
}

void Optics::Zero() {
    const double solvent = SampleModel::Solvent(lambda_) + Noise();
    // An instrument that removes the zero itself reads its own zero as nothing.
    zeroValue_ = zeroHandling_ == ZeroHandling::Instrument ? solvent : 0.0;
    lastReading_ = solvent - zeroValue_;
    standard_ = 0;
    measuresSinceZero_ = 0;
    sinceZero_.restart();
}

void Optics::Measure() {
    // Solvent readings advance neither the standard nor the kinetics count.
    if (solventReadings_ > 0) {
        --solventReadings_;
        lastReading_ = SampleModel::Solvent(lambda_) + Noise() - zeroValue_;
        return;
    }
    // With 8 standards, 0 becomes 1 and 8 goes back to 1.
    standard_ = standard_ % model_.SeriesCount() + 1;
    lastReading_ = SampleReading(lambda_, 1.0) - zeroValue_;
    ++measuresSinceZero_;
}

void Optics::Blank(quint16 first, quint16 last) {
    scanFirst_ = std::min(first, last);
    // Both ends count: 380 to 660 gives 281 points.
    const int count = std::max(first, last) - scanFirst_ + 1;
    baseline_.clear();
    for (int i = 0; i < count; ++i)
        baseline_.append(SampleModel::Solvent(scanFirst_ + i) + Noise());
}

QList<double> Optics::Scan() {
    const double factor = scanFactors_.isEmpty() ? 1.0 : scanFactors_[scans_ % scanFactors_.size()];
    ++scans_;
    QList<double> values;
    for (qsizetype i = 0; i < baseline_.size(); ++i)
        values.append(SampleReading(double(scanFirst_ + i), factor) - baseline_[i]);
    return values;
}
