#pragma once

#include <QList>
#include <QString>
#include <optional>

// What sits in the cuvette when the user measures (the solvent is there for a zero or a blank).
enum class SampleKind { Blank, Colour, Kinetics, Series };

std::optional<SampleKind> SampleFromName(const QString& name);

// Absorbances of the samples, in absorbance units, without noise. Wavelengths in nm.
class SampleModel {
public:
    static constexpr int SeriesLength = 8;

    // `seriesValues`, when given, are the standards' absorbances at the band's peak, in turn.
    SampleModel(SampleKind kind, double tauSeconds, double seriesStep,
                QList<double> seriesValues = {});

    // Standards of the series before it starts again from the first.
    int SeriesCount() const;

    // The cuvette filled with the solvent, against air.
    static double Solvent(double lambda);
    // The sample over the solvent. `seconds` is the time since the last zero (the reaction starts
    // when the sample goes in); `standard` is the number of the standard, 1..SeriesCount().
    double Sample(double lambda, double seconds, int standard) const;

private:
    SampleKind kind_;
    double tau_;
    double seriesStep_;
    QList<double> seriesValues_;
};

// The band that colours the solution and the series' standards: 1 at its peak, 520 nm.
double MainBand(double lambda);
