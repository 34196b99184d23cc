#pragma once

#include "Faults.h"
#include "Samples.h"
#include "ScanShape.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// How the instrument answers the poll.
enum class PollReply { UpperO, LowerO, UpperN, LowerN, TwoBytes, Silent };

// Who removes the zero: the instrument itself, or the program (the instrument then sends raw
// readings, the models whose catalogue entry has ZeroManuel=1).
enum class ZeroHandling { Instrument, Program };

struct InstrumentOptions {
    QString link;
    qint32 baud = 4800; // 0: no pacing
    ZeroHandling zero = ZeroHandling::Program;
    PollReply pollFirst = PollReply::UpperO;
    PollReply pollThen = PollReply::UpperO;
    int pollSwitch = 1; // polls answered with pollFirst before pollThen
    SampleKind sample = SampleKind::Colour;
    double tauSeconds = 60.0;
    double seriesStep = 0.15;
    QList<double> seriesValues; // the standards' absorbances at 520 nm; empty: k x seriesStep
    QList<double> scanFactors;  // factors on the sample of the successive scans; empty: 1
    std::optional<double> kineticsStep; // kinetics seconds a measurement adds; none: real time
    quint32 seed = 1;
    double noise = 0.002;            // standard deviation, absorbance
    double timeScale = 1.0;          // factor on the instrument's own times
    std::optional<double> lineScale; // factor on the line's pace; the time scale when not given
    qint32 receiveBaud = 0;          // pace of the bytes received; 0: in at once
    int solventReadings = 0;         // first measurements that read the solvent
    int spinUs = 0;                  // a timer wakes this early and waits out the rest on the clock
    FaultSettings fault;
    int splitGapMs = 20;
    QString logFile;
    QString earlyLogFile; // commands that came before the reply to the one before had left
    std::optional<quint16> raw;
    ScanShape scan;
};

// The factor on the line's pace, both directions.
double LineScale(const InstrumentOptions& options);

struct ParsedOptions {
    InstrumentOptions options;
    bool help = false;
    bool version = false;
    QString helpText;
    QString error; // French, empty when the command line is valid
};

// The usage line of --help.
QString UsageLine();

// Reads the command line (arguments[0] is the program).
ParsedOptions ParseOptions(const QStringList& arguments);
