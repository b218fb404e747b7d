// The program-wide change bookkeeping and the operating area the open windows belong to.
//
// settingsChanged decides whether the close commits or reverts, restartCount whether the commit restarts the
// device; sheetMode (0 TA, 1 dial-up, 2 broadband, 3 access point) selects the mode-dependent rows of the
// area tables and the port-mapping titles; routerActionIsRouter picks the dial-up titles and is set when the
// dial-up router sheet stores its wired-wireless operation.
//
// Adding an area needs nothing here: its table's restart marks and effects (area_table.h) act on this state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvx::settings {

struct RunState {
    std::uint8_t settingsChanged = 0;
    std::int32_t restartCount = 0;
    int sheetMode = 0;
    int routerActionIsRouter = 0;
    // The set commands the device accepted in this run, in order and without their "\r", a password's value
    // masked: what a commit at the close makes permanent, listed with its question. A revert empties it.
    std::vector<std::string> storedCommands;
    // Fields (by name) whose value the device did not report when they were read, given a value by this run:
    // a store sends the command of a row holding one whatever the records say, as what the device holds
    // there is not known. The windows leave it empty (they keep the empty value read).
    std::vector<std::string> unknownOnDevice;
};

// The process-wide instance; the main dialog zeroes it when it is created.
RunState& runState();

// Raises settingsChanged by one. It is an 8-bit counter that only says whether anything changed, so it stops
// at 255 instead of wrapping to 0: a wrap would make the 256th change of a run look like no change at all,
// and the close would then leave every change of the run uncommitted.
void RaiseSettingsChanged(RunState& state);

// Notes a set command the device accepted (storedCommands), the password it sets masked.
void NoteStoredCommand(RunState& state, std::string_view command);

// What a sheet or dialog does with its store result: 1 (something was sent) raises settingsChanged.
void CountStoreResult(int storeResult, RunState& state);

// What a store that failed does with the commands the device accepted before the failure: they stay in the
// device's working configuration, uncommitted, so any at all raise settingsChanged. The close then offers to
// commit or revert them like any other change, instead of leaving them for a later, unrelated commit.
void CountAcceptedBeforeFailure(int acceptedCommands, RunState& state);

}  // namespace kvx::settings
