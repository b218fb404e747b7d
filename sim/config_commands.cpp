/*
 * Resolves show and set lines against the schema. Show tries the numbered tables before the
 * sections. Set tries the compound rows, then the table commands, then the one-field set rows, and
 * the first match in that order decides.
 */
#include "sim/config_commands.h"

#include "sim/compound_commands.h"
#include "sim/set_commands.h"
#include "sim/table_commands.h"

namespace kvx::sim {
namespace {

// The arguments after the command words and one space; nullopt for the words alone; no match otherwise.
std::optional<std::optional<std::string_view>> argumentsAfter(std::string_view line, std::string_view words) {
    // A nullopt outer value means no match, and an engaged empty inner value means the words
    // alone: for words "w", "w" gives an empty inner value, "w 1 2" gives "1 2", and "wx" gives no
    // match.
    if (line == words) return std::optional<std::string_view>();
    if (line.size() > words.size() && line.starts_with(words) && line[words.size()] == ' ') {
        return std::optional<std::string_view>(line.substr(words.size() + 1));
    }
    return std::nullopt;
}

std::optional<CommandResult> compoundCommand(DeviceState& device, std::string_view line) {
    for (const auto& row : compoundCommands()) {
        const auto arguments = argumentsAfter(line, row.words);
        if (!arguments) continue;
        std::vector<std::size_t> indices;
        std::vector<std::string> values;
        // Every field is read before apply runs and written back only after it succeeds, so a
        // refused command leaves the device as it was. The first matching row decides, and later
        // rows are not tried.
        for (const auto& field : row.fields) {
            const auto index = device.fieldIndex(field.section, field.key);
            if (!index) return CommandResult::rejected();
            indices.push_back(*index);
            values.push_back(device.field(*index));
        }
        if (!row.apply(values, *arguments)) return CommandResult::rejected();
        for (std::size_t i = 0; i < indices.size(); ++i) device.setField(indices[i], std::move(values[i]));
        return CommandResult::answer();
    }
    return std::nullopt;
}

}  // namespace

CommandResult showCommand(DeviceState& device, std::string_view section) {
    if (auto table = showTable(device, section)) return std::move(*table);
    auto lines = device.showSection(section);
    if (!lines) return CommandResult::rejected();
    return CommandResult::answer(std::move(*lines));
}

CommandResult setCommand(DeviceState& device, std::string_view line) {
    if (auto result = compoundCommand(device, line)) return std::move(*result);
    if (auto table = tableCommand(device, line)) return std::move(*table);
    for (const auto& row : setCommands()) {
        // A set row needs its command and a space; the command and a space alone pass an empty
        // value to the row's check, and a failing check rejects the line without trying later
        // rows.
        if (line.size() <= row.command.size() || !line.starts_with(row.command) ||
            line[row.command.size()] != ' ') {
            continue;
        }
        auto value = acceptValue(row.check, line.substr(row.command.size() + 1));
        const auto field = device.fieldIndex(row.section, row.block, row.key);
        if (!value || !field) return CommandResult::rejected();
        device.setField(*field, std::move(*value));
        return CommandResult::answer();
    }
    return CommandResult::rejected();
}

}  // namespace kvx::sim
