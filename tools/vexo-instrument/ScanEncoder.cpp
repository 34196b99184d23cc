/*
 * Turns absorbances into 16-bit counts and packs them, high byte first, into a single-reading
 * reply or a scan block with a 7-byte header.
 */
#include "ScanEncoder.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double CountsPerAbsorbance = 10000.0;
constexpr double BlockMaximum = 3.2767;
constexpr qint64 SignedLimit = 32767;
constexpr char ReadingStatus = 0x00;
constexpr char BlockMark[] = {0x02, 0x00};
constexpr char BlockStep = 0x01;

void AppendWord(QByteArray& bytes, quint16 word) {
    bytes.append(char(word >> 8));
    bytes.append(char(word & 0xFF));
}

} // namespace

// For example 0.9 gives 9000 and -0.05 gives 65535 - 500 = 65035. Large positive values stop at
// 65535, negative ones at 32768, and NaN or infinity gives 0.
quint16 WordOfAbsorbance(double a) {
    if (!std::isfinite(a))
        return 0;
    const qint64 counts = std::llround(a * CountsPerAbsorbance);
    if (counts >= 0)
        return quint16(std::min<qint64>(counts, 0xFFFF));
    return quint16(0xFFFF + std::max(counts, -SignedLimit));
}

// Capping at 32767 counts keeps a high positive point out of the words used for negatives, which
// start at 32768.
quint16 BlockWordOfAbsorbance(double a) {
    return WordOfAbsorbance(std::min(a, BlockMaximum));
}

QByteArray ReadingReplyOfWord(quint16 word) {
    QByteArray bytes(1, ReadingStatus);
    AppendWord(bytes, word);
    return bytes;
}

QByteArray ReadingReply(double a) {
    return ReadingReplyOfWord(WordOfAbsorbance(a));
}

QByteArray BlockReply(quint16 firstLambda, const QList<quint16>& words) {
    QByteArray bytes(BlockMark, sizeof BlockMark);
    AppendWord(bytes, firstLambda);
    AppendWord(bytes, quint16(words.size()));
    bytes.append(BlockStep);
    for (const quint16 word : words)
        AppendWord(bytes, word);
    return bytes;
}
