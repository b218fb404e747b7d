/*
 * Holds the one process-wide RunState and the helpers that turn store outcomes into changes of its
 * saturating change counter and its list of accepted commands.
 */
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
    // Only one trailing carriage return is removed, so a command sent with its "\r" is noted
    // without it, and only after that is its password masked.
    if (command.ends_with('\r')) command.remove_suffix(1);
    state.storedCommands.push_back(link::WithPasswordMasked(command));
}

void CountStoreResult(int storeResult, RunState& state) {
    if (storeResult == 1) RaiseSettingsChanged(state);
}

void CountAcceptedBeforeFailure(int acceptedCommands, RunState& state) {
    if (acceptedCommands > 0) RaiseSettingsChanged(state);
}

}  // namespace kvx::settings
