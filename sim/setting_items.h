// The setting items: the items of the groups that hold the device's settings, so that an archive holds the
// whole device and a restore (a putdata of every item, then "savedata restart") brings all of it back.
//
// The items hold every field of every show section (config_schema.h), passwords and keys included, and every
// entry of every table (table_schema.h). Left out are the identity lines of "show version" (firmware and MAC
// addresses: a restore must not make the device another one).
//
// The items hold runs: a run is a part of one section's fields or of one table's entries,
//
//   "<section> <first>-<last>=<value>;<value>;..."   the values of the section's fields first..last (counted
//                                                    from 1 in show order, headings not counted), as many
//                                                    values as the range has ("router 1-12=kvx907;...")
//   "<table> <first>-<last>=<n> <args>;<n> <args>"   the entries numbered first..last: exactly those listed,
//                                                    in number order, with their add-command arguments; an
//                                                    empty list says the range has no entry ("nat 1-32=")
//
// and an item holds one run or several separated by '|' ("ether 1-1=0|wireless 1-11=KVX907-WLAN;11;..."). A
// value or entry escapes '\', ';' and '|' with a '\' (byte for byte, so CP932 text whose second byte is '\'
// survives). The items are filled in layout order (group 1 item 1 first, every item of every group): the
// sections in show order, then the tables. A section or table joins the item before it only when all of it
// fits there, else it starts an item of its own and goes on in the next item where one is full; so a change
// rewrites its own item and moves the others only where that item overflows.
// Each item stays short enough that "putdata G I TEXT" with its CR fits the 127 bytes a restore may send, so
// an item holds about 110 bytes.
//
// Limit: the layout must have enough items. The factory settings take 24 of the sample layout's 155 items;
// the other 131 hold table entries: at least 131 of any length, and about 236 of the 256 entries the tables
// can have at the lengths they usually have (a filter rule about 75 bytes, a route 45, a NAT entry 45, a MAC
// address 21; every table full but the last 20 hosts). A layout that runs out holds the first sections and
// tables in order, and the rest is in no item (a restore leaves it as it was; kvx-sim says so on its error
// output when a change leaves part of the settings in no item). A single value or entry too long for any item
// is in no item either (the ranges around it skip it).
//
// The device keeps items and settings in step (device_state.h): a set command or table change rewrites the
// items; the items that are not needed keep their own texts (factory_items.h). A putdata whose text reads
// whole as runs sets what they name (the fields of their ranges, or the entries of their ranges exactly).
// Any other text (one unreadable run is enough) is kept as the item's text and sets nothing, so an archive
// made with another layout restores item for item as before.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kvx::sim {

// A numbered table: entry number -> the entry's arguments as the add command gave them, one blank apart.
using TableEntries = std::map<int, std::string>;
// Every table by keyword ("nat").
using Tables = std::map<std::string, TableEntries, std::less<>>;

// The texts of the setting items for these fields (one per row of configSchema()) and tables, in layout order
// (groupSizes[g - 1] items in group g): as many as the settings need, at most as many as the layout has.
// `complete` is false when some field or entry is in no item.
struct SettingItemTexts {
    std::vector<std::string> texts;
    bool complete = true;
};
SettingItemTexts settingItemTexts(const std::vector<int>& groupSizes, const std::vector<std::string>& fields,
                                  const Tables& tables);

// What one run of a setting item's text sets.
struct SettingItemContent {
    std::vector<std::pair<std::size_t, std::string>> fields;  // (row of configSchema(), value)
    std::string table;                                        // a table's run: its keyword, else empty
    int firstNumber = 0;                                      // a table's run: the range it holds
    int lastNumber = 0;
    TableEntries entries;
};

// The runs of a setting item's text; nullopt for any other text (a wrong range, a value count that does not
// match it, an entry its table would refuse, a stray escape).
std::optional<std::vector<SettingItemContent>> readSettingItem(std::string_view text);

// Sets the fields the runs name, and replaces the entries of their ranges.
void applySettingItem(const std::vector<SettingItemContent>& runs, std::vector<std::string>& fields,
                      Tables& tables);

}  // namespace kvx::sim
