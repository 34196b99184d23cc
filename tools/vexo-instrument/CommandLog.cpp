/*
 * Writes commands to a text file that Open empties first; both public writers end in WriteLine,
 * which does nothing while the file is closed.
 */
#include "CommandLog.h"

QString CommandLog::Open(const QString& path) {
    if (path.isEmpty())
        return {};
    file_.setFileName(path);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return QStringLiteral("%1: %2").arg(path, file_.errorString());
    return {};
}

void CommandLog::Write(const Command& command) {
    WriteLine(command.bytes, CommandName(command.kind));
}

void CommandLog::WriteIncomplete(const QByteArray& bytes) {
    WriteLine(bytes, QStringLiteral("incomplete"));
}

void CommandLog::WriteLine(const QByteArray& bytes, const QString& name) {
    if (!file_.isOpen())
        return;
    // A poll, bytes 1B 5A, gives "1B 5A", a tab and "poll".
    file_.write(bytes.toHex(' ').toUpper() + '\t' + name.toLatin1() + '\n');
    file_.flush();
}
