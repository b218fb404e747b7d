#include "settings/app/menu_tables.h"

#include <algorithm>

#include "settings/engine/operating_modes.h"

namespace kvx::settings::shell {

namespace {

MenuEntry Later(const char* name, const char* label, const char* tooltip) {
    return {name, label, tooltip, MenuTarget::Later, 0};
}

MenuEntry Submenu(const char* name, const char* label, const char* tooltip, int menu) {
    return {name, label, tooltip, MenuTarget::Submenu, menu};
}

const MenuEntry kRouter{"routerButton", "ルータ", "ルータ設定", MenuTarget::RouterSheet, 0};

// The buttons the two router modes share after their own ones.
std::vector<MenuEntry> RouterModeTail() {
    return {
        Submenu("routingButton", "ルーティング", "ルーティング設定", 247),
        Submenu("filterButton", "フィルタ", "フィルタ設定", 248),
        Later("natButton", "ＮＡＴ", "ＮＡＴ設定"),
        Later("dnsButton", "ＤＮＳ名前解決", "ＤＮＳ名前解決設定"),
        Later("mailButton", "メール着信", "メール着信設定"),
    };
}

std::vector<MenuEntry> Joined(std::vector<MenuEntry> head, const std::vector<MenuEntry>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

std::vector<MenuTable> BuildMenus() {
    return {
        {185, "ダイヤルアップルータモード",
         Joined(
             {
                 Later("autoConnectButton", "自動接続", "自動接続設定"),
                 Submenu("dialupButton", "ダイヤルアップ", "ダイヤルアップ設定", 246),
                 Later("leasedLineButton", "専用線", "専用線設定"),
                 Later("lanPortButton", "ＬＡＮポート", "ＬＡＮポート設定"),
                 kRouter,
             },
             RouterModeTail())},
        {186, "ブロードバンドルータモード",
         Joined({Later("broadbandButton", "ブロードバンド", "ブロードバンド設定"), kRouter},
                RouterModeTail())},
        {187,
         "アクセスポイントモード",
         {
             kRouter,
             Later("macFilterButton", "ＭＡＣフィルタ", "ＭＡＣアドレスフィルタ設定"),
             Later("dnsButton", "ＤＮＳ名前解決", "ＤＮＳ名前解決設定"),
             Later("mailButton", "メール着信", "メール着信設定"),
         }},
        {169,
         "ＴＡモード",
         {
             Later("dataButton", "ＤＡＴＡ", "ＤＡＴＡポート設定"),
             Later("usbButton", "ＵＳＢ", "ＵＳＢポート設定"),
             Later("commonButton", "共通", "デジタルポート共通設定"),
             Later("bodButton", "ＢＯＤ／ＢＡＣＰ", "ＢＯＤ・ＢＡＣＰ／ＢＡＰ設定"),
         }},
        {168,
         "アナログ設定",
         {
             Later("tel1Button", "ＴＥＬ１", "ＴＥＬ１ポート設定"),
             Later("tel2Button", "ＴＥＬ２", "ＴＥＬ２ポート設定"),
             Later("tel3Button", "ＴＥＬ３", "ＴＥＬ３ポート設定"),
             Later("commonButton", "共通", "アナログポート共通設定"),
             Later("shortNumberButton", "短縮番号", "短縮番号設定"),
         }},
        {170,
         "着信制御設定",
         {
             Later("standardButton", "標準", "着信制御　標準設定"),
             Later("byNumber1Button", "電話番号別１", "着信制御　電話番号別１設定"),
             Later("byNumber2Button", "電話番号別２", "着信制御　電話番号別２設定"),
             Later("iNumberButton", "i・ナンバー", "ｉ・ナンバー設定"),
         }},
        {246,
         "ダイヤルアップ",
         {
             Later("dialup1Button", "ダイヤルアップ１", "端末型接続１設定"),
             Later("dialup2Button", "ダイヤルアップ２", "端末型接続２設定"),
             Later("dialup3Button", "ダイヤルアップ３", "端末型接続３設定"),
             Later("lanConnectionButton", "ＬＡＮ型接続", "ＬＡＮ型接続設定"),
             Later("bodButton", "ＢＯＤ／ＢＡＣＰ", "ＢＯＤ・ＢＡＣＰ／ＢＡＰ設定"),
             Later("connectionLimitButton", "接続制限", "接続制限設定"),
         }},
        {247,
         "ルーティング",
         {
             Later("routingButton", "ルーティング", "ルーティング設定"),
             Later("staticRoutingButton", "スタティック", "スタティックルーティング設定"),
         }},
        {248,
         "フィルタ",
         {
             Later("ipFilterButton", "ＩＰフィルタ", "ＩＰフィルタ設定"),
             Later("macFilterButton", "ＭＡＣフィルタ", "ＭＡＣフィルタ設定"),
         }},
    };
}

}  // namespace

const std::vector<MenuTable>& AllMenus() {
    static const std::vector<MenuTable> menus = BuildMenus();
    return menus;
}

const MenuTable* FindMenu(int resource) {
    const auto& menus = AllMenus();
    const auto found = std::find_if(menus.begin(), menus.end(),
                                    [resource](const MenuTable& m) { return m.resource == resource; });
    return found == menus.end() ? nullptr : &*found;
}

const std::array<AreaButton, 6>& AreaButtons() {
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
