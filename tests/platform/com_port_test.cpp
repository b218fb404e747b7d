// Mapping COM port names to device paths.
#include "platform/com_port.h"

#include <gtest/gtest.h>

#include "platform/profile_file.h"
#include "temp_dir.h"

namespace kvx::platform {
namespace {

TEST(ResolveComPort, MapsThroughTheConfigurationOrFallsBack) {
    testing::TempDir dir;
    const ProfileFile config(
        dir.write("savedat.ini",
                  "[MODE]\r\nSEL=1\r\n[comports]\r\nCOM3=/dev/ttyUSB0\r\ncom4 = \"/dev/ttyACM0\"\r\n"
                  "COM5=\r\n"));
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"COM3", "/dev/ttyUSB0"},
        {"com3", "/dev/ttyUSB0"},
        {"COM4", "/dev/ttyACM0"},
        {"COM5", "/dev/ttyS4"},  // an empty entry maps like a missing one
        {"COM1", "/dev/ttyS0"},
        {"COM10", "/dev/ttyS9"},
        {"/dev/pts/7", "/dev/pts/7"},
        {"COM0", "COM0"},
        {"COM03", "COM03"},
        {"COM", "COM"},
        {"COM3x", "COM3x"},
        {"COM-1", "COM-1"},
        {"COM99999999999", "COM99999999999"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(resolveComPort(c.name, &config), c.expected);
    }
    EXPECT_EQ(resolveComPort("COM3", nullptr), "/dev/ttyS2");
    EXPECT_EQ(resolveComPort("COM3", &config), resolveComPort(comPortName(3), &config));
}

TEST(ComPortName, FormatsAndParsesTheWindowsName) {
    EXPECT_EQ(comPortName(1), "COM1");
    EXPECT_EQ(comPortName(10), "COM10");
    EXPECT_EQ(comPortNumber("cOm9"), 9);
    EXPECT_EQ(comPortNumber("COM0"), std::nullopt);
    EXPECT_EQ(comPortNumber("/dev/ttyS0"), std::nullopt);
}

}  // namespace
}  // namespace kvx::platform
