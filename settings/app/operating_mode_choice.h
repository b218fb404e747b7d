// The main dialog's operating-mode combo. Nothing is sent when the user picks a mode: the mode byte of
// workRecord is what the commit sends ("action_mode select ...", close_sequence.h).
#pragma once

#include "settings/engine/run_state.h"

namespace kvx::settings::shell {

// Takes the combo's new choice: deviceRecord's main part is brought up to workRecord's, then the choice
// becomes workRecord's mode byte. A choice other than the mode recorded so far counts as a change that needs
// a restart (settingsChanged and restartCount go up) and becomes deviceRecord's mode byte, so picking a mode
// and then the first one again counts twice. True when the choice counted.
bool ChooseOperatingMode(int mode, RunState& state);

}  // namespace kvx::settings::shell
