// GroupSwitch: one page's controls over N groups of fields (DHCP lan0/lan1, four RAS users, four mail
// accounts), as data; the Qt page is GroupSwitchPage (settings/pages/group_switch_page.h).
//
// The page keeps a private copy of the record, taken from workRecord when it is filled, with group 0 shown.
// On every change of the selection (mouse, wheel or keyboard), the controls are first stored into the private
// copy for the group that was shown (a field that fails its rule silently keeps its previous value), and only
// then are the controls filled from the copy for the new group, so no edit is lost whichever way the
// selection moved. SavePage copies every group's fields from the private copy into workRecord and then saves
// the shown group's controls with the usual rules and messages.
//
// Adding an area: give `plan` the steps of group n (the same widget names for every group, different fields),
// plus the selector's object name, label and items.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "settings/engine/page_plan.h"

namespace kvx::settings {

struct GroupSwitch {
    std::string selector;            // the combo's object name ("dhcpLanSelect")
    std::string label;               // its label ("経路選択")
    std::vector<std::string> items;  // one per group ("lan0", "lan1")
    std::function<PagePlan(int group)> plan;

    int groupCount() const { return static_cast<int>(items.size()); }
};

// The shown group's controls into the private copy, each failing field skipped.
void StoreShownGroup(const GroupSwitch& groups, int shown, const PageValues& values, SettingsRecord& copy);

// Every group's fields from the private copy into `work`, then the shown group's controls with their rules.
PageCheck SaveGroups(const GroupSwitch& groups, int shown, const PageValues& values, const SettingsRecord& copy,
                     SettingsRecord& work);

}  // namespace kvx::settings
