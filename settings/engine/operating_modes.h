// The device's operating modes (the ActionMode byte of the main part): 0 TA, 1 dial-up router, 2 broadband
// router, 3 access point, their command-line keywords, the main dialog's combo items and the command that
// selects one at commit.
//
// Adding an area needs nothing here; mode-dependent rows use the ModeSet of area_table.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kvx::settings {

// The operating modes; sheetMode uses the same values for the area whose windows are open.
enum Mode : int { kModeTa = 0, kModeDialup = 1, kModeBroadband = 2, kModeAccessPoint = 3 };
constexpr int kActionModeCount = 4;

// "ta", "dialup", "bband", "access"; empty for a value outside 0-3.
std::string_view ActionModeKeyword(int mode);

// "ＴＡモード", "ダイヤルアップルータモード", "ブロードバンドルータモード", "アクセスポイントモード".
const std::vector<std::string>& ActionModeComboItems();

// "action_mode select <keyword>\r"; empty for a value outside 0-3 (nothing can be selected).
std::string ActionModeSelectCommand(int mode);

}  // namespace kvx::settings
