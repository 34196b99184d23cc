#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The serial component's trace and log. The trace keeps the last TraceCapacity bytes that went
// over the line with their direction; the log keeps one time-stamped line per operation or event.
// Both are in memory until written.
class SerialTrace {
public:
    enum class Direction { Sent, Received };
    static constexpr qsizetype TraceCapacity = 10000;
    static constexpr qsizetype LogCapacity = 10000;

    void RecordBytes(Direction direction, const QByteArray& bytes);
    void RecordEvent(const QString& text);
    void Clear();

    // The trace as text: one line per run of bytes in one direction, "TX" (sent) or "RX"
    // (received) followed by the bytes in hexadecimal.
    QString TraceText() const;
    QString LogText() const;

    // Writes a text to a file (UTF-8, replacing it whole through util/Ecriture.h); false, said
    // on the error output with the file's name and the system's reason, when it cannot be.
    static bool WriteFile(const QString& path, const QString& text);

private:
    struct Entry {
        Direction direction;
        char byte;
    };
    QList<Entry> entries_;
    QStringList log_;
};
