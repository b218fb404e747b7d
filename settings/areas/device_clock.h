// The device clock dialog's device side: its area table, its form as a page plan, the date and time texts it
// sends and the split of the device's date and time into the manual fields.
//
// Load: "show daytime\r" ("action:", "server:", "time:", "unit:"), "show date\r" ("DATE:" into deviceDate),
// "show time\r" ("TIME:" into deviceTime); no "0.0.0.0" conversion. Store (StoreClock): the changed ones of
// "daytime action pc|manual|auto\r", "daytime server %s\r", "daytime time %d\r", "daytime unit
// min|hour|day\r", then, for the PC and manual actions, always "date %s\r" and "time %s\r". The result is 1
// when one of the four daytime commands was sent, 2 otherwise: setting the date and time alone is no change
// to commit.
//
// Adding an area needs nothing here.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "settings/engine/area_table.h"
#include "settings/engine/device_exchange.h"
#include "settings/engine/page_plan.h"
#include "settings/engine/run_state.h"

namespace kvx::settings {

const AreaTable& ClockArea();

// The dialog's "更新" steps in order: action radio, time-server address, unit combo, query interval (0-999,
// "問合わせ間隔の入力に間違いがあります。").
PagePlan ClockDialogPlan();

// StoreToDevice for the clock area followed by the date and time commands; 0 at the first failure (clock
// fields already accepted then count as a change, as for any store that fails part-way).
int StoreClock(DeviceExchange& exchange, RunState& state, std::string_view dateText,
               std::string_view timeText);

// The dialog's 更新 from workRecord alone (kvxctl config): the date and time sent are the PC's clock at the
// call for the PC action, and for the manual action what the manual fields show untouched: the device's date
// and time as loaded.
int StoreClockFromRecord(int sheetMode, DeviceExchange& exchange, RunState& state);

// "YYYY/MM/DD" and "hh:mm:ss" from the parts as typed: each part cut to 9 characters and padded with leading
// zeros to its width (4 for the year, 2 for the others).
std::string ClockDateText(std::string_view year, std::string_view month, std::string_view day);
std::string ClockTimeText(std::string_view hour, std::string_view minute, std::string_view second);

// The manual fields from the device's texts ("YYYY/MM/DD Www" and "hh:mm:ss").
struct ManualClock {
    std::string year, month, day;
    int weekday = -1;  // 0 Sunday ... 6 Saturday; -1 when the text names none
    std::string hour, minute, second;
};
ManualClock ManualClockFrom(std::string_view deviceDate, std::string_view deviceTime);

// The weekday combo: "日" ... "土".
const std::vector<std::string>& WeekdayItems();

// The PC clock as the dialog shows it: year "%04d", month, day, hour, minute, second "%02d", weekday name.
struct PcClock {
    std::string year, month, day, weekday, hour, minute, second;
};
PcClock PcClockFrom(const std::tm& local);

}  // namespace kvx::settings
