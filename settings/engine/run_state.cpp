#include "settings/engine/run_state.h"

#include <limits>

namespace kvx::settings {

RunState& runState() {
    static RunState state;
    return state;
}

void RaiseSettingsChanged(RunState& state) {
    if (state.settingsChanged < std::numeric_limits<std::uint8_t>::max()) ++state.settingsChanged;
}

void CountStoreResult(int storeResult, RunState& state) {
    if (storeResult == 1) RaiseSettingsChanged(state);
}

void CountAcceptedBeforeFailure(int acceptedCommands, RunState& state) {
    if (acceptedCommands > 0) RaiseSettingsChanged(state);
}

}  // namespace kvx::settings
