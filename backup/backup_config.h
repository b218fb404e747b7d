// BackupConfig: the backup utility's configuration file saveinfo.dat, read once at start-up.
//
// Every integer key defaults to 0 and every text key to the empty text; texts are raw CP932 bytes as stored
// (at most 259 bytes). The product title is NAME1, the CP932 ideographic space (0x81 0x40) and NAME2; it is
// the caption of the window and of every message box and the first line of every archive.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/language.h"

namespace kvx::backup {

constexpr int kMaxGroups = 128;
constexpr int kMaxItemsPerGroup = 1024;
// DEBUG (section MODE) at this value shows the window's debug pane, and kvxctl's progress lines.
constexpr int kDebugPaneShown = 99;

struct BackupConfig {
    // "MODE"
    int debug = 0;
    int sel = 0;
    int retry = 0;
    std::string retryText;  // RETRY as written ("three" reads as 0 but is named as not a number)
    std::string retryOption;  // the option that gave `retry` in place of RETRY (kvxctl's "--retry")
    int autoScan = 0;
    int save = 0;
    // "VERUP"
    int numLen = 0;
    double frmVer = 0;
    double telVer = 0;
    std::string name1, name2, kiki;  // CP932
    // "SAVE": NUM and the item count of groups 1..NUM (counts[g - 1]).
    int num = 0;
    std::vector<int> counts;
    // The first "SAVE" key that is missing or holds no number ("NUM", or a group number 1..NUM); empty when
    // all are there. Read as 0 such a key would silently make a save write a title-only archive.
    std::string unreadableSaveKey;
    // The file gives no value in [MODE], [VERUP] or [SAVE]: what is wrong with it (config_file_check.h).
    std::string unusableLine;
    // The language of unusableLine and of the lines the check and the start-up add under their messages:
    // Japanese for the window, English for kvxctl.
    platform::Language language = platform::Language::English;

    std::filesystem::path path;

    std::string productTitle() const;  // CP932 bytes
    int totalItems() const;
};

// Reads the file (a missing file reads as all defaults, so SAVE is 0 and the check below fails).
BackupConfig LoadBackupConfig(const std::filesystem::path& path,
                              platform::Language language = platform::Language::English);

// nullopt when the configuration can be used; else the message to show (UTF-8): SAVE not 2 gives
// "外部ファイルに誤りがあります。" (with unusableLine below it when the file gives no values); a missing or
// non-numeric NUM or count key, NUM outside 0..128 or a count outside 0..1024 gives that message with a
// second line that names the offending key.
std::optional<std::string> CheckBackupConfig(const BackupConfig& config);

}  // namespace kvx::backup
