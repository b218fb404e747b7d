/*
 * Holds the menu dialog tables and the six area buttons that open them, as static data built once.
 * Opens and Submenu shorten the entries. Each of the two router-mode menus is joined from its own
 * head entries, the shared kRouter and RouterModeTail. Every submenu number those menus name (246,
 * 247, 248) is itself a table here. FindMenu searches AllMenus by resource number, and AreaButtons
 * ties each button's index to its menu resource and the sheetMode it sets.
 */
#include "settings/app/menu_tables.h"

#include <algorithm>

#include "settings/engine/operating_modes.h"

namespace kvx::settings::shell {

namespace {

// A window entry: the menu dialog looks the window up among its openers, and submenu stays 0.
MenuEntry Opens(const char* window, const char* name, const char* label, const char* tooltip) {
    return {name, label, tooltip, MenuTarget::Window, 0, window};
}

// A submenu entry: window stays empty, and the menu dialog opens the table that FindMenu(menu)
// returns.
MenuEntry Submenu(const char* name, const char* label, const char* tooltip, int menu) {
    return {name, label, tooltip, MenuTarget::Submenu, menu, ""};
}

// Shared by menus 185, 186 and 187; which router sheet it opens depends on the sheetMode that the
// area button set.
const MenuEntry kRouter = Opens("router", "routerButton", "ルータ", "ルータ設定");

// The buttons the two router modes share after their own ones.
std::vector<MenuEntry> RouterModeTail() {
    // Five entries. Menu 185 ends with 5 + 5 = 10 buttons and menu 186 with 2 + 5 = 7. Both are
    // over six, so their dialogs use two columns of 5 and 4 rows.
    return {
        Submenu("routingButton", "ルーティング", "ルーティング設定", 247),
        Submenu("filterButton", "フィルタ", "フィルタ設定", 248),
        Opens("nat", "natButton", "ＮＡＴ", "ＮＡＴ設定"),
        Opens("host", "dnsButton", "ＤＮＳ名前解決", "ＤＮＳ名前解決設定"),
        Opens("mail", "mailButton", "メール着信", "メール着信設定"),
    };
}

std::vector<MenuEntry> Joined(std::vector<MenuEntry> head, const std::vector<MenuEntry>& tail) {
    // head is taken by value, so the caller's braced list is extended in place and tail is left
    // untouched.
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

std::vector<MenuTable> BuildMenus() {
    return {
        {185, "ダイヤルアップルータモード",
         Joined(
             {
                 Opens("auto-connect", "autoConnectButton", "自動接続", "自動接続設定"),
                 Submenu("dialupButton", "ダイヤルアップ", "ダイヤルアップ設定", 246),
                 Opens("leased-line", "leasedLineButton", "専用線", "専用線設定"),
                 Opens("lan-port", "lanPortButton", "ＬＡＮポート", "ＬＡＮポート設定"),
                 kRouter,
             },
             RouterModeTail())},
        {186, "ブロードバンドルータモード",
         Joined({Opens("broadband", "broadbandButton", "ブロードバンド", "ブロードバンド設定"), kRouter},
                RouterModeTail())},
        {187,
         "アクセスポイントモード",
         {
             kRouter,
             Opens("mac-filter", "macFilterButton", "ＭＡＣフィルタ", "ＭＡＣアドレスフィルタ設定"),
             Opens("host", "dnsButton", "ＤＮＳ名前解決", "ＤＮＳ名前解決設定"),
             Opens("mail", "mailButton", "メール着信", "メール着信設定"),
         }},
        {169,
         "ＴＡモード",
         {
             Opens("data-port", "dataButton", "ＤＡＴＡ", "ＤＡＴＡポート設定"),
             Opens("usb-port", "usbButton", "ＵＳＢ", "ＵＳＢポート設定"),
             Opens("digital-common", "commonButton", "共通", "デジタルポート共通設定"),
             Opens("digital-bod", "bodButton", "ＢＯＤ／ＢＡＣＰ", "ＢＯＤ・ＢＡＣＰ／ＢＡＰ設定"),
         }},
        {168,
         "アナログ設定",
         {
             Opens("tel-one", "tel1Button", "ＴＥＬ１", "ＴＥＬ１ポート設定"),
             Opens("tel-two", "tel2Button", "ＴＥＬ２", "ＴＥＬ２ポート設定"),
             Opens("tel-three", "tel3Button", "ＴＥＬ３", "ＴＥＬ３ポート設定"),
             Opens("analog-common", "commonButton", "共通", "アナログポート共通設定"),
             Opens("short-numbers", "shortNumberButton", "短縮番号", "短縮番号設定"),
         }},
        {170,
         "着信制御設定",
         {
             Opens("incoming-standard", "standardButton", "標準", "着信制御　標準設定"),
             Opens("incoming-by-number-one", "byNumber1Button", "電話番号別１", "着信制御　電話番号別１設定"),
             Opens("incoming-by-number-two", "byNumber2Button", "電話番号別２", "着信制御　電話番号別２設定"),
             Opens("i-number", "iNumberButton", "i・ナンバー", "ｉ・ナンバー設定"),
         }},
        {246,
         "ダイヤルアップ",
         {
             Opens("dialup1", "dialup1Button", "ダイヤルアップ１", "端末型接続１設定"),
             Opens("dialup2", "dialup2Button", "ダイヤルアップ２", "端末型接続２設定"),
             Opens("dialup3", "dialup3Button", "ダイヤルアップ３", "端末型接続３設定"),
             Opens("lan-connection", "lanConnectionButton", "ＬＡＮ型接続", "ＬＡＮ型接続設定"),
             Opens("lan-bod", "bodButton", "ＢＯＤ／ＢＡＣＰ", "ＢＯＤ・ＢＡＣＰ／ＢＡＰ設定"),
             Opens("connection-limit", "connectionLimitButton", "接続制限", "接続制限設定"),
         }},
        {247,
         "ルーティング",
         {
             Opens("rip", "routingButton", "ルーティング", "ルーティング設定"),
             Opens("routing", "staticRoutingButton", "スタティック", "スタティックルーティング設定"),
         }},
        {248,
         "フィルタ",
         {
             Opens("ip-filter", "ipFilterButton", "ＩＰフィルタ", "ＩＰフィルタ設定"),
             Opens("mac-filter", "macFilterButton", "ＭＡＣフィルタ", "ＭＡＣフィルタ設定"),
         }},
    };
}

}  // namespace

const std::vector<MenuTable>& AllMenus() {
    // Built on the first call; the vector lives until the program exits, so pointers from FindMenu
    // stay valid.
    static const std::vector<MenuTable> menus = BuildMenus();
    return menus;
}

const MenuTable* FindMenu(int resource) {
    const auto& menus = AllMenus();
    // A linear search; the resources in BuildMenus are distinct, so at most one table matches.
    const auto found = std::find_if(menus.begin(), menus.end(),
                                    [resource](const MenuTable& m) { return m.resource == resource; });
    return found == menus.end() ? nullptr : &*found;
}

const std::array<AreaButton, 6>& AreaButtons() {
    // The order fixes each button's slot in MainDialogControls::areaButtons and its grid position.
    // The analog and incoming buttons keep kSheetModeUnchanged, which leaves sheetMode as it was.
    static const std::array<AreaButton, 6> buttons{{
        {"dialupAreaButton", "ダイヤルアップ", "ダイヤルアップルータモード設定", kModeDialup, 185},
        {"broadbandAreaButton", "ブロードバンド", "ブロードバンドルータモード設定", kModeBroadband, 186},
        {"accessPointAreaButton", "アクセスポイント", "アクセスポイントモード設定", kModeAccessPoint, 187},
        {"taAreaButton", "ＴＡ", "ＴＡモード設定", kModeTa, 169},
        {"analogAreaButton", "アナログ", "アナログ設定", kSheetModeUnchanged, 168},
        {"incomingAreaButton", "着信制御", "着信制御設定", kSheetModeUnchanged, 170},
    }};
    return buttons;
}

}  // namespace kvx::settings::shell
