/*
 * Picks the replies to spoil and spoils them. Strikes does the counting and gives the verdict;
 * Apply does not check it, so the caller must use Apply only on a struck reply. The generator is
 * seeded, so the same seed and the same calls give the same garbage.
 */
#include "Faults.h"

namespace {

struct FaultName {
    FaultKind kind;
    const char* name;
};

constexpr FaultName FaultNames[] = {
    {FaultKind::Silence, "silence"},
    {FaultKind::Garbage, "garbage"},
    {FaultKind::MissingByte, "missing-byte"},
    {FaultKind::ExtraByte, "extra-byte"},
    {FaultKind::Split, "split"},
    {FaultKind::HangUp, "hangup"},
};

// Garbage is drawn from bytes the protocol never uses (no ESC, "T", "E", "O", "N"), so that it
// cannot pass for a reply by chance.
constexpr int GarbageFirst = 0xA0;
// The bytes drawn run from A0 to DF.
constexpr int GarbageRange = 0x40;

} // namespace

std::optional<FaultKind> FaultFromName(const QString& name) {
    if (name == QLatin1String("none"))
        return FaultKind::None;
    for (const FaultName& f : FaultNames) {
        if (name == QLatin1String(f.name))
            return f.kind;
    }
    return std::nullopt;
}

FaultInjector::FaultInjector(const FaultSettings& settings, quint32 seed)
    : settings_(settings), random_(seed) {}

// A command of another kind leaves both counters alone. With after = 2 and count = 1, the third
// matching command is struck and no later one.
bool FaultInjector::Strikes(CommandKind command) {
    if (settings_.kind == FaultKind::None)
        return false;
    if (settings_.on && *settings_.on != command)
        return false;
    if (++matching_ <= settings_.after)
        return false;
    if (settings_.count > 0 && struck_ >= settings_.count)
        return false;
    ++struck_;
    return true;
}

char FaultInjector::GarbageByte() {
    return char(GarbageFirst + int(random_() % GarbageRange));
}

QList<QByteArray> FaultInjector::Apply(const QByteArray& reply) {
    switch (settings_.kind) {
    case FaultKind::None:
        return {reply};
    case FaultKind::Silence:
    case FaultKind::HangUp:
        return {};
    case FaultKind::Garbage: {
        QByteArray garbage;
        for (qsizetype i = 0; i < reply.size(); ++i)
            garbage.append(GarbageByte());
        return {garbage};
    }
    case FaultKind::MissingByte:
        // A reply of one byte becomes an empty piece.
        return {reply.left(reply.size() - 1)};
    case FaultKind::ExtraByte:
        return {reply + GarbageByte()};
    case FaultKind::Split: {
        QList<QByteArray> pieces;
        // Five bytes cut by 2 give pieces of 2, 2 and 1. splitSize must be positive, or i would
        // not advance.
        for (qsizetype i = 0; i < reply.size(); i += settings_.splitSize)
            pieces.append(reply.mid(i, settings_.splitSize));
        return pieces;
    }
    }
    return {reply};
}
