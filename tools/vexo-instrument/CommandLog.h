#pragma once

#include "CommandParser.h"

#include <QFile>
#include <QString>

// The file of the commands received: one line per command, its bytes in hexadecimal, a tab, its
// name. Each line is written out at once, so a reader sees it while the instrument runs.
class CommandLog {
public:
    // Returns an error message, empty on success; an empty path logs nothing.
    QString Open(const QString& path);
    void Write(const Command& command);
    void WriteIncomplete(const QByteArray& bytes);

private:
    void WriteLine(const QByteArray& bytes, const QString& name);

    QFile file_;
};
