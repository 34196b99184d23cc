#include "platform/SerialTrace.h"

#include "util/Ecriture.h"

#include <QDateTime>

namespace {

const char* DirectionTag(SerialTrace::Direction d) {
    return d == SerialTrace::Direction::Sent ? "TX" : "RX";
}

} // namespace

void SerialTrace::RecordBytes(Direction direction, const QByteArray& bytes) {
    for (const char c : bytes)
        entries_.append(Entry{direction, c});
    // With 9990 entries, 20 new bytes make 10010 and the oldest 10 go.
    if (entries_.size() > TraceCapacity)
        entries_.remove(0, entries_.size() - TraceCapacity);
}

void SerialTrace::RecordEvent(const QString& text) {
    log_.append(QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz ")) + text);
    if (log_.size() > LogCapacity)
        log_.remove(0, log_.size() - LogCapacity);
}

void SerialTrace::Clear() {
    entries_.clear();
    log_.clear();
}

QString SerialTrace::TraceText() const {
    QString text;
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        // Sent 01 02 and then received 0A give "TX 01 02" and, on the next line, "RX 0A".
        if (i == 0 || entries_[i].direction != entries_[i - 1].direction)
            text += (i == 0 ? QString() : QStringLiteral("\n")) +
                    QLatin1String(DirectionTag(entries_[i].direction));
        // The cast keeps bytes from 0x80 up from becoming negative where char is signed.
        text +=
            QStringLiteral(" %1").arg(quint8(entries_[i].byte), 2, 16, QLatin1Char('0')).toUpper();
    }
    return entries_.isEmpty() ? text : text + QLatin1Char('\n');
}

QString SerialTrace::LogText() const {
    return log_.isEmpty() ? QString() : log_.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool SerialTrace::WriteFile(const QString& path, const QString& text) {
    QString reason;
    if (EcritFichier(path, text.toUtf8(), reason))
        return true;
    // Written as the program ends, with no window left to tell.
    qWarning("%s", qUtf8Printable(MessageEcritureImpossible(path, reason)));
    return false;
}
