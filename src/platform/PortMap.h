#pragma once

#include <QMap>
#include <QString>

// COM port numbers to device files, so that the port choice and the messages keep their COM
// numbers. Default map: COM1-16 /dev/ttyS0-15, COM17-32 /dev/ttyUSB0-15, COM33-48
// /dev/ttyACM0-15, COM50 the virtual instrument's link "vexo-instrument" in the runtime folder.

// The device file of COMn, "" when COMn has no device.
QString PortDevicePath(quint32 n);

// Replaces the whole map (the settings file's [Ports] section); ResetPortMap() restores the
// default one.
void SetPortMap(const QMap<quint32, QString>& map);
void ResetPortMap();
