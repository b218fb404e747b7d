/*
 * Builds the clock area's table and the clock dialog's plan, both from one unnamed field set. The
 * store paths run StoreToDevice for the four daytime commands. For the PC and manual actions, read
 * from workRecord, they then send the date and time commands. StoreClockFromRecord takes those
 * texts from the loaded device date and time for the manual action, and from the PC's local clock
 * otherwise. The padding helpers shape those texts.
 */
#include "settings/areas/device_clock.h"

#include <array>
#include <cstdio>

#include "link/expect_code.h"
#include "settings/areas/clock_record.h"
#include "settings/engine/command_format.h"
#include "settings/engine/field_group.h"
#include "settings/engine/load_store.h"

namespace kvx::settings {

namespace {

KVX_FIELD_SET(ClockFieldSet, ClockRecord, KVX_CLOCK_MEMBERS);
KVX_FIELD_SET_BUILDER(ClockFieldSet, KVX_CLOCK_MEMBERS)

const ClockFieldSet& Clock() {
    // The empty prefix names each clock field by its bare member name.
    static const ClockFieldSet fields = BuiltFieldSet<ClockFieldSet>("", &ClockRecordIn);
    return fields;
}

AreaTable BuildClockArea() {
    const ClockFieldSet& f = Clock();
    return {
        "clock",
        RecordPart::kMain,
        {
            {"show daytime\r",
             {ReadNumber("action:", f.daytimeAction), Read("server:", f.daytimeServer).upTo(kLongTextLimit),
              ReadNumber("time:", f.daytimeInterval), ReadNumber("unit:", f.daytimeUnit)}},
            {"show date\r", {Read("DATE:", f.deviceDate)}},
            {"show time\r", {Read("TIME:", f.deviceTime)}},
        },
        {
            Choice("daytime action", f.daytimeAction, {"pc", "manual", "auto"}),
            Command("daytime server %s\r", {f.daytimeServer}),
            Command("daytime time %d\r", {f.daytimeInterval}),
            Choice("daytime unit", f.daytimeUnit, {"min", "hour", "day"}),
        }};
}

// The part is cut to 9 characters first. It is then left-padded with zeros up to the width, so "7"
// at width 2 becomes "07". A part already at or over the width, such as "12345" at width 4, gets
// no padding.
std::string Padded(std::string_view part, std::size_t width) {
    part = part.substr(0, 9);
    std::string text(part.size() < width ? width - part.size() : 0, '0');
    return text.append(part);
}

// Returns empty when the text is too short to reach the offset. substr clamps the count, so a
// short tail is returned as far as it goes.
std::string Characters(std::string_view text, std::size_t from, std::size_t count) {
    return from < text.size() ? std::string(text.substr(from, count)) : std::string();
}

std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// False when the pattern cannot be formatted with the text, or when the send does not return 1.
bool SendText(DeviceExchange& exchange, std::string_view pattern, std::string_view text) {
    const std::optional<std::string> command = FormatCommand(pattern, {std::string(text)});
    return command && exchange.send(*command, kPageTimeoutMs, link::kExpectPrompt) == 1;
}

}  // namespace

const AreaTable& ClockArea() {
    static const AreaTable table = BuildClockArea();
    return table;
}

PagePlan ClockDialogPlan() {
    const ClockFieldSet& f = Clock();
    // The query interval is checked against 0-999.
    SaveStep interval = NumberStep(f.daytimeInterval, "問合わせ間隔", 0, 999);
    interval.limit = 3;
    return {"CClockDlg",
            197,
            "日時変更",
            {ChoiceStep(f.daytimeAction, Control::kRadio, "",
                        {"ＰＣから取得・設定", "手動設定", "タイムサーバから日時取得・設定"}),
             TextStep(f.daytimeServer, "タイムサーバ", 0),
             ChoiceStep(f.daytimeUnit, Control::kCombo, "", {"分", "時間", "日"}), interval}};
}

namespace {

// A failed StoreToDevice returns 0 before any date or time is sent. Action 2, the time server,
// sends neither.
int StoreClockIn(int sheetMode, DeviceExchange& exchange, RunState& state, std::string_view dateText,
                 std::string_view timeText) {
    const int result = StoreToDevice(ClockArea(), sheetMode, exchange, state);
    if (result == 0) return 0;
    // The action is read from workRecord after the store, so it is the value just stored.
    if (ClockRecordIn(workRecord()).daytimeAction <= 1) {
        if (!SendText(exchange, "date %s\r", dateText) || !SendText(exchange, "time %s\r", timeText)) {
            // The clock's fields went through before the date or time failed: they wait to be committed.
            CountAcceptedBeforeFailure(result == 1 ? 1 : 0, state);
            // A result of 1 means a daytime command was accepted, so exactly that one counts. A
            // result of 2 counts none.
            return 0;
        }
    }
    // The date and time leave the result unchanged, so it stays StoreToDevice's 1 or 2.
    return result;
}

}  // namespace

int StoreClock(DeviceExchange& exchange, RunState& state, std::string_view dateText,
               std::string_view timeText) {
    return StoreClockIn(state.sheetMode, exchange, state, dateText, timeText);
}

int StoreClockFromRecord(int sheetMode, DeviceExchange& exchange, RunState& state) {
    const ClockRecord& clock = ClockRecordIn(workRecord());
    // Any action other than manual uses the PC clock here. For action 2, StoreClockIn then sends
    // no date or time at all.
    if (clock.daytimeAction == 1) {
        const ManualClock manual = ManualClockFrom(clock.deviceDate, clock.deviceTime);
        return StoreClockIn(sheetMode, exchange, state, ClockDateText(manual.year, manual.month, manual.day),
                            ClockTimeText(manual.hour, manual.minute, manual.second));
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    const PcClock pc = PcClockFrom(local);
    return StoreClockIn(sheetMode, exchange, state, ClockDateText(pc.year, pc.month, pc.day),
                        ClockTimeText(pc.hour, pc.minute, pc.second));
}

std::string ClockDateText(std::string_view year, std::string_view month, std::string_view day) {
    return Padded(year, 4) + "/" + Padded(month, 2) + "/" + Padded(day, 2);
}

std::string ClockTimeText(std::string_view hour, std::string_view minute, std::string_view second) {
    return Padded(hour, 2) + ":" + Padded(minute, 2) + ":" + Padded(second, 2);
}

const std::vector<std::string>& WeekdayItems() {
    static const std::vector<std::string> items = {"日", "月", "火", "水", "木", "金", "土"};
    return items;
}

// The offsets follow "YYYY/MM/DD Www": year at 0, month at 5, day at 8, weekday at 11. A text that
// is too short leaves those parts empty.
ManualClock ManualClockFrom(std::string_view deviceDate, std::string_view deviceTime) {
    static constexpr std::array<std::string_view, 7> kEnglish = {"Sun", "Mon", "Tue", "Wed",
                                                                 "Thu", "Fri", "Sat"};
    ManualClock clock;
    clock.year = Characters(deviceDate, 0, 4);
    clock.month = Characters(deviceDate, 5, 2);
    clock.day = Characters(deviceDate, 8, 2);
    const std::string weekday = Characters(deviceDate, 11, 3);
    for (std::size_t i = 0; i < kEnglish.size(); ++i) {
        // The seven names differ, so at most one can match. With no match, weekday stays -1.
        if (weekday == kEnglish[i]) clock.weekday = static_cast<int>(i);
    }
    clock.hour = Characters(deviceTime, 0, 2);
    clock.minute = Characters(deviceTime, 3, 2);
    clock.second = Characters(deviceTime, 6, 2);
    return clock;
}

PcClock PcClockFrom(const std::tm& local) {
    char year[16];
    // tm_year counts from 1900 and tm_mon from 0, hence the added 1900 here and 1 below.
    std::snprintf(year, sizeof year, "%04d", local.tm_year + 1900);
    // An out-of-range tm_wday falls back to 0, so the index into the seven weekday items stays in
    // bounds.
    const int weekday = local.tm_wday >= 0 && local.tm_wday < 7 ? local.tm_wday : 0;
    return {year,
            TwoDigits(local.tm_mon + 1),
            TwoDigits(local.tm_mday),
            WeekdayItems()[static_cast<std::size_t>(weekday)],
            TwoDigits(local.tm_hour),
            TwoDigits(local.tm_min),
            TwoDigits(local.tm_sec)};
}

}  // namespace kvx::settings
