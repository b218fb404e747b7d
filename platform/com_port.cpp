/*
 * Maps COMn names to device paths, using the COMPORTS configuration section and the list of serial
 * devices present. AssignComPorts first fills each configured number from its entry. It then gives
 * the remaining numbers, in order, the present devices that no entry reaches, comparing paths
 * after following links. resolveComPort reads an entry directly and falls back to that assignment
 * only for numbers 1 to 9 that have no entry.
 */
#include "platform/com_port.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "platform/profile_file.h"

namespace kvx::platform {
namespace {

constexpr std::string_view kSection = "COMPORTS";
constexpr std::size_t kMaxDevicePath = 4095;

bool startsWithComIgnoringCase(std::string_view name) {
    constexpr std::string_view kCom = "com";
    if (name.size() < kCom.size()) return false;
    for (std::size_t i = 0; i < kCom.size(); ++i) {
        // OR-ing with 0x20 lowers the case of 'C', 'O' and 'M', so "COM", "Com" and "cOm" all
        // pass.
        if ((name[i] | 0x20) != kCom[i]) return false;
    }
    return true;
}

std::string configuredPath(const ProfileFile* config, int number) {
    // A null config gives the empty path, just as a number without an entry does.
    return config ? config->readString(kSection, comPortName(number), {}, kMaxDevicePath) : std::string{};
}

// The path with its links followed as far as they exist, to tell whether two names reach one device.
std::filesystem::path Followed(const std::string& path) {
    std::error_code ignored;
    const std::filesystem::path followed = std::filesystem::weakly_canonical(path, ignored);
    // weakly_canonical follows the part of the path that exists and keeps the rest as written. On
    // an error it gives an empty path, and the text is then used as given.
    return followed.empty() ? std::filesystem::path(path) : followed;
}

bool NamesDevice(const std::vector<std::filesystem::path>& configured, const SerialDevice& device) {
    if (configured.empty()) return false;
    const std::filesystem::path node = Followed(device.node);
    const std::filesystem::path link = device.byIdLink.empty() ? std::filesystem::path() : Followed(device.byIdLink);
    return std::any_of(configured.begin(), configured.end(), [&](const std::filesystem::path& path) {
        // Both the followed and the written forms are compared, so an entry naming /dev/ttyUSB0 or
        // its by-id link excludes the same device.
        return path == node || (!link.empty() && path == link) || path == device.node || path == device.byIdLink;
    });
}

}  // namespace

std::string comPortName(int number) { return "COM" + std::to_string(number); }

std::optional<int> comPortNumber(std::string_view portName) {
    if (!startsWithComIgnoringCase(portName)) return std::nullopt;
    const std::string_view digits = portName.substr(3);
    // Requiring a leading digit 1-9 rejects "COM", "COM0" and "COM07". from_chars then rejects
    // trailing text such as "COM1a" and numbers too large for int. "COM10" gives 10.
    if (digits.empty() || digits.front() < '1' || digits.front() > '9') return std::nullopt;
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

std::vector<ComPortAssignment> AssignComPorts(const ProfileFile* config, const std::vector<SerialDevice>& present) {
    std::vector<ComPortAssignment> ports(kComPortCount);
    std::vector<std::filesystem::path> configured;
    for (int n = 1; n <= kComPortCount; ++n) {
        ComPortAssignment& port = ports[static_cast<std::size_t>(n - 1)];
        port.number = n;
        port.path = configuredPath(config, n);
        if (port.path.empty()) continue;
        port.configured = true;
        port.node = port.path;
        // The followed forms are collected here so that the second pass can skip the devices an
        // entry reaches.
        configured.push_back(Followed(port.path));
    }
    auto next = present.begin();
    for (ComPortAssignment& port : ports) {
        if (port.configured) continue;
        while (next != present.end() && NamesDevice(configured, *next)) ++next;
        // When the devices run out, the remaining numbers keep an empty path. With COM1 configured
        // and two devices present, COM2 and COM3 get the devices and COM4 to COM9 stay empty.
        if (next == present.end()) break;
        port.path = next->openPath();
        port.node = next->node;
        port.description = next->description;
        ++next;
    }
    return ports;
}

std::string DescribeComPort(const ComPortAssignment& port) {
    std::string line = comPortName(port.number);
    if (!port.node.empty()) line += "  " + port.node;
    if (!port.description.empty()) line += "  " + port.description;
    return line;
}

std::string resolveComPort(std::string_view portName, const ProfileFile* config,
                           const std::vector<SerialDevice>& present) {
    const std::optional<int> number = comPortNumber(portName);
    if (!number) return std::string(portName);
    // An entry serves any number, also one beyond the list; only COM1 to COM9 take devices found present.
    std::string mapped = configuredPath(config, *number);
    // Numbers above 9 return here, so the index below always stays within 0 to 8.
    if (!mapped.empty() || *number > kComPortCount) return mapped;
    return AssignComPorts(config, present)[static_cast<std::size_t>(*number - 1)].path;
}

std::string resolveComPort(std::string_view portName, const ProfileFile* config) {
    if (!comPortNumber(portName)) return std::string(portName);
    // Devices are listed only for a COMn name, never for a plain path.
    return resolveComPort(portName, config, ListSerialDevices());
}

}  // namespace kvx::platform
