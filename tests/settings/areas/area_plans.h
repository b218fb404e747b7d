// Every page an area's windows show in a mode, for tests that walk all of them.
#pragma once

#include <vector>

#include "settings/areas/all_areas.h"

namespace kvx::settings::testing {

// Each sheet's pages (router and not), and each group of a group-switching page.
inline std::vector<PagePlan> PagesOf(const AreaEntry& area, int mode) {
    std::vector<PagePlan> pages;
    for (int router = 0; router <= 1; ++router) {
        const SheetPlan sheet = area.plan(mode, router);
        pages.insert(pages.end(), sheet.pages.begin(), sheet.pages.end());
    }
    if (area.groups) {
        for (const GroupSwitch& groups : area.groups()) {
            for (int g = 0; g < groups.groupCount(); ++g) pages.push_back(groups.plan(g));
        }
    }
    return pages;
}

}  // namespace kvx::settings::testing
