/*
 * Maps the operating-mode numbers 0 to 3 to their command keywords, combo texts and select
 * command, using one keyword table indexed by mode.
 */
#include "settings/engine/operating_modes.h"

namespace kvx::settings {

namespace {

constexpr std::string_view kKeywords[kActionModeCount] = {"ta", "dialup", "bband", "access"};

}  // namespace

std::string_view ActionModeKeyword(int mode) {
    return mode >= 0 && mode < kActionModeCount ? kKeywords[mode] : std::string_view();
}

const std::vector<std::string>& ActionModeComboItems() {
    static const std::vector<std::string> items = {"ＴＡモード", "ダイヤルアップルータモード",
                                                   "ブロードバンドルータモード", "アクセスポイントモード"};
    return items;
}

std::string ActionModeSelectCommand(int mode) {
    const std::string_view keyword = ActionModeKeyword(mode);
    // An out-of-range mode gives an empty keyword, so no command is formed and the caller gets an
    // empty string.
    if (keyword.empty()) return {};
    return "action_mode select " + std::string(keyword) + "\r";
}

}  // namespace kvx::settings
