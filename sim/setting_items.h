// The setting items: the items of the groups that hold the device's settings, so that an archive follows what
// the settings are and a restore brings them back.
//
// In every group the first half of the items (rounded down) hold one setting field each: the fields in the
// order of the show sections (config_schema.h), group 1's first items first. The other items keep their
// factory texts (factory_items.h). Left out are the identity lines of "show version" (firmware and MAC
// addresses: a restore must not make the device another one) and the fields that hold a password or a key
// (archives are compared with `kvxctl diff` and kept in repositories: no secret is to show there). A layout
// with fewer such items than fields holds the first fields; the rest are in no item.
//
// An item's text is the field's label, one space and its value: "router nat: 1", "dhcps lan0 range_address
// start: 192.168.0.2" (the section, the heading above an indented key, the key without its indentation).
// Labels stay within 40 bytes and set values within 64, so an item fits the putdata command a restore sends.
//
// The device keeps item and field in step (device_state.h): a set command rewrites the field's item; a
// putdata whose text is the item's label and a value sets the field too. Any other text is kept as the item's
// text and leaves the field as it was, so an archive made with another layout restores item for item as
// before.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvx::sim {

struct SettingItem {
    int group = 0;          // from 1
    int item = 0;           // from 1
    std::size_t field = 0;  // the row of configSchema()
    std::string label;
};

// The setting items of the layout (groupSizes[g - 1] items in group g), in group and item order.
std::vector<SettingItem> settingItems(const std::vector<int>& groupSizes);

// The item's text for the field's value.
std::string settingItemText(const SettingItem& item, std::string_view value);

// The field's value an item text gives: the text after the label and one space (the label alone gives an
// empty value, as an editor that drops trailing blanks leaves it); nullopt for any other text.
std::optional<std::string> settingItemValue(const SettingItem& item, std::string_view text);

}  // namespace kvx::sim
