// Serial devices found present, against a fake device tree: the device manager's view (sysfs and its device
// database) made by umockdev, whose preload library redirects /sys, /dev and /run/udev of this process to
// the tree. The test binary runs under umockdev-wrapper; without it the tests are skipped.
#include <umockdev.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "link/connection_setup.h"
#include "platform/com_port.h"
#include "platform/serial_devices.h"
#include "sim_process.h"

namespace kvx::testing {
namespace {

using namespace std::chrono_literals;
using platform::SerialDevice;

bool UnderFakeTree() {
    const char* preload = std::getenv("LD_PRELOAD");
    return preload && std::string(preload).find("umockdev") != std::string::npos;
}

constexpr const char* kById = "/dev/serial/by-id/";

class FakeDeviceTree : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!UnderFakeTree()) GTEST_SKIP() << "not run under umockdev-wrapper: no fake device tree";
        testbed_ = umockdev_testbed_new();
    }
    void TearDown() override {
        if (testbed_) g_object_unref(testbed_);
    }

    // A USB serial adapter: the USB device (with its strings) and its tty, linked by-id when byId is given.
    void addUsbAdapter(const std::string& bus, const std::string& node, const std::string& byId,
                       const char* manufacturer, const char* product) {
        gchar* usb = umockdev_testbed_add_device(testbed_, "usb", bus.c_str(), nullptr, "manufacturer", manufacturer,
                                                 "product", product, nullptr, "DEVTYPE", "usb_device", nullptr);
        const std::string devname = "/dev/" + node;
        const std::string links = byId.empty() ? std::string() : kById + byId + " /dev/serial/by-path/pci-" + bus;
        gchar* tty = byId.empty()
                         ? umockdev_testbed_add_device(testbed_, "tty", node.c_str(), usb, nullptr, "DEVNAME",
                                                       devname.c_str(), nullptr)
                         : umockdev_testbed_add_device(testbed_, "tty", node.c_str(), usb, nullptr, "DEVNAME",
                                                       devname.c_str(), "DEVLINKS", links.c_str(), nullptr);
        g_free(tty);
        g_free(usb);
    }
    // An on-board port of the serial core: uartType "0" is an empty slot, "4" a 16550A.
    void addOnBoard(const std::string& node, const char* uartType) {
        gchar* parent = umockdev_testbed_add_device(testbed_, "pnp", ("00:0" + node.substr(4)).c_str(), nullptr,
                                                    "id", "PNP0501", nullptr, nullptr);
        const std::string devname = "/dev/" + node;
        gchar* tty = umockdev_testbed_add_device(testbed_, "tty", node.c_str(), parent, "type", uartType, nullptr,
                                                 "DEVNAME", devname.c_str(), nullptr);
        g_free(tty);
        g_free(parent);
    }
    // A tty with no hardware behind it (a virtual console).
    void addVirtual(const std::string& node) {
        const std::string devname = "/dev/" + node;
        gchar* tty = umockdev_testbed_add_device(testbed_, "tty", node.c_str(), nullptr, nullptr, "DEVNAME",
                                                 devname.c_str(), nullptr);
        g_free(tty);
    }
    // Makes the by-id link a real link in the fake /dev, to the given device.
    void linkById(const std::string& byId, const std::string& target) {
        const std::filesystem::path dir = std::filesystem::path(umockdev_testbed_get_root_dir(testbed_)) / "dev/serial/by-id";
        std::filesystem::create_directories(dir);
        std::filesystem::create_symlink(target, dir / byId);
    }

    static std::vector<std::string> Paths(const std::vector<SerialDevice>& devices) {
        std::vector<std::string> paths;
        for (const auto& d : devices) paths.push_back(d.openPath());
        return paths;
    }

    UMockdevTestbed* testbed_ = nullptr;
};

TEST_F(FakeDeviceTree, UsbAdaptersFirstByTheirStableNamesThenOnBoardPortsWithHardware) {
    addOnBoard("ttyS10", "4");
    addOnBoard("ttyS2", "4");
    addOnBoard("ttyS1", "0");  // a slot the driver reserves, with no UART behind it
    addVirtual("tty0");
    addUsbAdapter("1-2", "ttyACM0", "", "Arduino", "Uno");  // no device database entry: no by-id link
    addUsbAdapter("1-1", "ttyUSB0", "usb-Prolific_PL2303-if00-port0", "Prolific", "PL2303 Serial Port");
    addUsbAdapter("1-3", "ttyUSB1", "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0", "FTDI", "FT232R USB UART");

    const auto devices = platform::ListSerialDevices();
    EXPECT_EQ(Paths(devices), (std::vector<std::string>{
                                  std::string(kById) + "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0",
                                  std::string(kById) + "usb-Prolific_PL2303-if00-port0",
                                  "/dev/ttyACM0",
                                  "/dev/ttyS2",
                                  "/dev/ttyS10",
                              }));
    ASSERT_EQ(devices.size(), 5u);
    EXPECT_EQ(devices[0].node, "/dev/ttyUSB1");
    EXPECT_EQ(devices[0].description, "FTDI FT232R USB UART");
    EXPECT_TRUE(devices[0].usb);
    EXPECT_EQ(devices[2].description, "Arduino Uno");
    EXPECT_EQ(devices[3].description, "on-board 16550A");
    EXPECT_FALSE(devices[3].usb);
}

TEST_F(FakeDeviceTree, ReplugKeepsEachAdapterOnItsComNumber) {
    // The same two adapters, enumerated by the kernel the other way round after a replug.
    const std::string ftdi = "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
    const std::string pl2303 = "usb-Prolific_PL2303-if00-port0";
    addUsbAdapter("1-1", "ttyUSB1", ftdi, "FTDI", "FT232R USB UART");
    addUsbAdapter("1-3", "ttyUSB0", pl2303, "Prolific", "PL2303 Serial Port");
    const auto before = platform::AssignComPorts(nullptr, platform::ListSerialDevices());

    g_object_unref(testbed_);
    testbed_ = umockdev_testbed_new();
    addUsbAdapter("1-1", "ttyUSB0", ftdi, "FTDI", "FT232R USB UART");
    addUsbAdapter("1-3", "ttyUSB1", pl2303, "Prolific", "PL2303 Serial Port");
    const auto after = platform::AssignComPorts(nullptr, platform::ListSerialDevices());

    for (const auto* ports : {&before, &after}) {
        EXPECT_EQ((*ports)[0].path, kById + ftdi);
        EXPECT_EQ((*ports)[1].path, kById + pl2303);
        EXPECT_EQ((*ports)[2].path, "");
    }
    EXPECT_EQ(before[0].node, "/dev/ttyUSB1");
    EXPECT_EQ(after[0].node, "/dev/ttyUSB0");
    EXPECT_EQ(platform::resolveComPort("COM1", nullptr), kById + ftdi);
}

TEST_F(FakeDeviceTree, NoSerialDeviceAtAllMakesTheScanSaySo) {
    addVirtual("tty0");
    addVirtual("console");
    EXPECT_TRUE(platform::ListSerialDevices().empty());
    EXPECT_EQ(platform::resolveComPort("COM1", nullptr), "");

    link::Link link;
    link.setRetryCount(1);
    link::SerialSetup setup;
    setup.comNumber = link::kAutoScanComNumber;
    setup.settle = 0ms;
    const auto result = link::ConnectSerial(link, setup);
    EXPECT_EQ(result.outcome, link::SetupOutcome::WrongDevice);
    EXPECT_FALSE(link.serialOpen());
    EXPECT_EQ(link::SetupFailureDetail(result, platform::Language::English),
              "no serial port was found (plug in the USB serial adapter)");
}

TEST_F(FakeDeviceTree, TheScanFindsAUsbAdapterWithoutAnyConfiguration) {
    // The simulated device stands behind the adapter's by-id link; no COMPORTS entry names it. The
    // simulator runs outside the fake tree: it makes its pseudo-terminal in the real /dev.
    const std::string preload = std::getenv("LD_PRELOAD");
    ::unsetenv("LD_PRELOAD");
    SimProcess device({"--no-telnet"});
    ::setenv("LD_PRELOAD", preload.c_str(), 1);
    const std::string byId = "usb-FTDI_FT232R_USB_UART_KVX907-if00-port0";
    addOnBoard("ttyS0", "0");
    addUsbAdapter("1-1", "ttyUSB0", byId, "FTDI", "FT232R USB UART");
    linkById(byId, device.serialPath());

    link::Link link;  // the default port mapping: devices found present
    link.setRetryCount(1);
    link::SerialSetup setup;
    setup.program = link::Program::Backup;
    setup.comNumber = link::kAutoScanComNumber;
    setup.deviceName = "KVX-907";
    setup.versionLength = 12;
    setup.settle = 0ms;
    const auto result = link::ConnectSerial(link, setup);
    EXPECT_EQ(result.outcome, link::SetupOutcome::Connected);
    EXPECT_EQ(result.comNumber, 1);
    EXPECT_EQ(result.serialVersion, "Version 1.05");
    link.SerialClose();
}

}  // namespace
}  // namespace kvx::testing
