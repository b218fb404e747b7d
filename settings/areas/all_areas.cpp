#include "settings/areas/all_areas.h"

#include "settings/areas/device_clock.h"
#include "settings/areas/mail_area.h"
#include "settings/areas/rip_area.h"
#include "settings/areas/router_area.h"
#include "settings/areas/router_pages.h"
#include "settings/areas/wan_areas.h"
#include "settings/areas/wan_pages.h"

namespace kvx::settings {

namespace {

// A dialog's window as a plan of one page.
SheetPlan DialogPlan(PagePlan page) {
    SheetPlan sheet{page.className, page.tab, 0, {}};
    sheet.pages.push_back(std::move(page));
    return sheet;
}

std::vector<AreaEntry> BuildAreas() {
    return {
        {"router", "ルータ設定", kDialup | kBroadband | kAccessPoint, &RouterArea, &RouterSheet},
        {"clock", "日時変更", kAnyMode, &ClockArea, [](int, int) { return DialogPlan(ClockDialogPlan()); }},
        {"rip", "ルーティング設定", kDialup | kBroadband, &RipArea, &RipDialog},
        {"mail", "メール着信", kDialup | kBroadband | kAccessPoint, &MailArea, [](int, int) { return MailSheet(); }},
        {"broadband", "ブロードバンド設定", kBroadband, &BroadbandArea,
         [](int, int) { return BroadbandSheet(); }},
        {"dialup1", "ダイヤルアップ１設定", kDialup, []() -> const AreaTable& { return DialupArea(1); },
         [](int, int routerActionIsRouter) { return DialupSheet(1, routerActionIsRouter); }},
        {"dialup2", "ダイヤルアップ２設定", kDialup, []() -> const AreaTable& { return DialupArea(2); },
         [](int, int routerActionIsRouter) { return DialupSheet(2, routerActionIsRouter); }},
        {"dialup3", "ダイヤルアップ３設定", kDialup, []() -> const AreaTable& { return DialupArea(3); },
         [](int, int routerActionIsRouter) { return DialupSheet(3, routerActionIsRouter); }},
        {"lan-connection", "ＬＡＮ型接続設定", kDialup, &LanTypeArea,
         [](int, int) { return DialogPlan(LanTypePage()); }},
        {"leased-line", "専用線", kDialup, &LeasedLineArea,
         [](int, int) { return DialogPlan(LeasedLinePage()); }},
    };
}

}  // namespace

const std::vector<AreaEntry>& AllAreas() {
    static const std::vector<AreaEntry> areas = BuildAreas();
    return areas;
}

const AreaEntry* FindArea(std::string_view name) { return FindAreaIn(AllAreas(), name); }

}  // namespace kvx::settings
