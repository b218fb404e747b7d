#include "ui/port_settings.h"

#include "platform/config_location.h"
#include "platform/whole_file.h"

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

bool writeLan(platform::ProfileFile& file, bool lan) {
    return file.writeInt(kPortSection, kKindKey, lan ? 1 : 0);
}

bool writeComNumber(platform::ProfileFile& file, int comNumber) {
    return file.writeInt(kPortSection, kComKey, comNumber);
}

bool writeAddress(platform::ProfileFile& file, const std::string& address) {
    return file.writeString(kAddressSection, kAddressKey, address);
}

std::string UnsavedChoiceLine(const std::filesystem::path& file) {
    const std::error_code cause = platform::checkReplaceable(file);
    std::string line = file.filename().string() + ": the port choice cannot be remembered: " + file.string() +
                       " cannot be written" + (cause ? " (" + cause.message() + ")" : std::string());
    const std::filesystem::path userFolder = platform::UserConfigDirectory();
    if (!userFolder.empty() && userFolder != file.parent_path())
        line += "; " + (userFolder / file.filename()).string() +
                " can keep it (the program reads that file when it starts in a folder without " +
                file.filename().string() + ")";
    return line;
}

}  // namespace kvx::ui::port_settings
