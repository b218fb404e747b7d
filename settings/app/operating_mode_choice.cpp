/*
 * Applies the combo's choice to workRecord's mode byte; only a choice that differs counts as a
 * restart-needing change and is mirrored into deviceRecord.
 */
#include "settings/app/operating_mode_choice.h"

#include "settings/areas/record_parts.h"

namespace kvx::settings::shell {

bool ChooseOperatingMode(int mode, RunState& state) {
    CopyPart(deviceRecord(), workRecord(), RecordPart::kMain);
    // The combo index is used as the mode byte.
    const auto chosen = static_cast<std::uint8_t>(mode);
    workRecord().main.actionMode = chosen;
    if (chosen == deviceRecord().main.actionMode) return false;
    RaiseSettingsChanged(state);
    ++state.restartCount;
    deviceRecord().main.actionMode = chosen;
    return true;
}

}  // namespace kvx::settings::shell
