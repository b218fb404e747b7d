// Mapping COM port names to device paths.
#include "platform/com_port.h"

#include <gtest/gtest.h>

#include "platform/profile_file.h"
#include "temp_dir.h"

namespace kvx::platform {
namespace {

// Usb builds a SerialDevice from a node, a by-id path and a description with its last field true.
// OnBoard sets that field false, leaves the by-id path empty and gives a fixed description; the
// sort test below orders devices by this flag.
SerialDevice Usb(const char* node, const char* byId, const char* description) {
    return {node, byId, description, true};
}
SerialDevice OnBoard(const char* node) { return {node, "", "on-board 16550A", false}; }

// Entries match whatever the section's or key's case and lose their spaces and quotes. COM1 and
// COM2 take the present devices that no entry names, in list order: COM1 gets ttyUSB0's by-id path
// and COM2 gets ttyS0, because COM4's entry already claims ttyACM0. A name that does not parse as
// a COM number is returned unchanged.
TEST(ResolveComPort, EntriesWinAndTheOtherNamesTakeTheDevicesPresent) {
    testing::TempDir dir;
    const ProfileFile config(
        dir.write("savedat.ini",
                  "[MODE]\r\nSEL=1\r\n[comports]\r\nCOM3=/dev/ttyUSB7\r\ncom4 = \"/dev/ttyACM0\"\r\n"
                  "COM5=\r\nCOM12=/dev/ttyS11\r\n"));
    const std::vector<SerialDevice> present = {
        Usb("/dev/ttyUSB0", "/dev/serial/by-id/usb-FTDI_A-if00-port0", "FTDI FT232R USB UART"),
        Usb("/dev/ttyACM0", "", "Arduino Uno"),  // named by COM4's entry: not given a second name
        OnBoard("/dev/ttyS0"),
    };
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"COM3", "/dev/ttyUSB7"},
        {"com3", "/dev/ttyUSB7"},
        {"COM4", "/dev/ttyACM0"},
        {"COM1", "/dev/serial/by-id/usb-FTDI_A-if00-port0"},
        {"COM2", "/dev/ttyS0"},
        {"COM5", ""},  // an empty entry maps like a missing one; no device is left for it
        {"COM9", ""},
        {"COM10", ""},  // beyond the list, only an entry serves
        {"COM12", "/dev/ttyS11"},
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
        EXPECT_EQ(resolveComPort(c.name, &config, present), c.expected);
    }
    // With no configuration, nothing is claimed and devices number in list order (COM1 ttyUSB0,
    // COM2 ttyACM0), so COM3 lands on ttyS0.
    EXPECT_EQ(resolveComPort("COM3", nullptr, present), "/dev/ttyS0");
    EXPECT_EQ(resolveComPort("COM1", nullptr, {}), "");
}

// The slots are numbered from 1. The COM2 entry takes slot 2 and marks it configured, which pushes
// ttyS0 to slot 3. The uppercase section name is found too, and ttyUSB0 has no by-id name, so its
// path is its node.
TEST(AssignComPorts, ListsEachNameWithWhereItComesFrom) {
    testing::TempDir dir;
    const ProfileFile config(dir.write("saveinfo.dat", "[COMPORTS]\r\nCOM2=/dev/pts/4\r\n"));
    const auto ports = AssignComPorts(&config, {Usb("/dev/ttyUSB0", "", "FTDI FT232R USB UART"), OnBoard("/dev/ttyS0")});
    ASSERT_EQ(ports.size(), static_cast<std::size_t>(kComPortCount));
    EXPECT_EQ(ports[0].number, 1);
    EXPECT_EQ(ports[0].path, "/dev/ttyUSB0");
    EXPECT_EQ(ports[0].description, "FTDI FT232R USB UART");
    EXPECT_FALSE(ports[0].configured);
    EXPECT_EQ(ports[1].path, "/dev/pts/4");
    EXPECT_TRUE(ports[1].configured);
    EXPECT_EQ(ports[2].node, "/dev/ttyS0");
    for (std::size_t i = 3; i < ports.size(); ++i) EXPECT_EQ(ports[i].path, "") << ports[i].number;
}

// USB devices with a by-id name come first, ordered by that name, so usb-A comes before usb-B.
// Then comes the USB device without one, then the on-board ports ordered by their number, so ttyS2
// comes before ttyS10.
TEST(SortForComNumbers, UsbByStableNameThenOnBoardByNumber) {
    std::vector<SerialDevice> devices = {
        OnBoard("/dev/ttyS10"), OnBoard("/dev/ttyS2"), Usb("/dev/ttyUSB0", "", "no database entry"),
        Usb("/dev/ttyUSB1", "/dev/serial/by-id/usb-B", "B"), Usb("/dev/ttyUSB2", "/dev/serial/by-id/usb-A", "A"),
    };
    SortForComNumbers(devices);
    std::vector<std::string> order;
    for (const auto& d : devices) order.push_back(d.node);
    EXPECT_EQ(order, (std::vector<std::string>{"/dev/ttyUSB2", "/dev/ttyUSB1", "/dev/ttyUSB0", "/dev/ttyS2",
                                               "/dev/ttyS10"}));
}

// Parsing ignores letter case and gives no number for COM0 or for a device path.
TEST(ComPortName, FormatsAndParsesTheWindowsName) {
    EXPECT_EQ(comPortName(1), "COM1");
    EXPECT_EQ(comPortName(10), "COM10");
    EXPECT_EQ(comPortNumber("cOm9"), 9);
    EXPECT_EQ(comPortNumber("COM0"), std::nullopt);
    EXPECT_EQ(comPortNumber("/dev/ttyS0"), std::nullopt);
}

}  // namespace
}  // namespace kvx::platform
