/*
 * Reads the [MODE] section of the given file into a ShellConfig, one key per field; a missing key
 * reads as 0 or the empty text. It also records the line that explains why the file is unusable,
 * in the language asked for.
 */
#include "settings/areas/shell_config.h"

#include "platform/config_file_check.h"
#include "platform/config_location.h"
#include "platform/profile_file.h"

namespace kvx::settings {

namespace {

constexpr const char* kSection = "MODE";

}  // namespace

ShellConfig LoadShellConfig(const std::filesystem::path& path, platform::Language language) {
    const platform::ProfileFile file(path);
    ShellConfig config;
    config.path = path;
    config.deviceName = file.readString(kSection, "KIKI");
    config.sel = file.readInt(kSection, "SEL", 0);
    config.autoScan = file.readInt(kSection, "AUTO", 0);
    config.retry = file.readInt(kSection, "RETRY", 0);
    // RETRY is read twice: as a number for use, and as raw text so that a non-numeric value can be
    // named in the failure line.
    config.retryText = file.readString(kSection, "RETRY");
    config.versionLength = file.readInt(kSection, "NUM_LEN", 0);
    config.firmwareMinimum = platform::parseDecimal(file.readString(kSection, "FRM_VER"));
    config.telnetMinimum = platform::parseDecimal(file.readString(kSection, "TEL_VER"));
    config.name1 = file.readString(kSection, "NAME1");
    config.name2 = file.readString(kSection, "NAME2");
    config.debug = file.readInt(kSection, "DEBUG", 0);
    config.language = language;
    // value_or("") leaves unusableLine empty when the check finds nothing wrong with the file.
    config.unusableLine = platform::UnusableConfigLine(path, {kSection}, language).value_or("");
    return config;
}

std::filesystem::path ShellConfigPath() { return platform::LocateConfigFile("savedat.ini"); }

}  // namespace kvx::settings
