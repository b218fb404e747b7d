#include "sim/device_clock.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <optional>

namespace kvx::sim {
namespace {

// Seconds between the device's clock and the host's local time.
long long clockOffset = 0;

// The host's local time, counted in seconds as if it were UTC, so that calendar arithmetic on it needs no
// time zone.
long long hostLocalSeconds() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return static_cast<long long>(::timegm(&local));
}

std::tm deviceNow() {
    const auto seconds = static_cast<std::time_t>(hostLocalSeconds() + clockOffset);
    std::tm broken{};
    ::gmtime_r(&seconds, &broken);
    return broken;
}

// Moves the clock so that it now reads `wanted`; false when `wanted` is not a real moment (31 February).
bool moveClockTo(std::tm wanted) {
    const std::tm asked = wanted;
    const std::time_t target = ::timegm(&wanted);
    if (wanted.tm_year != asked.tm_year || wanted.tm_mon != asked.tm_mon || wanted.tm_mday != asked.tm_mday ||
        wanted.tm_hour != asked.tm_hour || wanted.tm_min != asked.tm_min || wanted.tm_sec != asked.tm_sec) {
        return false;
    }
    clockOffset = static_cast<long long>(target) - hostLocalSeconds();
    return true;
}

// Three numbers of the given widths separated by `separator` ("2024/05/01", "12:34:56"), nothing else.
std::optional<std::array<int, 3>> threeNumbers(std::string_view text, const std::array<int, 3>& widths,
                                               char separator) {
    std::array<int, 3> values{};
    std::size_t at = 0;
    for (std::size_t part = 0; part < widths.size(); ++part) {
        if (part > 0) {
            if (at >= text.size() || text[at] != separator) return std::nullopt;
            ++at;
        }
        int value = 0;
        for (int digit = 0; digit < widths[part]; ++digit, ++at) {
            if (at >= text.size() || text[at] < '0' || text[at] > '9') return std::nullopt;
            value = value * 10 + (text[at] - '0');
        }
        values[part] = value;
    }
    if (at != text.size()) return std::nullopt;
    return values;
}

std::string formatted(const char* format, int a, int b, int c) {
    char text[32];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

}  // namespace

std::string deviceDateText() {
    static constexpr std::array<const char*, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const std::tm now = deviceNow();
    return formatted("%04d/%02d/%02d", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday) + " " +
           kWeekdays[static_cast<std::size_t>(now.tm_wday)];
}

std::string deviceTimeText() {
    const std::tm now = deviceNow();
    return formatted("%02d:%02d:%02d", now.tm_hour, now.tm_min, now.tm_sec);
}

bool setDeviceDate(std::string_view text) {
    const auto date = threeNumbers(text, {4, 2, 2}, '/');
    if (!date || (*date)[0] < 1970 || (*date)[0] > 2099) return false;
    std::tm wanted = deviceNow();
    wanted.tm_year = (*date)[0] - 1900;
    wanted.tm_mon = (*date)[1] - 1;
    wanted.tm_mday = (*date)[2];
    return moveClockTo(wanted);
}

bool setDeviceTime(std::string_view text) {
    const auto time = threeNumbers(text, {2, 2, 2}, ':');
    if (!time || (*time)[0] > 23 || (*time)[1] > 59 || (*time)[2] > 59) return false;
    std::tm wanted = deviceNow();
    wanted.tm_hour = (*time)[0];
    wanted.tm_min = (*time)[1];
    wanted.tm_sec = (*time)[2];
    return moveClockTo(wanted);
}

}  // namespace kvx::sim
