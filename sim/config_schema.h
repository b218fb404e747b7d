// The device's configuration as the show commands print it: one row per reply line, in reply order.
//
// A section is what follows "show " ("router", "dhcps lan0"). Each row is one line of that section's reply:
// a field prints as its key, one space and its value ("name: kvx907", "  lan0: 192.168.0.1/24",
// "Farmware Version 1.05"); a heading prints as its key alone and groups the indented sub-keys below it.
// Keys carry their indentation and are unique within a section, so (section, key) names a field; the
// programs find a value by searching its reply for the key. Where a reply repeats the same sub-keys under
// several headings ("show rip": "  control:" under "lan0", "lan1" and "wan0"), each row also names its block
// (the heading above it), and (section, block, key) names the field.
//
// Factory values may hold "{firmware}", replaced by the firmware version the simulator runs with.
// Adding a show section or a field means adding rows here (and set commands in set_commands.cpp).
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvx::sim {

// One line of a section's show reply, placed: its section, its block and its key with the factory value (a
// heading has none).
struct ReplyLine {
    std::string section;
    std::string key;
    std::optional<std::string> initial;  // factory value; nullopt for a heading
    std::string block{};                 // the heading of a repeated sub-key, else empty
};

const std::vector<ReplyLine>& configSchema();

// One reply line of a section, as the per-area schema files list them.
struct SchemaRow {
    std::string_view key;
    std::optional<std::string_view> initial;  // nullopt for a heading
};
inline constexpr std::nullopt_t kHeading = std::nullopt;

// Appends a section's rows, in reply order, under `block` (see above) when it is not empty.
void addSection(std::vector<ReplyLine>& schema, std::string_view section,
                std::initializer_list<SchemaRow> rows, std::string_view block = {});

// The sections of the ISDN digital ports, the analog telephone ports and incoming-call control
// (port_schema.cpp).
void addPortSections(std::vector<ReplyLine>& schema);

// The sections of the WAN connections: "bband", "dialup 1" to "dialup 4", "ras", "ras 1" to "ras 4",
// "network" (wan_schema.cpp).
void addWanSections(std::vector<ReplyLine>& schema);

}  // namespace kvx::sim
