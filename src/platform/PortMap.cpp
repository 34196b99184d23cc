/*
 * Turns a COM number into a device path, through a replacement map when one is set and otherwise
 * through a table of number blocks plus one single number. The replacement is process-wide state
 * behind the three public functions.
 */
#include "platform/PortMap.h"

#include <QStandardPaths>
#include <optional>

namespace {

// A block of COM numbers served by one family of device files, numbered from 0.
struct PortBlock {
    quint32 firstCom;
    quint32 count;
    const char* devicePrefix;
};

constexpr PortBlock DefaultBlocks[] = {
    {1, 16, "/dev/ttyS"},
    {17, 16, "/dev/ttyUSB"},
    {33, 16, "/dev/ttyACM"},
};
constexpr quint32 VirtualInstrumentCom = 50;
constexpr auto VirtualInstrumentLink = "/vexo-instrument";

// An unset optional selects the defaults, whereas a map that is set but empty leaves every COM
// number without a device.
std::optional<QMap<quint32, QString>>& ReplacedMap() {
    static std::optional<QMap<quint32, QString>> map;
    return map;
}

QString DefaultDevicePath(quint32 n) {
    for (const PortBlock& block : DefaultBlocks) {
        // COM18 falls in the block that starts at 17, so 18 - 17 gives /dev/ttyUSB1.
        if (n >= block.firstCom && n < block.firstCom + block.count)
            return QLatin1String(block.devicePrefix) + QString::number(n - block.firstCom);
    }
    if (n == VirtualInstrumentCom)
        return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
               QLatin1String(VirtualInstrumentLink);
    return {};
}

} // namespace

QString PortDevicePath(quint32 n) {
    const auto& map = ReplacedMap();
    if (map)
        return map->value(n);
    return DefaultDevicePath(n);
}

void SetPortMap(const QMap<quint32, QString>& map) {
    ReplacedMap() = map;
}

void ResetPortMap() {
    ReplacedMap().reset();
}
