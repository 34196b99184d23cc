/*
 * Rebuilds commands from a byte stream and translates between their kinds and names, all from the
 * Shapes table. Feed keeps an unfinished command in partial_ from one call to the next, and the
 * byte after ESC fixes how many bytes to wait for.
 */
#include "CommandParser.h"

#include <array>

namespace {

struct CommandShape {
    CommandKind kind;
    char letter; // after ESC; 0 for the read request
    qsizetype length;
    const char* name;
};

// ESC "1" λ high, λ low, 01 4A FF; ESC "4" start, end, 03, speed, 01 4A.
constexpr std::array<CommandShape, 7> Shapes{{
    {CommandKind::Poll, 'Z', 2, "poll"},
    {CommandKind::Move, '1', 7, "move"},
    {CommandKind::Zero, '0', 2, "zero"},
    {CommandKind::Measure, '2', 2, "measure"},
    {CommandKind::Read, 0, 1, "read"},
    {CommandKind::Blank, '4', 10, "blank"},
    {CommandKind::Scan, '5', 2, "scan"},
}};

// The read request has letter 0 in the table because it has no ESC; without the test on 0, ESC
// followed by a zero byte would pass for it.
const CommandShape* ShapeOfLetter(char letter) {
    for (const CommandShape& shape : Shapes) {
        if (shape.letter == letter && letter != 0)
            return &shape;
    }
    return nullptr;
}

} // namespace

QString CommandName(CommandKind kind) {
    for (const CommandShape& shape : Shapes) {
        if (shape.kind == kind)
            return QString::fromLatin1(shape.name);
    }
    return QStringLiteral("unknown");
}

// "unknown" is not in the table, so the name CommandName gives to Unknown does not convert back.
std::optional<CommandKind> CommandFromName(const QString& name) {
    for (const CommandShape& shape : Shapes) {
        if (name == QLatin1String(shape.name))
            return shape.kind;
    }
    return std::nullopt;
}

qsizetype CommandParser::ExpectedLength() const {
    if (partial_.size() < 2)
        return 0;
    const CommandShape* shape = ShapeOfLetter(partial_[1]);
    // Two bytes for a letter not in the table, so that the pair is closed at once as Unknown.
    return shape ? shape->length : 2;
}

QList<Command> CommandParser::Feed(const QByteArray& bytes) {
    QList<Command> commands;
    for (const char c : bytes) {
        if (partial_.isEmpty() && c != Esc) {
            const CommandKind kind = (c == 'E') ? CommandKind::Read : CommandKind::Unknown;
            commands.append(Command{kind, QByteArray(1, c)});
            continue;
        }
        // Inside a command ESC is plain data: a move to 27 nm carries 1B as its low byte and must
        // not start another command.
        partial_.append(c);
        const qsizetype expected = ExpectedLength();
        if (expected == 0 || partial_.size() < expected)
            continue;
        const CommandShape* shape = ShapeOfLetter(partial_[1]);
        commands.append(Command{shape ? shape->kind : CommandKind::Unknown, partial_});
        partial_.clear();
    }
    return commands;
}

QByteArray CommandParser::DropPartial() {
    QByteArray dropped;
    dropped.swap(partial_);
    return dropped;
}
