#include "settings/engine/run_state.h"

#include <limits>

#include "link/password_command.h"

namespace kvx::settings {

RunState& runState() {
    static RunState state;
    return state;
}

void RaiseSettingsChanged(RunState& state) {
    if (state.settingsChanged < std::numeric_limits<std::uint8_t>::max()) ++state.settingsChanged;
}

void NoteStoredCommand(RunState& state, std::string_view command) {
    if (command.ends_with('\r')) command.remove_suffix(1);
    // The password a command sets is its tail (password_command.h); only that part is masked.
    const std::string_view password = link::PasswordInCommand(command);
    if (password.empty()) {
        state.storedCommands.emplace_back(command);
    } else {
        const auto at = static_cast<std::size_t>(password.data() - command.data());
        state.storedCommands.push_back(std::string(command.substr(0, at)) + std::string(kMaskedValue));
    }
}

void CountStoreResult(int storeResult, RunState& state) {
    if (storeResult == 1) RaiseSettingsChanged(state);
}

void CountAcceptedBeforeFailure(int acceptedCommands, RunState& state) {
    if (acceptedCommands > 0) RaiseSettingsChanged(state);
}

}  // namespace kvx::settings
