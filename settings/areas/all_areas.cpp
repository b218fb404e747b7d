#include "settings/areas/all_areas.h"

#include "settings/areas/device_clock.h"
#include "settings/areas/mail_area.h"
#include "settings/areas/rip_area.h"
#include "settings/areas/router_area.h"
#include "settings/areas/router_pages.h"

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
    };
}

}  // namespace

const std::vector<AreaEntry>& AllAreas() {
    static const std::vector<AreaEntry> areas = BuildAreas();
    return areas;
}

const AreaEntry* FindArea(std::string_view name) { return FindAreaIn(AllAreas(), name); }

}  // namespace kvx::settings
