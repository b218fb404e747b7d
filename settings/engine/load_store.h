// The engine: LoadFromDevice and StoreToDevice run any area table (area_table.h) against the process-wide
// deviceRecord and workRecord.
//
// LoadFromDevice -> 1 success, 0 failure. Sends the table's show commands in order (10000 ms unless the step
// says otherwise, ExpectCode 5); the first failing command ends the load with 0 and the rest are not sent.
// After each reply the step's rows for the sheet's mode are read into deviceRecord. On success the area's
// part of deviceRecord is copied into workRecord.
//
// StoreToDevice -> 1 at least one command sent, 2 nothing differed, 0 failure. For each row of the sheet's
// mode, in order, when any of its fields differs between workRecord and deviceRecord, forms the row's command
// (command_format.h; a bit-set row forms one per bit) and sends it (10000 ms, ExpectCode 5). A command that
// cannot be formed or fails ends the store with 0 at once; what was sent stays sent. Every sent command
// counts and is noted in state.storedCommands (a password masked); a row marked restart raises
// state.restartCount once any of its commands went through, and a row's effect acts on `state`.
// settingsChanged is the caller's for a store that ends normally (CountStoreResult); a store that fails after
// the device accepted commands raises it itself (CountAcceptedBeforeFailure), since those commands wait in
// the device's working configuration to be committed or reverted.
//
// Adding an area: build its AreaTable and call these two with it; the engine does not change.
#pragma once

#include "settings/engine/area_table.h"
#include "settings/engine/device_exchange.h"
#include "settings/engine/run_state.h"

namespace kvx::settings {

int LoadFromDevice(const AreaTable& area, int sheetMode, DeviceExchange& exchange);

int StoreToDevice(const AreaTable& area, int sheetMode, DeviceExchange& exchange, RunState& state);

// Reads one row's value from a reply into `record` (what LoadFromDevice does for each row); `command` is the
// show command the reply answers (its echo starts the reply text of ReadReplyText rows).
void ReadRow(const LoadRow& row, std::string_view reply, SettingsRecord& record, std::string_view command = {});

}  // namespace kvx::settings
