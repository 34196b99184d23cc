#pragma once

#include "CommandParser.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <random>

// Faults the instrument can put on its replies, on demand.
enum class FaultKind { None, Silence, Garbage, MissingByte, ExtraByte, Split, HangUp };

std::optional<FaultKind> FaultFromName(const QString& name);

struct FaultSettings {
    FaultKind kind = FaultKind::None;
    int after = 0;                 // matching commands answered normally first
    std::optional<CommandKind> on; // only this command; every command when empty
    int count = 0;                 // faulty replies at most; 0 = no limit
    int splitSize = 1;             // bytes per piece of a split reply
};

// Decides which replies a fault strikes and alters them.
class FaultInjector {
public:
    FaultInjector(const FaultSettings& settings, quint32 seed);

    FaultKind Kind() const { return settings_.kind; }
    // Called once per command received; true when the fault strikes its reply.
    bool Strikes(CommandKind command);
    // The reply as the faulty instrument sends it, in pieces (none for silence).
    QList<QByteArray> Apply(const QByteArray& reply);

private:
    char GarbageByte();

    FaultSettings settings_;
    int matching_ = 0;
    int struck_ = 0;
    std::mt19937 random_;
};
