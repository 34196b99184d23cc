// The hint of a port: its device and what the system knows of the adapter.
#include "platform/PortInfo.h"

#include "PtyPair.h"

#include <gtest/gtest.h>

TEST(PortHintText, GivesThePathThenWhatTheSystemKnows) {
    const struct {
        PortDetails details;
        QString text;
    } cases[] = {
        {{"/dev/ttyS0", "/dev/ttyS0", "", "", ""}, "/dev/ttyS0"},
        {{"/dev/ttyUSB0", "/dev/ttyUSB0", "FT232R USB UART", "FTDI", "A50285BI"},
         "/dev/ttyUSB0 : FT232R USB UART, FTDI, n° de série A50285BI"},
        {{"/dev/ttyACM0", "/dev/ttyACM0", "USB Serial", " ", ""}, "/dev/ttyACM0 : USB Serial"},
        {{"/dev/serial/by-id/usb-Prolific", "/dev/ttyUSB1", "", "Prolific", ""},
         "/dev/serial/by-id/usb-Prolific (/dev/ttyUSB1) : Prolific"},
        // "|" would cut the hint in two.
        {{"/dev/ttyUSB2", "", "A|B", "", "7"}, "/dev/ttyUSB2 : A/B, n° de série 7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PortHintText(c.details), c.text);
}

TEST(PortCatalogue, ALinkLeadsToItsDeviceThatTheSystemDoesNotList) {
    PtyPair pty;
    ASSERT_TRUE(pty.IsValid());
    const PortDetails details = PortCatalogue().Details(pty.LinkPath());
    EXPECT_EQ(details.path, pty.LinkPath());
    EXPECT_EQ(details.target, pty.DevicePath());
    EXPECT_EQ(PortHintText(details), pty.LinkPath() + " (" + pty.DevicePath() + ")");
}
