/*
 * Derives stable field keys and answers the registry's lookups by scanning vectors in order.
 * AreaFields walks a table's load rows and then its store rows, keeping each field once by name.
 * FindAreaField rebuilds that whole list on every call and compares keys. StoreArea runs the
 * entry's own store when one is set and otherwise falls back to StoreToDevice over the table.
 */
#include "settings/engine/area_registry.h"

#include <algorithm>
#include <cctype>

#include "settings/engine/load_store.h"

namespace kvx::settings {

// A capital is lowered and gets a '-' only when the character before it is a letter or digit. So a
// capital at the start or after '.' or '[' gets none: "dhcps[1].rangeStart" becomes
// "dhcps[1].range-start". Two capitals in a row get one each: "routerAB" becomes "router-a-b".
std::string FieldKey(std::string_view fieldName) {
    std::string key;
    key.reserve(fieldName.size() + 4);
    char previous = '\0';
    for (const char c : fieldName) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isupper(u) != 0) {
            if (std::isalnum(static_cast<unsigned char>(previous)) != 0) key += '-';
            key += static_cast<char>(std::tolower(u));
        } else {
            key += c;
        }
        previous = c;
    }
    return key;
}

std::vector<AreaField> AreaFields(const AreaTable& table, int sheetMode) {
    std::vector<AreaField> fields;
    // Skips an empty Field, such as a row without a mask, and a field already listed by name. A
    // field that is both loaded and stored therefore keeps its load-row position.
    const auto add = [&](const Field& field) {
        if (!field) return;
        const auto same = [&](const AreaField& f) { return f.field.name() == field.name(); };
        if (std::none_of(fields.begin(), fields.end(), same))
            fields.push_back({FieldKey(field.name()), field});
    };
    for (const LoadStep& step : table.load) {
        for (const LoadRow& row : step.rows) {
            if (!row.modes.has(sheetMode)) continue;
            add(row.field);
            add(row.mask);
        }
    }
    for (const StoreRow& row : table.store) {
        if (!row.modes.has(sheetMode)) continue;
        for (const Field& field : row.fields) add(field);
    }
    return fields;
}

Field FindAreaField(const AreaTable& table, int sheetMode, std::string_view key) {
    // The list is a temporary, but returning f.field returns a Field by value, so nothing points
    // into the destroyed vector.
    for (AreaField& f : AreaFields(table, sheetMode)) {
        if (f.key == key) return f.field;
    }
    return {};
}

const AreaEntry* FindAreaIn(const std::vector<AreaEntry>& areas, std::string_view name) {
    const auto found =
        std::find_if(areas.begin(), areas.end(), [name](const AreaEntry& a) { return a.name == name; });
    return found == areas.end() ? nullptr : &*found;
}

const GroupSwitch* FindGroupSwitch(const std::vector<GroupSwitch>& groups, std::string_view className) {
    const auto found = std::find_if(groups.begin(), groups.end(), [className](const GroupSwitch& g) {
        // A switch with no groups is passed over before plan(0) is asked for.
        return g.groupCount() > 0 && g.plan(0).className == className;
    });
    return found == groups.end() ? nullptr : &*found;
}

int StoreArea(const AreaEntry& entry, int sheetMode, DeviceExchange& exchange, RunState& state) {
    if (entry.store) return entry.store(sheetMode, exchange, state);
    return StoreToDevice(entry.table(), sheetMode, exchange, state);
}

}  // namespace kvx::settings
