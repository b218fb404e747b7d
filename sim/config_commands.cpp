#include "sim/config_commands.h"

#include "sim/set_commands.h"

namespace kvx::sim {

CommandResult showCommand(DeviceState& device, std::string_view section) {
    auto lines = device.showSection(section);
    if (!lines) return CommandResult::rejected();
    return CommandResult::answer(std::move(*lines));
}

CommandResult setCommand(DeviceState& device, std::string_view line) {
    for (const auto& row : setCommands()) {
        if (line.size() <= row.command.size() || !line.starts_with(row.command) ||
            line[row.command.size()] != ' ') {
            continue;
        }
        auto value = acceptValue(row.check, line.substr(row.command.size() + 1));
        const auto field = device.fieldIndex(row.section, row.key);
        if (!value || !field) return CommandResult::rejected();
        device.setField(*field, std::move(*value));
        return CommandResult::answer();
    }
    return CommandResult::rejected();
}

}  // namespace kvx::sim
