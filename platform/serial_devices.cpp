/*
 * Lists the tty devices udev knows, keeps those with hardware behind them and describes each, then
 * orders them for COM numbering. ListSerialDevices enumerates the "tty" subsystem, opens each
 * entry from its syspath and hands it to Describe, which filters it and fills a SerialDevice;
 * SortForComNumbers then ranks and sorts the list. Every udev handle sits in a UdevPtr and is
 * released when it goes out of scope, so strings are copied out with Text before that happens.
 */
#include "platform/serial_devices.h"

#include <libudev.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <string_view>

namespace kvx::platform {

namespace {

struct UdevDeleter {
    void operator()(udev* u) const { udev_unref(u); }
    void operator()(udev_enumerate* e) const { udev_enumerate_unref(e); }
    void operator()(udev_device* d) const { udev_device_unref(d); }
};
template <typename T>
using UdevPtr = std::unique_ptr<T, UdevDeleter>;

// A null from udev, meaning a missing attribute or property, becomes an empty string.
std::string Text(const char* value) { return value ? std::string(value) : std::string(); }

// UART names of the serial core's "type" attribute (PORT_* of the kernel's serial_core.h), for the
// description of an on-board port.
constexpr std::array<std::string_view, 5> kUartNames = {"", "8250", "16450", "16550", "16550A"};
constexpr std::string_view kNoUart = "0";

// Reads the attribute as a decimal index into kUartNames, giving up at the first non-digit or once
// the index passes the table: "2" gives "on-board 16450", while "", "0", "9" or "2a" give the
// generic text.
std::string OnBoardDescription(std::string_view uartType) {
    std::size_t index = 0;
    for (char c : uartType) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return "on-board serial port";
        index = index * 10 + static_cast<std::size_t>(c - '0');
        if (index >= kUartNames.size()) return "on-board serial port";
    }
    return index > 0 && index < kUartNames.size() ? "on-board " + std::string(kUartNames[index])
                                                   : "on-board serial port";
}

std::string ByIdLink(udev_device* device) {
    constexpr std::string_view kById = "/dev/serial/by-id/";
    // DEVLINKS is space-separated; the first entry under the by-id directory with a name after the
    // prefix wins, and a missing property yields an empty string.
    const std::string links = Text(udev_device_get_property_value(device, "DEVLINKS"));
    std::size_t at = 0;
    while (at < links.size()) {
        const std::size_t end = std::min(links.find(' ', at), links.size());
        const std::string_view link(links.data() + at, end - at);
        if (link.starts_with(kById) && link.size() > kById.size()) return std::string(link);
        at = end + 1;
    }
    return {};
}

std::string UsbDescription(udev_device* usbDevice) {
    std::string vendor = Text(udev_device_get_sysattr_value(usbDevice, "manufacturer"));
    std::string product = Text(udev_device_get_sysattr_value(usbDevice, "product"));
    if (product.empty()) product = Text(udev_device_get_property_value(usbDevice, "ID_MODEL_FROM_DATABASE"));
    if (vendor.empty()) vendor = Text(udev_device_get_property_value(usbDevice, "ID_VENDOR_FROM_DATABASE"));
    // The vendor is left out when the product already starts with it: vendor "V" with product "V
    // P" gives "V P", and with product "P" also gives "V P".
    if (vendor.empty() || product.starts_with(vendor)) return product.empty() ? "USB serial adapter" : product;
    return product.empty() ? vendor : vendor + " " + product;
}

// The serial device behind one tty, or nothing when it is not a port with hardware behind it.
bool Describe(udev_device* tty, SerialDevice& out) {
    out.node = Text(udev_device_get_devnode(tty));
    if (out.node.empty() || udev_device_get_parent(tty) == nullptr) return false;
    if (Text(udev_device_get_syspath(tty)).find("/devices/virtual/") != std::string::npos) return false;
    const char* uartType = udev_device_get_sysattr_value(tty, "type");
    // A tty without the type attribute is kept; only the value "0" drops it.
    if (uartType && std::string_view(uartType) == kNoUart) return false;
    // The parent is owned by the tty's device object.
    if (udev_device* usb = udev_device_get_parent_with_subsystem_devtype(tty, "usb", "usb_device")) {
        out.usb = true;
        out.description = UsbDescription(usb);
        out.byIdLink = ByIdLink(tty);
    } else {
        out.description = uartType ? OnBoardDescription(uartType) : "serial port";
    }
    return true;
}

// "ttyS10" after "ttyS2": runs of digits compare by value.
bool NaturalLess(std::string_view a, std::string_view b) {
    // Digit runs lose their leading zeros, then the shorter run is smaller and equal lengths
    // compare as text: "2" against "10" is decided by length, and "007" equals "7".
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const bool da = std::isdigit(static_cast<unsigned char>(a[i])), db = std::isdigit(static_cast<unsigned char>(b[j]));
        if (da && db) {
            std::size_t ei = i, ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
            const std::string_view na = a.substr(i, ei - i), nb = b.substr(j, ej - j);
            const std::size_t la = na.find_first_not_of('0'), lb = nb.find_first_not_of('0');
            const std::string_view va = la == std::string_view::npos ? "" : na.substr(la);
            const std::string_view vb = lb == std::string_view::npos ? "" : nb.substr(lb);
            if (va.size() != vb.size()) return va.size() < vb.size();
            if (va != vb) return va < vb;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j]) return a[i] < b[j];
        ++i;
        ++j;
    }
    // When one name runs out, the one with fewer bytes left is smaller, so a prefix sorts first.
    return a.size() - i < b.size() - j;
}

}  // namespace

void SortForComNumbers(std::vector<SerialDevice>& devices) {
    // stable_sort keeps udev's enumeration order among devices that compare equal.
    std::stable_sort(devices.begin(), devices.end(), [](const SerialDevice& a, const SerialDevice& b) {
        // USB adapters first; among them those named by a by-id link; then by name.
        const auto rank = [](const SerialDevice& d) { return d.usb ? (d.byIdLink.empty() ? 1 : 0) : 2; };
        if (rank(a) != rank(b)) return rank(a) < rank(b);
        return NaturalLess(a.openPath(), b.openPath());
    });
}

std::vector<SerialDevice> ListSerialDevices() {
    std::vector<SerialDevice> devices;
    const UdevPtr<udev> context(udev_new());
    // Any failure to create the context or to scan returns an empty list, not an error.
    if (!context) return devices;
    const UdevPtr<udev_enumerate> enumeration(udev_enumerate_new(context.get()));
    if (!enumeration || udev_enumerate_add_match_subsystem(enumeration.get(), "tty") < 0 ||
        udev_enumerate_scan_devices(enumeration.get()) < 0)
        return devices;
    udev_list_entry* entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumeration.get())) {
        const UdevPtr<udev_device> tty(udev_device_new_from_syspath(context.get(), udev_list_entry_get_name(entry)));
        SerialDevice device;
        if (tty && Describe(tty.get(), device)) devices.push_back(std::move(device));
    }
    SortForComNumbers(devices);
    return devices;
}

}  // namespace kvx::platform
