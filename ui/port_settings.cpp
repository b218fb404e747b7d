#include "ui/port_settings.h"

namespace kvx::ui::port_settings {

namespace {

constexpr const char* kPortSection = "PORTSEL";
constexpr const char* kKindKey = "PORT";
constexpr const char* kComKey = "COM";
constexpr const char* kAddressSection = "IPADDR";
constexpr const char* kAddressKey = "FIELD";
// Long enough for an address with a port, "255.255.255.255:65535" (the address box holds as many).
constexpr std::size_t kAddressReadLength = 21;

}  // namespace

bool readLan(const platform::ProfileFile& file) { return file.readInt(kPortSection, kKindKey, 0) == 1; }

int readComNumber(const platform::ProfileFile& file) { return file.readInt(kPortSection, kComKey, 1); }

std::string readAddress(const platform::ProfileFile& file) {
    return file.readString(kAddressSection, kAddressKey, {}, kAddressReadLength);
}

void writeLan(platform::ProfileFile& file, bool lan) { file.writeInt(kPortSection, kKindKey, lan ? 1 : 0); }

void writeComNumber(platform::ProfileFile& file, int comNumber) {
    file.writeInt(kPortSection, kComKey, comNumber);
}

void writeAddress(platform::ProfileFile& file, const std::string& address) {
    file.writeString(kAddressSection, kAddressKey, address);
}

}  // namespace kvx::ui::port_settings
