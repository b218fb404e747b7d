/*
 * Dispatches one console line. Rows of a fixed table are tried in order, and a line that matches
 * none of them goes to the configuration set commands. A row matches either the whole line or its
 * words followed by a space, and its function builds the answer, possibly changing the device's
 * working or committed state.
 */
#include "sim/command_interface.h"

#include <array>
#include <stdexcept>

#include "sim/compound_commands.h"
#include "sim/config_commands.h"
#include "sim/item_commands.h"
#include "sim/maintenance_commands.h"
#include "sim/set_commands.h"

namespace kvx::sim {
namespace {

constexpr std::string_view kWriteOk = "\r\nWrite OK";

struct FixedCommand {
    std::string_view text;  // the whole line, or the words before the argument when takesArgument
    bool takesArgument;
    CommandResult (*run)(DeviceState& device, std::string_view argument);
};

// The first matching row wins, so the exact "show date" and "show time" rows sit above the "show"
// prefix row, which would otherwise take "date" as a section.
constexpr std::array<FixedCommand, 16> kFixedCommands{{
    {"", false, [](DeviceState&, std::string_view) { return CommandResult::answer(); }},
    {"timeout disable", false, [](DeviceState&, std::string_view) { return CommandResult::answer(); }},
    {"timeout enable", false, [](DeviceState&, std::string_view) { return CommandResult::answer(); }},
    {"savedata", false,
     [](DeviceState& device, std::string_view) {
         device.commit();
         return CommandResult::answer(std::string(kWriteOk));
     }},
    {"savedata cancel", false,
     [](DeviceState& device, std::string_view) {
         device.revert();
         return CommandResult::answer(std::string(kWriteOk));
     }},
    {"savedata restart", false,
     [](DeviceState& device, std::string_view) {
         device.commit();
         return CommandResult{CommandResult::Kind::Restart, std::string(kWriteOk)};
     }},
    {"exit", false,
     [](DeviceState&, std::string_view) {
         return CommandResult{CommandResult::Kind::Logout, {}};
     }},
    {"restart all", false, restartAllCommand},
    {"restart part", false, restartPartCommand},
    {"date", true, setDateCommand},
    {"time", true, setTimeCommand},
    // Ahead of "show <section>": the clock is not a configuration section.
    {"show date", false, showDateCommand},
    {"show time", false, showTimeCommand},
    {"show", true, showCommand},
    {"getdata", true, getDataCommand},
    {"putdata", true, putDataCommand},
}};

}  // namespace

CommandResult runCommand(DeviceState& device, std::string_view line) {
    for (const auto& command : kFixedCommands) {
        // A row without an argument matches only the exact line, so "savedata" does not catch
        // "savedata cancel", and the empty row answers only an empty line.
        if (!command.takesArgument && line == command.text) return command.run(device, {});
        // A prefix row needs its words, one space and the rest: "getdata 2" passes "2", "show
        // router" passes " router", and "show" alone falls through to the set commands.
        if (command.takesArgument && line.size() > command.text.size() && line.starts_with(command.text) &&
            line[command.text.size()] == ' ') {
            return command.run(device, line.substr(command.text.size() + 1));
        }
    }
    return setCommand(device, line);
}

void checkCommandTables(const DeviceState& device) {
    // Both tables are checked against the schema, and the first misnamed field throws, so it
    // surfaces at once rather than as a rejected command when that row is used.
    for (const auto& row : setCommands()) {
        if (!device.fieldIndex(row.section, row.block, row.key)) {
            throw std::logic_error("set command \"" + row.command + "\" names no field \"" + row.section +
                                   "/" + row.block + "/" + row.key + "\"");
        }
    }
    for (const auto& row : compoundCommands()) {
        for (const auto& field : row.fields) {
            if (!device.fieldIndex(field.section, field.key)) {
                throw std::logic_error("set command \"" + row.words + "\" names no field \"" + field.section +
                                       "/" + field.key + "\"");
            }
        }
    }
}

}  // namespace kvx::sim
