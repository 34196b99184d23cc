/*
 * Builds a normal scan block, then overwrites header fields or cuts its end as the shape asks; the
 * offsets must follow the layout BlockReply writes.
 */
#include "ScanShape.h"

#include "ScanEncoder.h"

namespace {

constexpr qsizetype FirstAt = 2;
constexpr qsizetype CountAt = 4;

void PutWord(QByteArray& bytes, qsizetype at, quint16 word) {
    bytes[at] = char(word >> 8);
    bytes[at + 1] = char(word & 0xFF);
}

} // namespace

QByteArray ShapedBlockReply(const ScanShape& shape, quint16 firstLambda,
                            const QList<quint16>& words) {
    QByteArray bytes = BlockReply(firstLambda, words);
    if (shape.first)
        PutWord(bytes, FirstAt, *shape.first);
    if (shape.count)
        PutWord(bytes, CountAt, *shape.count);
    // Cutting comes last because PutWord needs the whole header present.
    if (shape.bytes)
        bytes.truncate(*shape.bytes);
    return bytes;
}
