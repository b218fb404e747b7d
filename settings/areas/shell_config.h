// ShellConfig: the settings utility's configuration file savedat.ini (section "MODE"), read once at start-up
// from the current working directory.
//
//   KIKI     device name (CP932): must appear in the identification reply; names the help file
//   SEL      connection dialog: 0 LAN only, 1 serial only, any other value both
//   AUTO     1 always scans COM1-COM9
//   RETRY    attempts per command and telnet connection attempts (0 makes every exchange fail)
//   NUM_LEN  characters of the identification version text kept from "Version " on
//   FRM_VER  lowest firmware version accepted (a decimal text)
//   TEL_VER  lowest telnet-server version for configuring over the LAN (a decimal text)
//   NAME1, NAME2  the two halves of the product title (CP932), joined without a separator
//   DEBUG    99 shows the debug pane
//
// A missing file or key reads as 0 or the empty text; a file that gives no [MODE] value at all is named with
// its fault in `unusableLine` (config_file_check.h), which the start-up adds under a failure's message, in
// the language asked for (Japanese for the window, English for kvxctl), as is the line about RETRY. The
// port sections ([PORTSEL], [IPADDR], [COMPORTS]) belong to the port dialogs and the COM-name mapping, which
// read the same file.
#pragma once

#include <filesystem>
#include <string>

#include "platform/language.h"

namespace kvx::settings {

constexpr int kDebugPaneShown = 99;

struct ShellConfig {
    std::filesystem::path path;
    std::string deviceName;  // KIKI
    int sel = 0;
    int autoScan = 0;
    int retry = 0;
    std::string retryText;  // RETRY as written ("three" reads as 0 but is named as not a number)
    std::string retryOption;  // the option that gave `retry` in place of RETRY (kvxctl's "--retry")
    int versionLength = 0;  // NUM_LEN
    double firmwareMinimum = 0;
    double telnetMinimum = 0;
    std::string name1, name2;
    int debug = 0;
    std::string unusableLine;  // empty when the file gives [MODE] values
    platform::Language language = platform::Language::English;  // of unusableLine and the start-up's lines

    // NAME1 immediately followed by NAME2 (CP932).
    std::string productTitle() const { return name1 + name2; }
};

ShellConfig LoadShellConfig(const std::filesystem::path& path,
                            platform::Language language = platform::Language::English);

// savedat.ini in the current working directory.
std::filesystem::path ShellConfigPath();

}  // namespace kvx::settings
