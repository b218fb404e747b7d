/*
 * Reads the backup configuration into a BackupConfig and decides whether it can be used.
 * LoadBackupConfig takes the MODE and VERUP keys as plain values, then reads NUM and the counts of
 * groups 1..NUM from SAVE, keeping the first SAVE key that is missing or not a number.
 * CheckBackupConfig, called on the loaded result, checks SAVE, then that key, then the range of
 * NUM and of each count, and returns the first message that applies.
 */
#include "backup/backup_config.h"

#include <numeric>

#include "platform/config_file_check.h"
#include "platform/profile_file.h"

namespace kvx::backup {

namespace {

constexpr std::size_t kTextChars = 259;  // the 260-byte buffers of the configuration texts, less the NUL

constexpr const char* kConfigError = "外部ファイルに誤りがあります。";

// For key "NUM", value 200 and max 128 the second line reads "[SAVE] NUM = 200 (0 - 128)".
std::string RangeMessage(std::string_view key, int value, int max) {
    return std::string(kConfigError) + "\r\n[SAVE] " + std::string(key) + " = " + std::to_string(value) +
           " (0 - " + std::to_string(max) + ")";
}

// A "SAVE" key's value when it is there and starts with a number (blanks, an optional sign, a digit).
std::optional<int> SaveNumber(const platform::ProfileFile& file, const std::string& key) {
    // Checking the text first keeps a missing or non-numeric value apart from a real 0, since
    // readInt is given 0 as its default.
    if (!platform::startsWithProfileInt(file.readString("SAVE", key))) return std::nullopt;
    return file.readInt("SAVE", key, 0);
}

}  // namespace

std::string BackupConfig::productTitle() const { return name1 + "\x81\x40" + name2; }

int BackupConfig::totalItems() const { return std::accumulate(counts.begin(), counts.end(), 0); }

BackupConfig LoadBackupConfig(const std::filesystem::path& path, platform::Language language) {
    const platform::ProfileFile file(path);
    BackupConfig config;
    config.path = path;
    config.debug = file.readInt("MODE", "DEBUG", 0);
    config.sel = file.readInt("MODE", "SEL", 0);
    config.retry = file.readInt("MODE", "RETRY", 0);
    config.retryText = file.readString("MODE", "RETRY");
    config.autoScan = file.readInt("MODE", "AUTO", 0);
    config.save = file.readInt("MODE", "SAVE", 0);
    config.numLen = file.readInt("VERUP", "NUM_LEN", 0);
    config.frmVer = platform::parseDecimal(file.readString("VERUP", "FRM_VER", "", kTextChars));
    config.telVer = platform::parseDecimal(file.readString("VERUP", "TEL_VER", "", kTextChars));
    config.name1 = file.readString("VERUP", "NAME1", "", kTextChars);
    config.name2 = file.readString("VERUP", "NAME2", "", kTextChars);
    config.kiki = file.readString("VERUP", "KIKI", "", kTextChars);
    config.language = language;
    config.unusableLine = platform::UnusableConfigLine(path, {"MODE", "VERUP", "SAVE"}, language).value_or("");
    const auto num = SaveNumber(file, "NUM");
    // Without a NUM no counts are read, so counts stays empty and the check names NUM.
    if (!num) {
        config.unreadableSaveKey = "NUM";
        return config;
    }
    config.num = *num;
    // Counts are read only for a NUM the item table can hold; CheckBackupConfig refuses any other NUM.
    const int groups = config.num >= 0 && config.num <= kMaxGroups ? config.num : 0;
    // With NUM = 3 the keys "1", "2" and "3" fill counts[0..2]; an unreadable key still adds 0, so
    // counts keeps one entry per group.
    for (int g = 1; g <= groups; ++g) {
        const std::string key = std::to_string(g);
        const auto count = SaveNumber(file, key);
        if (!count && config.unreadableSaveKey.empty()) config.unreadableSaveKey = key;
        config.counts.push_back(count.value_or(0));
    }
    return config;
}

std::optional<std::string> CheckBackupConfig(const BackupConfig& config) {
    // SAVE is checked first: a missing file reads it as 0 and gets this message before any SAVE
    // key is named.
    if (config.save != 2) return platform::WithCauseLine(kConfigError, config.unusableLine);
    if (!config.unreadableSaveKey.empty())
        return std::string(kConfigError) + "\r\n[SAVE] " + config.unreadableSaveKey +
               (config.language == platform::Language::Japanese ? " がないか、数値ではありません。"
                                                                : ": missing or not a number");
    if (config.num < 0 || config.num > kMaxGroups) return RangeMessage("NUM", config.num, kMaxGroups);
    // Entry g belongs to key g + 1: counts[4] = 2000 gives "[SAVE] 5 = 2000 (0 - 1024)".
    for (std::size_t g = 0; g < config.counts.size(); ++g) {
        const int count = config.counts[g];
        if (count < 0 || count > kMaxItemsPerGroup)
            return RangeMessage(std::to_string(g + 1), count, kMaxItemsPerGroup);
    }
    return std::nullopt;
}

}  // namespace kvx::backup
