// How a sheet or stand-alone dialog reads and writes its area, and the waiting window and messages around it.
//
// SheetDevice is the pair LoadFromDevice (1 success, 0 failure) and StoreToDevice (1 something was sent, 2
// nothing differed, 0 failure) of one area, plus the part of the settings record the window copies.
// AreaDevice makes it from an area table (load_store.h) for the sheet mode the window opened in.
//
// LoadBehindWait and StoreBehindWait run them with the waiting window "しばらくお待ちください！" up:
// a failed load says "リードエラー", a failed store "ライトエラー" (stop icon, caption = product title); a
// store that sent something raises settingsChanged (CountStoreResult), and so does one that failed after the
// device accepted some of its commands (the engine counts those), so that the close commits or reverts them.
#pragma once

#include <functional>

#include "settings/engine/area_table.h"
#include "settings/engine/device_exchange.h"
#include "settings/engine/settings_record.h"

class QWidget;

namespace kvx::link {
class Link;
}

namespace kvx::settings {

struct SheetDevice {
    RecordPart part = RecordPart::kMain;
    std::function<int()> load;
    std::function<int()> store;
};

// The engine's load and store of `area` in `sheetMode` over `exchange` (which must outlive the result).
SheetDevice AreaDevice(const AreaTable& area, int sheetMode, DeviceExchange& exchange);
// The same over `link` (which must outlive the result); the result owns its exchange.
SheetDevice LinkAreaDevice(const AreaTable& area, int sheetMode, link::Link& link);

// True when the load succeeded; otherwise "リードエラー" was shown over owner.
bool LoadBehindWait(QWidget* owner, const SheetDevice& device);

// The store's result, after its message or bookkeeping.
int StoreBehindWait(QWidget* owner, const SheetDevice& device);

}  // namespace kvx::settings
