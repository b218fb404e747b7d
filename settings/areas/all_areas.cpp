/*
 * Holds every settings area in one static list, built on first use, and finds an area by name in
 * it. Each entry gives a stable name, a menu title, the operating modes it is offered in as bit
 * flags, a function returning its load/store table and a function building its window plan. Some
 * entries also add group-switch pages, and the clock adds a store hook. Plans of single dialogs
 * are wrapped as one-page sheets. Entries sit in the order callers walk them.
 */
#include "settings/areas/all_areas.h"

#include "settings/areas/analog_area.h"
#include "settings/areas/analog_plans.h"
#include "settings/areas/device_clock.h"
#include "settings/areas/digital_area.h"
#include "settings/areas/digital_plans.h"
#include "settings/areas/incoming_area.h"
#include "settings/areas/incoming_plans.h"
#include "settings/areas/mail_area.h"
#include "settings/areas/record_parts.h"
#include "settings/areas/rip_area.h"
#include "settings/areas/router_area.h"
#include "settings/areas/router_plans.h"
#include "settings/areas/wan_areas.h"
#include "settings/areas/wan_plans.h"

namespace kvx::settings {

namespace {

// A dialog's window as a plan of one page.
SheetPlan DialogPlan(PagePlan page) {
    // The sheet takes the page's class name and tab text as its own name and title, with help
    // context 0. Both are read before the page is moved into the list.
    SheetPlan sheet{page.className, page.tab, 0, {}};
    sheet.pages.push_back(std::move(page));
    return sheet;
}

// Shared by the three dial-up entries: their sheets switch between the RAS user groups.
std::vector<GroupSwitch> RasGroups() { return {RasUserGroups()}; }

std::vector<AreaEntry> BuildAreas() {
    // Plan builders receive the mode and the routerActionIsRouter flag. RouterSheet and RipDialog
    // take both, the dial-up lambdas pass on only the flag, and the other lambdas ignore both.
    // Areas chosen by an argument (dial-up 1-3, the digital ports, TEL1-TEL3, incoming by number)
    // are wrapped in lambdas returning const AreaTable&, so every entry holds a function without
    // arguments. The clock passes {} for its groups so that StoreClockFromRecord fills the
    // store-hook slot.
    return {
        {"router", "ルータ設定", kDialup | kBroadband | kAccessPoint, &RouterArea, &RouterSheet,
         [] { return std::vector<GroupSwitch>{RouterDhcpGroups()}; }},
        {"clock", "日時変更", kAnyMode, &ClockArea, [](int, int) { return DialogPlan(ClockDialogPlan()); },
         {}, &StoreClockFromRecord},
        {"rip", "ルーティング設定", kDialup | kBroadband, &RipArea, &RipDialog},
        {"mail", "メール着信", kDialup | kBroadband | kAccessPoint, &MailArea,
         [](int, int) { return MailSheet(); }, [] { return std::vector<GroupSwitch>{MailAccountGroups()}; }},
        {"broadband", "ブロードバンド設定", kBroadband, &BroadbandArea,
         [](int, int) { return BroadbandSheet(); }},
        {"dialup1", "ダイヤルアップ１設定", kDialup, []() -> const AreaTable& { return DialupArea(1); },
         [](int, int routerActionIsRouter) { return DialupSheet(1, routerActionIsRouter); }, &RasGroups},
        {"dialup2", "ダイヤルアップ２設定", kDialup, []() -> const AreaTable& { return DialupArea(2); },
         [](int, int routerActionIsRouter) { return DialupSheet(2, routerActionIsRouter); }, &RasGroups},
        {"dialup3", "ダイヤルアップ３設定", kDialup, []() -> const AreaTable& { return DialupArea(3); },
         [](int, int routerActionIsRouter) { return DialupSheet(3, routerActionIsRouter); }, &RasGroups},
        {"lan-connection", "ＬＡＮ型接続設定", kDialup, &LanTypeArea,
         [](int, int) { return DialogPlan(LanTypePage()); }},
        {"leased-line", "専用線", kDialup, &LeasedLineArea,
         [](int, int) { return DialogPlan(LeasedLinePage()); }},
        // The telephone side: each window edits one area; the analog and incoming-call windows are reached
        // from every mode.
        {"data-port", "ＤＡＴＡポート設定", kTa,
         []() -> const AreaTable& { return DigitalPortArea(DigitalPort::kData); },
         [](int, int) { return DigitalPortDialog(DigitalPort::kData); }},
        {"usb-port", "ＵＳＢポート設定", kTa, []() -> const AreaTable& { return DigitalPortArea(DigitalPort::kUsb); },
         [](int, int) { return DigitalPortDialog(DigitalPort::kUsb); }},
        {"lan-port", "ＬＡＮポート設定", kDialup,
         []() -> const AreaTable& { return DigitalPortArea(DigitalPort::kLan); },
         [](int, int) { return DigitalPortDialog(DigitalPort::kLan); }},
        {"digital-common", "デジタルポート共通設定", kTa, &DigitalCommonArea, [](int, int) { return DigitalCommonDialog(); }},
        {"digital-bod", "ＢＯＤ／ＢＡＣＰ設定", kTa, &DigitalBodArea, [](int, int) { return DigitalBodSheet(); }},
        {"lan-bod", "ＢＯＤ／ＢＡＣＰ設定", kDialup, &LanBodArea, [](int, int) { return LanBodSheet(); }},
        {"connection-limit", "接続制限設定", kDialup, &ConnRestArea, [](int, int) { return ConnRestDialog(); }},
        {"auto-connect", "自動接続設定", kDialup, &AutoConnectArea, [](int, int) { return AutoConnectDialog(); }},
        {"tel-one", "ＴＥＬ１ポート設定", kAnyMode, []() -> const AreaTable& { return TelArea(0); },
         [](int, int) { return TelSheet(0); }},
        {"tel-two", "ＴＥＬ２ポート設定", kAnyMode, []() -> const AreaTable& { return TelArea(1); },
         [](int, int) { return TelSheet(1); }},
        {"tel-three", "ＴＥＬ３ポート設定", kAnyMode, []() -> const AreaTable& { return TelArea(2); },
         [](int, int) { return TelSheet(2); }},
        {"analog-common", "アナログポート共通設定", kAnyMode, &AnalogCommonArea, [](int, int) { return AnalogCommonDialog(); }},
        {"short-numbers", "短縮番号設定", kAnyMode, &ShortNumArea, [](int, int) { return ShortNumDialog(); }},
        {"incoming-standard", "着信制御　標準設定", kAnyMode, &ArriveBasicArea, [](int, int) { return ArriveBasicDialog(); }},
        {"incoming-by-number-one", "着信制御　電話番号別１設定", kAnyMode, []() -> const AreaTable& { return ArriveNumArea(0); },
         [](int, int) { return ArriveNumDialog(0); }},
        {"incoming-by-number-two", "着信制御　電話番号別２設定", kAnyMode, []() -> const AreaTable& { return ArriveNumArea(1); },
         [](int, int) { return ArriveNumDialog(1); }},
        {"i-number", "ｉ・ナンバー設定", kAnyMode, &INumberArea, [](int, int) { return INumberDialog(); }},
    };
}

}  // namespace

// The function-local static is built once, on the first call. Every later call returns the same
// vector, so FindArea's pointers stay valid while the program runs.
const std::vector<AreaEntry>& AllAreas() {
    static const std::vector<AreaEntry> areas = BuildAreas();
    return areas;
}

// Searches only AllAreas(); the matching itself is FindAreaIn's.
const AreaEntry* FindArea(std::string_view name) { return FindAreaIn(AllAreas(), name); }

}  // namespace kvx::settings
