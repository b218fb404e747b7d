/*
 * Reads the operating mode and the version texts from the device, and turns a version text into a
 * number. ReadVersionInfo sends its two commands in order and returns at the first failure. The
 * mode is written into the shared deviceRecord before the version command is sent, so it stays
 * stored even when that command fails.
 */
#include "settings/areas/version_info.h"

#include <charconv>

#include "link/expect_code.h"
#include "link/text_ops.h"
#include "settings/areas/record_parts.h"
#include "settings/engine/reply_value.h"

namespace kvx::settings {

namespace {

constexpr std::size_t kMacLength = 31;

}  // namespace

int ReadVersionInfo(DeviceExchange& exchange, VersionInfo& info) {
    if (exchange.send("show action_mode\r", kPageTimeoutMs, link::kExpectPrompt) != 1) return -1;
    deviceRecord().main.actionMode =
        static_cast<std::uint8_t>(DecimalValue(ReplyValue(exchange.reply(), "action_mode:")));

    if (exchange.send("show version\r", kShortTimeoutMs, link::kExpectPrompt) != 1) return -1;
    const std::string_view reply = exchange.reply();
    info.firmware = ReplyValue(reply, "Farmware");
    info.webPage = ReplyValue(reply, "HTTP Server");
    info.lanMac = ReplyValue(reply, "Eth0 Mac Address", kMacLength);
    info.wirelessMac = ReplyValue(reply, "WL0 Mac Address", kMacLength);
    const std::string card = ReplyValue(reply, "Wireless Card Version");
    // A non-zero FindText result is taken as the card text holding "unknown". Such a value is kept
    // as read. Any other value gets the "Version " prefix, whose eight characters are exactly what
    // VersionNumber skips.
    info.wirelessCard = link::FindText(card, "unknown", link::kFindAnywhere) != 0 ? card : "Version " + card;
    info.usbDeviceMac = ReplyValue(reply, "Usb0 Mac Address", kMacLength);
    info.usbPcMac = ReplyValue(reply, "Usb1 Mac Address", kMacLength);
    return 0;
}

double VersionNumber(std::string_view text) {
    // Eight is the length of "Version ". "Version 1.25" leaves the tail "1.25" and gives 1.25,
    // while "Version " alone is not longer than eight and gives 0.
    constexpr std::size_t kNumberStart = 8;
    if (text.size() <= kNumberStart) return 0.0;
    // Read as strtod would in the "C" locale, whatever locale the program runs in.
    std::string_view tail = text.substr(kNumberStart);
    while (!tail.empty() && (tail.front() == ' ' || tail.front() == '\t')) tail.remove_prefix(1);
    // from_chars takes neither leading blanks nor a plus sign, so both are removed first to read
    // as strtod would. Any error, such as a tail without digits, gives 0.
    if (!tail.empty() && tail.front() == '+') tail.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(tail.data(), tail.data() + tail.size(), value);
    return error == std::errc() ? value : 0.0;
}

}  // namespace kvx::settings
