#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

// How the scan block departs from what the instrument measured, for the program's tests: a
// header announcing another first wavelength or another number of points than the points sent,
// a block cut short after some bytes (the instrument then falls silent), and the time per nm of
// the blank and the scan.
struct ScanShape {
    std::optional<quint16> first; // first wavelength written in the header
    std::optional<quint16> count; // number of points written in the header
    std::optional<int> bytes;     // bytes of the block sent at most
    std::optional<int> msPerNm;   // instrument time per nm of a blank or a scan
};

// The block of `words` from `firstLambda`, shaped as asked.
QByteArray ShapedBlockReply(const ScanShape& shape, quint16 firstLambda,
                            const QList<quint16>& words);
