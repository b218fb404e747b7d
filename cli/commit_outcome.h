// kvxctl's commit: the settings close with its commit, and the truth about a commit whose answer never came.
//
// A commit command goes out once (close_sequence.h): once sent it may have landed, and a second one would
// commit again rather than tell. When neither its answer nor a refusal came (silence, an answer later than
// its wait, a hang-up), kvxctl reads back instead: it makes the device's working configuration its stored one
// ("savedata cancel", which stores nothing) and reads what the run set. The new values mean the commit stored
// them; anything else, that it did not (and what the cancel dropped was never stored, so the device is left
// as a failed run's revert leaves it). It reads back over the same line first, waiting long enough for a late
// answer to come ahead of its own; when the line gives no answer it logs in again (once, or after a
// restarting commit for as long as --await-restart allows) and reads back there. A run told to stop
// (Ctrl+C) reads nothing back.
//
// The report says what was learned: "committed" (and "restarted") true or false, or null ("sent, not
// confirmed") when nothing settled it; "commit_check" how it was settled ("answer", "read back on the same
// line", "read back after logging in again"), null when it was not; a line on err says the same. A read-back
// over the same line shows the device did not restart; one after logging in again cannot tell, so a
// restarting commit found stored has "restarted" null.
#pragma once

#include <functional>
#include <optional>
#include <ostream>

#include "cli/connection_options.h"
#include "cli/run_report.h"
#include "cli/settings_session.h"
#include "link/link.h"
#include "settings/areas/close_sequence.h"
#include "settings/engine/run_state.h"

namespace kvx::cli {

// Reads, on a session whose working configuration was just reset to the stored one, whether the device holds
// the run's change: true, false, or nullopt when the reads failed.
using ChangeCheck = std::function<std::optional<bool>(TracingExchange& reads)>;

struct CommitRun {
    const ConnectionArgs& connection;
    ChangeCheck check;                       // none: an unconfirmed commit stays unconfirmed
    std::optional<int> awaitRestartSeconds;  // how long a restarting device may take to be logged in to again
    bool reportsRestart = true;              // the report has "restarted"
};

// The close with the commit of `state` (EndSettingsSession's messages on err), settled as above and written
// into `report` (when given). True when the commit is confirmed and the close went through; `outcome`
// receives what the close did, its flags settled.
bool CommitAndSettle(link::Link& link, const CommitRun& run, settings::RunState& state, int mode,
                     RunReport* report, std::ostream& err, settings::CloseResult& outcome);

}  // namespace kvx::cli
