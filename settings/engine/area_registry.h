// The area registry's pieces: what the list of every area (settings/areas/all_areas.h) holds for one area,
// and the lookups that reach an area's fields by stable names, so that a front end (kvxctl config, the menu)
// can reach any area without code of its own per area.
//
// An area has a stable lower-case English name ("router", "clock"), the operating modes it belongs to, its
// AreaTable and the plan of the window that edits it in a given mode (a sheet's pages, or one page for a
// dialog). A page that shows one group of fields at a time (DHCP lan0/lan1, RAS users, mail accounts) lists
// group 0's steps in the plan; the entry's `groups` give each such page's group switch, found by the page's
// class name, so that group n's fields are edited through group n's steps. An area whose window stores more
// than its table's rows (the clock dialog's date and time) gives its own `store`. Each field has a stable
// lower-case name derived from its Field name: words split at capitals and joined with "-", indices and group
// prefixes kept ("routerName" -> "router-name", "dhcps[1].rangeStart" -> "dhcps[1].range-start", "wepKey[0]"
// -> "wep-key[0]").
//
// Adding an area: add one AreaEntry to the list in settings/areas/all_areas.cpp; nothing here changes.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/engine/area_table.h"
#include "settings/engine/device_exchange.h"
#include "settings/engine/group_switch.h"
#include "settings/engine/page_plan.h"
#include "settings/engine/run_state.h"

namespace kvx::settings {

struct AreaEntry {
    using Plan = std::function<SheetPlan(int sheetMode, int routerActionIsRouter)>;
    using Groups = std::function<std::vector<GroupSwitch>()>;
    using Store = std::function<int(int sheetMode, DeviceExchange& exchange, RunState& state)>;

    AreaEntry(std::string name, std::string caption, ModeSet modes, const AreaTable& (*table)(), Plan plan,
              Groups groups = {}, Store store = {})
        : name(std::move(name)),
          caption(std::move(caption)),
          modes(modes),
          table(table),
          plan(std::move(plan)),
          groups(std::move(groups)),
          store(std::move(store)) {}

    std::string name;     // stable, lower-case English ("router")
    std::string caption;  // what the windows call it ("ルータ設定")
    ModeSet modes;        // the operating modes whose menus reach it
    const AreaTable& (*table)() = nullptr;
    // The window's plan for a sheet mode and routerActionIsRouter (no pages where the area has no window in
    // that mode); empty while the area's window is not built.
    Plan plan;
    // The group switches of the window's pages (none when no page switches groups).
    Groups groups;
    // What the window's OK or 更新 stores; empty: StoreToDevice over the table (StoreArea).
    Store store;
};

// The group switch of the page of `className` among the entry's, nullptr when that page shows no groups.
const GroupSwitch* FindGroupSwitch(const std::vector<GroupSwitch>& groups, std::string_view className);

// The area's store as its window runs it: the entry's own, else StoreToDevice over its table (1 sent,
// 2 nothing differed, 0 failure).
int StoreArea(const AreaEntry& entry, int sheetMode, DeviceExchange& exchange, RunState& state);

// "routerName" -> "router-name" (see above).
std::string FieldKey(std::string_view fieldName);

struct AreaField {
    std::string key;  // FieldKey of the field's name
    Field field;
};

// The fields an area reads or writes in a sheet mode, in table order (load rows, then store rows), each
// once.
std::vector<AreaField> AreaFields(const AreaTable& table, int sheetMode);

// The field of `key` among them; an empty Field when the area has none of that name in that mode.
Field FindAreaField(const AreaTable& table, int sheetMode, std::string_view key);

// The entry of `name` in `areas`, nullptr when there is none.
const AreaEntry* FindAreaIn(const std::vector<AreaEntry>& areas, std::string_view name);

}  // namespace kvx::settings
