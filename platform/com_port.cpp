#include "platform/com_port.h"

#include <charconv>

#include "platform/profile_file.h"

namespace kvx::platform {
namespace {

constexpr std::string_view kSection = "COMPORTS";
constexpr std::size_t kMaxDevicePath = 4095;

bool startsWithComIgnoringCase(std::string_view name) {
    constexpr std::string_view kCom = "com";
    if (name.size() < kCom.size()) return false;
    for (std::size_t i = 0; i < kCom.size(); ++i) {
        if ((name[i] | 0x20) != kCom[i]) return false;
    }
    return true;
}

}  // namespace

std::string comPortName(int number) { return "COM" + std::to_string(number); }

std::optional<int> comPortNumber(std::string_view portName) {
    if (!startsWithComIgnoringCase(portName)) return std::nullopt;
    const std::string_view digits = portName.substr(3);
    if (digits.empty() || digits.front() < '1' || digits.front() > '9') return std::nullopt;
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

std::string resolveComPort(std::string_view portName, const ProfileFile* config) {
    const std::optional<int> number = comPortNumber(portName);
    if (!number) return std::string(portName);
    std::string mapped =
        config ? config->readString(kSection, comPortName(*number), {}, kMaxDevicePath) : std::string{};
    return mapped.empty() ? "/dev/ttyS" + std::to_string(*number - 1) : mapped;
}

}  // namespace kvx::platform
