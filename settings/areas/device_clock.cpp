#include "settings/areas/device_clock.h"

#include <array>
#include <cstdio>

#include "link/expect_code.h"
#include "settings/areas/record_parts.h"
#include "settings/engine/command_format.h"
#include "settings/engine/load_store.h"

namespace kvx::settings {

namespace {

template <class T>
Field ClockMember(std::string name, T ClockRecord::*member) {
    return MemberField(std::move(name), &SettingsRecord::main, &MainPart::clock, member);
}

struct ClockFieldSet {
    Field action, server, interval, unit, date, time;
};

const ClockFieldSet& Clock() {
    using C = ClockRecord;
    static const ClockFieldSet fields{
        ClockMember("daytimeAction", &C::daytimeAction),     ClockMember("daytimeServer", &C::daytimeServer),
        ClockMember("daytimeInterval", &C::daytimeInterval), ClockMember("daytimeUnit", &C::daytimeUnit),
        ClockMember("deviceDate", &C::deviceDate),           ClockMember("deviceTime", &C::deviceTime)};
    return fields;
}

AreaTable BuildClockArea() {
    const ClockFieldSet& f = Clock();
    return {"clock",
            RecordPart::kMain,
            {
                {"show daytime\r",
                 {ReadNumber("action:", f.action), Read("server:", f.server).upTo(kLongTextLimit), ReadNumber("time:", f.interval),
                  ReadNumber("unit:", f.unit)}},
                {"show date\r", {Read("DATE:", f.date)}},
                {"show time\r", {Read("TIME:", f.time)}},
            },
            {
                Choice("daytime action", f.action, {"pc", "manual", "auto"}),
                Command("daytime server %s\r", {f.server}),
                Command("daytime time %d\r", {f.interval}),
                Choice("daytime unit", f.unit, {"min", "hour", "day"}),
            }};
}

std::string Padded(std::string_view part, std::size_t width) {
    part = part.substr(0, 9);
    std::string text(part.size() < width ? width - part.size() : 0, '0');
    return text.append(part);
}

std::string Characters(std::string_view text, std::size_t from, std::size_t count) {
    return from < text.size() ? std::string(text.substr(from, count)) : std::string();
}

std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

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
    SaveStep interval = NumberStep(f.interval, "問合わせ間隔", 0, 999);
    interval.limit = 3;
    return {"CClockDlg",
            197,
            "日時変更",
            {ChoiceStep(f.action, Control::kRadio, "",
                        {"ＰＣから取得・設定", "手動設定", "タイムサーバから日時取得・設定"}),
             TextStep(f.server, "タイムサーバ", 0),
             ChoiceStep(f.unit, Control::kCombo, "", {"分", "時間", "日"}), interval}};
}

namespace {

int StoreClockIn(int sheetMode, DeviceExchange& exchange, RunState& state, std::string_view dateText,
                 std::string_view timeText) {
    const int result = StoreToDevice(ClockArea(), sheetMode, exchange, state);
    if (result == 0) return 0;
    if (workRecord().main.clock.daytimeAction <= 1) {
        if (!SendText(exchange, "date %s\r", dateText) || !SendText(exchange, "time %s\r", timeText)) {
            // The clock's fields went through before the date or time failed: they wait to be committed.
            CountAcceptedBeforeFailure(result == 1 ? 1 : 0, state);
            return 0;
        }
    }
    return result;
}

}  // namespace

int StoreClock(DeviceExchange& exchange, RunState& state, std::string_view dateText,
               std::string_view timeText) {
    return StoreClockIn(state.sheetMode, exchange, state, dateText, timeText);
}

int StoreClockFromRecord(int sheetMode, DeviceExchange& exchange, RunState& state) {
    const ClockRecord& clock = workRecord().main.clock;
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

ManualClock ManualClockFrom(std::string_view deviceDate, std::string_view deviceTime) {
    static constexpr std::array<std::string_view, 7> kEnglish = {"Sun", "Mon", "Tue", "Wed",
                                                                 "Thu", "Fri", "Sat"};
    ManualClock clock;
    clock.year = Characters(deviceDate, 0, 4);
    clock.month = Characters(deviceDate, 5, 2);
    clock.day = Characters(deviceDate, 8, 2);
    const std::string weekday = Characters(deviceDate, 11, 3);
    for (std::size_t i = 0; i < kEnglish.size(); ++i) {
        if (weekday == kEnglish[i]) clock.weekday = static_cast<int>(i);
    }
    clock.hour = Characters(deviceTime, 0, 2);
    clock.minute = Characters(deviceTime, 3, 2);
    clock.second = Characters(deviceTime, 6, 2);
    return clock;
}

PcClock PcClockFrom(const std::tm& local) {
    char year[16];
    std::snprintf(year, sizeof year, "%04d", local.tm_year + 1900);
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
