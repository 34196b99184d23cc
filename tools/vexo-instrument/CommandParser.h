#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The commands the instrument understands. Every command but the read request starts with ESC and
// a letter naming it.
enum class CommandKind { Poll, Move, Zero, Measure, Read, Blank, Scan, Unknown };

struct Command {
    CommandKind kind = CommandKind::Unknown;
    QByteArray bytes;
};

constexpr char Esc = 0x1B;

// The name written in the command log and accepted by --fault-on.
QString CommandName(CommandKind kind);
std::optional<CommandKind> CommandFromName(const QString& name);

// Cuts the received byte stream into commands, whatever the chunks. A byte that starts no command
// is an Unknown command of its own; so is ESC followed by a letter that names none.
class CommandParser {
public:
    QList<Command> Feed(const QByteArray& bytes);
    bool HasPartial() const { return !partial_.isEmpty(); }
    // Drops an incomplete command (the line went quiet in the middle of it); returns its bytes.
    QByteArray DropPartial();

private:
    // Length of the command that `partial_` begins, 0 while its letter has not arrived.
    qsizetype ExpectedLength() const;

    QByteArray partial_;
};
