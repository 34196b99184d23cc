// COM numbers to device files: the default map and its replacement.
#include "platform/PortMap.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

TEST(PortMap, CarteParDefaut) {
    // The map is shared by the whole process, so the test does not rely on what ran before it.
    ResetPortMap();
    struct Cas {
        quint32 com;
        const char* device;
    };
    // Each block of 16 numbers starts its devices again from 0: 17 is ttyUSB0 and 33 is ttyACM0.
    const Cas cas[] = {
        {0, ""},
        {1, "/dev/ttyS0"},
        {16, "/dev/ttyS15"},
        {17, "/dev/ttyUSB0"},
        {32, "/dev/ttyUSB15"},
        {33, "/dev/ttyACM0"},
        {48, "/dev/ttyACM15"},
        {49, ""},
        {51, ""},
        {4294967295u, ""},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(PortDevicePath(c.com), QString::fromLatin1(c.device)) << c.com;
    // This path depends on the user's runtime folder, so it is built here instead of standing in
    // the table.
    EXPECT_EQ(PortDevicePath(50),
              QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
                  "/vexo-instrument");
}

// A given map is not merged with the default one: numbers it does not name lose their device.
TEST(PortMap, UneCarteDonneeRemplaceToutLaCarte) {
    SetPortMap({{3, "/tmp/pty-3"}, {50, "/tmp/instrument"}});
    EXPECT_EQ(PortDevicePath(3), "/tmp/pty-3");
    EXPECT_EQ(PortDevicePath(50), "/tmp/instrument");
    EXPECT_EQ(PortDevicePath(1), "");
    EXPECT_EQ(PortDevicePath(17), "");
    SetPortMap({});
    EXPECT_EQ(PortDevicePath(3), "");
    ResetPortMap();
    EXPECT_EQ(PortDevicePath(1), "/dev/ttyS0");
}

} // namespace
