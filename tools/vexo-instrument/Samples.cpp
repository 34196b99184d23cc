#include "Samples.h"

#include <algorithm>
#include <cmath>

namespace {

struct Band {
    double centre; // nm
    double height; // absorbance at the centre
    double width;  // nm, the Gaussian's standard deviation
};

constexpr double MainBandCentre = 520.0;
constexpr double MainBandWidth = 30.0;

// A red-violet dye: a weak blue band, the main green band, a shoulder in the red, and the
// ultraviolet edge that rises towards the short wavelengths.
constexpr Band ColourBands[] = {
    {410.0, 0.40, 20.0}, {MainBandCentre, 0.90, MainBandWidth}, {640.0, 0.30, 50.0}};
constexpr double UvEdgeHeight = 0.60; // at 334 nm
constexpr double UvEdgeStart = 334.0;
constexpr double UvEdgeDecay = 25.0; // nm

constexpr double SolventBase = 0.040;
constexpr double SolventSlope = 0.00002; // per nm below 900 nm

// A(t) = KineticsFloor + KineticsAmplitude · exp(-t/τ)
constexpr double KineticsFloor = 0.05;
constexpr double KineticsAmplitude = 1.2;

double Gaussian(double lambda, const Band& band) {
    const double u = (lambda - band.centre) / band.width;
    return band.height * std::exp(-0.5 * u * u);
}

} // namespace

std::optional<SampleKind> SampleFromName(const QString& name) {
    // The French names, written with or without their accent, and the English ones of earlier
    // versions that scripts may still give.
    const std::pair<const char*, SampleKind> names[] = {
        {"blanc", SampleKind::Blank},        {"blank", SampleKind::Blank},
        {"colorant", SampleKind::Colour},    {"colour", SampleKind::Colour},
        {"color", SampleKind::Colour},       {"cinétique", SampleKind::Kinetics},
        {"cinetique", SampleKind::Kinetics}, {"kinetics", SampleKind::Kinetics},
        {"série", SampleKind::Series},       {"serie", SampleKind::Series},
        {"series", SampleKind::Series},
    };
    for (const auto& [text, kind] : names)
        if (name == QString::fromUtf8(text))
            return kind;
    return std::nullopt;
}

double MainBand(double lambda) {
    return Gaussian(lambda, Band{MainBandCentre, 1.0, MainBandWidth});
}

SampleModel::SampleModel(SampleKind kind, double tauSeconds, double seriesStep,
                         QList<double> seriesValues)
    : kind_(kind), tau_(tauSeconds), seriesStep_(seriesStep),
      seriesValues_(std::move(seriesValues)) {}

int SampleModel::SeriesCount() const {
    return seriesValues_.isEmpty() ? SeriesLength : int(seriesValues_.size());
}

double SampleModel::Solvent(double lambda) {
    return SolventBase + SolventSlope * std::max(0.0, 900.0 - lambda);
}

double SampleModel::Sample(double lambda, double seconds, int standard) const {
    switch (kind_) {
    case SampleKind::Blank:
        return 0.0;
    case SampleKind::Colour: {
        double a = UvEdgeHeight * std::exp(-std::max(0.0, lambda - UvEdgeStart) / UvEdgeDecay);
        for (const Band& band : ColourBands)
            a += Gaussian(lambda, band);
        return a;
    }
    case SampleKind::Kinetics:
        return KineticsFloor + KineticsAmplitude * std::exp(-std::max(0.0, seconds) / tau_);
    case SampleKind::Series:
        return (seriesValues_.isEmpty() ? seriesStep_ * standard
                                        : seriesValues_.value((standard - 1) % SeriesCount())) *
               MainBand(lambda);
    }
    return 0.0;
}
