// The engine: LoadFromDevice and StoreToDevice run any area table (area_table.h) against the process-wide
// deviceRecord and workRecord.
//
// LoadFromDevice -> 1 success, 0 failure. Sends the table's show commands in order (10000 ms unless the step
// says otherwise, ExpectCode 5); the first failing command ends the load with 0 and the rest are not sent.
// After each reply the step's rows for the sheet's mode are read into deviceRecord. On success the area's
// part of deviceRecord is copied into workRecord. A row whose key the reply does not hold (a firmware that
// leaves it out, bytes lost on the line) reads as the empty value (0, ""), and the unreported-key listener,
// when one is set, hears of it: the device did not say what it holds there.
//
// StoreToDevice -> 1 at least one command sent, 2 nothing differed, 0 failure. For each row of the sheet's
// mode, in order, when any of its fields differs between workRecord and deviceRecord or is named in
// state.unknownOnDevice, forms the row's command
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

#include <functional>
#include <string_view>

#include "settings/engine/area_table.h"
#include "settings/engine/device_exchange.h"
#include "settings/engine/run_state.h"

namespace kvx::settings {

int LoadFromDevice(const AreaTable& area, int sheetMode, DeviceExchange& exchange);

// Hears of a load row whose key was missing from the reply to `command`. Called on the loading thread.
using UnreportedKeyListener = std::function<void(const LoadRow& row, std::string_view command)>;
// Sets the process-wide listener (empty: none); returns the one set before.
UnreportedKeyListener SetUnreportedKeyListener(UnreportedKeyListener listener);
// Whether the reply holds the row's key (a row that reads the whole reply text always does).
bool RowReported(const LoadRow& row, std::string_view reply);
// The record fields a row reads.
std::vector<Field> RowFields(const LoadRow& row);

int StoreToDevice(const AreaTable& area, int sheetMode, DeviceExchange& exchange, RunState& state);

// Reads one row's value from a reply into `record` (what LoadFromDevice does for each row); `command` is the
// show command the reply answers (its echo starts the reply text of ReadReplyText rows).
void ReadRow(const LoadRow& row, std::string_view reply, SettingsRecord& record, std::string_view command = {});

}  // namespace kvx::settings
