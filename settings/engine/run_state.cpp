#include "settings/engine/run_state.h"

namespace kvx::settings {

RunState& runState() {
    static RunState state;
    return state;
}

void CountStoreResult(int storeResult, RunState& state) {
    if (storeResult == 1) ++state.settingsChanged;
}

}  // namespace kvx::settings
