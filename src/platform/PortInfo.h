#pragma once

#include <QList>
#include <QString>

// What the system knows of a serial device, for the hint of its port: the path the port map gives,
// the device it leads to when that is another, and the adapter's description, maker and serial
// number as QSerialPortInfo reports them (empty for a built-in port or a pseudo-terminal).
struct PortDetails {
    QString path;
    QString target;
    QString description;
    QString manufacturer;
    QString serialNumber;
};

// "/dev/ttyUSB0 : FT232R USB UART, FTDI, n° de série A50285BI"; the path alone when the system
// knows nothing more. Never holds "|", which would split a hint.
QString PortHintText(const PortDetails& details);

// The serial devices the system lists, read once (listing may open built-in ports to check them).
class PortCatalogue {
public:
    PortCatalogue();
    PortDetails Details(const QString& path) const;

private:
    QList<PortDetails> known_; // by the device's path in target
};
