// The main dialog's six area buttons and the menu dialogs they open, as data.
//
// A menu dialog is a column of buttons plus "戻る"; each button opens another menu dialog or the window it
// names (MenuTarget::Window; the names are those of settings/pages/window_openers.h, the areas' stable names).
// A button whose window has no opener yet stays disabled with its tooltip. A window opens in the area's mode
// (sheetMode, set by the area button): the router button opens the router sheet of that mode.
//
// Object names: a menu dialog is "menu<resource>" ("menu185"), its buttons carry the entry's name, "戻る" is
// "backButton".
#pragma once

#include <array>
#include <vector>

namespace kvx::settings::shell {

enum class MenuTarget { Window, Submenu };

struct MenuEntry {
    const char* name;  // object name
    const char* label;
    const char* tooltip;
    MenuTarget target = MenuTarget::Window;
    int submenu = 0;         // MenuTarget::Submenu: the resource of the menu dialog it opens
    const char* window = "";  // MenuTarget::Window: the name of the window it opens
};

struct MenuTable {
    int resource;
    const char* title;
    std::vector<MenuEntry> entries;
};

// The menu dialogs: 185, 186, 187, 169, 168, 170, 246, 247 and 248. Any other number gives nullptr.
const MenuTable* FindMenu(int resource);
// Every menu dialog, in the order above.
const std::vector<MenuTable>& AllMenus();

constexpr int kSheetModeUnchanged = -1;

struct AreaButton {
    const char* name;  // object name
    const char* label;
    const char* tooltip;
    int sheetMode;  // the sheetMode the button sets, or kSheetModeUnchanged
    int menu;       // the menu dialog it opens
};

// "ダイヤルアップ", "ブロードバンド", "アクセスポイント", "ＴＡ", "アナログ", "着信制御", in the order the
// main dialog shows them.
const std::array<AreaButton, 6>& AreaButtons();

}  // namespace kvx::settings::shell
