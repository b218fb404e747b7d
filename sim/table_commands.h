// The commands of the numbered tables (table_schema.h), for each table keyword K:
//
//   show K            a heading line ("No." and the column headings), then one line per entry in number
//                     order: the number and the entry's arguments in padded columns
//   K add N A1 .. Ak  adds entry N (1..maxNumber) with exactly the table's k arguments, separated by blanks;
//                     refused when an argument does not fit its column or when entry N is already in use
//                     (an entry is replaced by deleting it first)
//   K del N           deletes entry N; refused when there is no such entry
//   K del 99          empties the table
//
// A refused command changes nothing. The tables live in the device's memory beside its fields, so they are
// committed by "savedata" and reverted by "savedata cancel" like every other setting.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "sim/command_interface.h"
#include "sim/table_schema.h"

namespace kvx::sim {

// An entry's number and arguments (one blank apart) from "N A1 .. Ak" as the add command takes it, or nullopt
// when the number or an argument does not fit the table.
std::optional<std::pair<int, std::string>> tableEntry(const TableSchema& schema, std::string_view text);

// The answer to "show <section>" when the section is a table, else nullopt.
std::optional<CommandResult> showTable(const DeviceState& device, std::string_view section);

// The answer to an add or delete line of a table, else nullopt (the line is not a table command).
std::optional<CommandResult> tableCommand(DeviceState& device, std::string_view line);

}  // namespace kvx::sim
