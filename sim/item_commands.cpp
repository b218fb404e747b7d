/*
 * Parses the arguments of getdata and putdata and turns them into reads and writes of DeviceState.
 * Both commands read their numbers through itemNumber, which accepts only what parseDecimal
 * accepts and what fits an int. Whether a group or item exists is left to DeviceState::group and
 * setItem, and their null or false result becomes a rejection. getdata builds its whole answer in
 * one string before returning it.
 */
#include "sim/item_commands.h"

#include <limits>

#include "sim/value_rules.h"

namespace kvx::sim {
namespace {

constexpr char kItemMarker = ' ';

std::optional<int> itemNumber(std::string_view digits) {
    const auto value = parseDecimal(digits);
    // A value above the largest int is rejected here, so the cast below cannot change it.
    if (!value || *value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*value);
}

}  // namespace

CommandResult getDataCommand(DeviceState& device, std::string_view argument) {
    const auto number = itemNumber(argument);
    // A number that fails to parse skips the lookup, and a group that DeviceState::group does not
    // know comes back null; both end in a rejection.
    const auto* items = number ? device.group(*number) : nullptr;
    if (!items) return CommandResult::rejected();
    std::string reply;
    for (const auto& item : *items) {
        reply += kItemMarker;
        reply += item;
        reply += "\r\n";
    }
    return CommandResult::answer(std::move(reply));
}

CommandResult putDataCommand(DeviceState& device, std::string_view argument) {
    const auto firstSpace = argument.find(' ');
    if (firstSpace == std::string_view::npos) return CommandResult::rejected();
    // For "1 2 abc", firstSpace is 1 and secondSpace is 3, so group is "1", item is "2" and text
    // is "abc". Only the first two spaces split, so the text keeps any spaces of its own.
    const auto secondSpace = argument.find(' ', firstSpace + 1);
    if (secondSpace == std::string_view::npos) return CommandResult::rejected();
    const auto group = itemNumber(argument.substr(0, firstSpace));
    const auto item = itemNumber(argument.substr(firstSpace + 1, secondSpace - firstSpace - 1));
    const auto text = argument.substr(secondSpace + 1);
    if (!group || !item || !isStorableText(text, DeviceState::kMaxItemBytes))
        return CommandResult::rejected();
    if (!device.setItem(*group, *item, std::string(text))) return CommandResult::rejected();
    return CommandResult::answer();
}

}  // namespace kvx::sim
