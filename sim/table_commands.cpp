/*
 * Parses, validates, lists and edits the numbered tables described by table_schema. tableCommand
 * finds the schema and the device's current table from the first word. It edits a copy through
 * addEntry or deleteEntry and writes the copy back with setTable only on success. Entries are kept
 * as one string of arguments joined by single blanks. tableEntry builds that string after checking
 * each word against its column with fits, and listing splits it again to print padded columns.
 */
#include "sim/table_commands.h"

#include <string>
#include <vector>

#include "sim/table_schema.h"
#include "sim/value_rules.h"

namespace kvx::sim {
namespace {

constexpr long kMaxPort = 65535;
constexpr std::size_t kMaxHostName = 64;
constexpr std::size_t kMacLength = 17;

// Only blanks separate words, and a run of them counts as one: "  3  a b" gives "3", "a", "b"; a
// tab stays inside a word.
std::vector<std::string_view> splitWords(std::string_view text) {
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const auto start = text.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        text.remove_prefix(start);
        const auto end = text.find(' ');
        words.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end);
    }
    return words;
}

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool isMacAddress(std::string_view text) {
    if (text.size() != kMacLength) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Positions 2, 5, 8, 11 and 14 must be "-" and all others hex digits, as in
        // "00-1a-2B-33-44-55".
        if (i % 3 == 2 ? text[i] != '-' : !isHexDigit(text[i])) return false;
    }
    return true;
}

bool isServiceName(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9') && c != '_' && c != '-' && c != '.') return false;
    }
    return true;
}

bool isPort(std::string_view text) {
    if (text == "*") return true;
    // A string that parses as a number is never checked as a service name, so "70000" is refused
    // even though its characters would pass isServiceName.
    if (const auto number = parseDecimal(text)) return *number <= kMaxPort;
    return isServiceName(text);
}

bool isNetwork(std::string_view text) {
    const auto slash = text.find('/');
    if (slash == std::string_view::npos) return isDottedQuad(text);
    const auto prefix = parseDecimal(text.substr(slash + 1));
    return isDottedQuad(text.substr(0, slash)) && prefix && *prefix <= 32;
}

bool fits(const TableColumn& column, std::string_view argument) {
    switch (column.argument) {
        case TableArgument::kAddress:
            return isDottedQuad(argument);
        case TableArgument::kAddressOrAny:
            return argument == "*" || isDottedQuad(argument);
        case TableArgument::kNetwork:
            return isNetwork(argument);
        case TableArgument::kNetworkOrAny:
            return argument == "*" || isNetwork(argument);
        case TableArgument::kPort:
            return isPort(argument);
        case TableArgument::kChoice:
            return acceptValue(oneOf(column.choices), argument).has_value();
        case TableArgument::kMacAddress:
            return isMacAddress(argument);
        case TableArgument::kHostName:
            return isStorableText(argument, kMaxHostName) && !argument.empty();
    }
    // Reached only for a value outside the listed enumerators.
    return false;
}

void appendPadded(std::string& line, std::string_view text, int width) {
    line += text;
    // Text longer than the width is not cut, so it pushes the later columns right; the trailing
    // blank keeps a gap even then.
    for (auto n = static_cast<int>(text.size()); n < width; ++n) line += ' ';
    line += ' ';
}

std::string trimmedLine(std::string line) {
    // When the line is all blanks, find_last_not_of gives npos, and npos + 1 wraps to 0, erasing
    // the whole line.
    line.erase(line.find_last_not_of(' ') + 1);
    return line + "\r\n";
}

std::string listing(const TableSchema& schema, const DeviceState::Table& table) {
    std::string heading = "No. ";
    for (const auto& column : schema.columns) appendPadded(heading, column.heading, column.width);
    std::string text = trimmedLine(std::move(heading));
    for (const auto& [number, entry] : table) {
        std::string line = std::to_string(number);
        // Right-aligns the number in three characters to line up under the "No. " heading: 7
        // becomes "  7 ".
        line.insert(0, line.size() < 3 ? 3 - line.size() : 0, ' ');
        line += ' ';
        const auto arguments = splitWords(entry);
        // Words beyond the schema's column count are not printed.
        for (std::size_t i = 0; i < arguments.size() && i < schema.columns.size(); ++i) {
            appendPadded(line, arguments[i], schema.columns[i].width);
        }
        text += trimmedLine(std::move(line));
    }
    return text;
}

CommandResult addEntry(const TableSchema& schema, DeviceState::Table& table, std::string_view rest) {
    const auto entry = tableEntry(schema, rest);
    // An occupied number is refused rather than replaced, so changing an entry takes a del before
    // the add.
    if (!entry || table.contains(entry->first)) return CommandResult::rejected();
    table.insert(std::move(*entry));
    return CommandResult::answer();
}

CommandResult deleteEntry(DeviceState::Table& table, std::string_view rest) {
    const auto number = parseDecimal(rest);
    if (!number) return CommandResult::rejected();
    // The clear number is checked before any lookup, so "del 99" succeeds even on an empty table,
    // and an entry numbered 99 cannot be deleted on its own.
    if (*number == kClearTableNumber) {
        table.clear();
        return CommandResult::answer();
    }
    if (table.erase(static_cast<int>(*number)) == 0) return CommandResult::rejected();
    return CommandResult::answer();
}

}  // namespace

std::optional<std::pair<int, std::string>> tableEntry(const TableSchema& schema, std::string_view text) {
    const auto words = splitWords(text);
    if (words.size() != schema.columns.size() + 1) return std::nullopt;
    const auto number = parseDecimal(words[0]);
    if (!number || *number < 1 || *number > schema.maxNumber) return std::nullopt;
    std::string entry;
    for (std::size_t i = 0; i < schema.columns.size(); ++i) {
        if (!fits(schema.columns[i], words[i + 1])) return std::nullopt;
        if (i > 0) entry += ' ';
        entry += words[i + 1];
    }
    return std::pair{static_cast<int>(*number), std::move(entry)};
}

std::optional<CommandResult> showTable(const DeviceState& device, std::string_view section) {
    const auto* schema = findTableSchema(section);
    const auto* table = device.table(section);
    // The keyword must have both a schema and a table in the device.
    if (!schema || !table) return std::nullopt;
    return CommandResult::answer(listing(*schema, *table));
}

std::optional<CommandResult> tableCommand(DeviceState& device, std::string_view line) {
    const auto space = line.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    const auto keyword = line.substr(0, space);
    const auto* schema = findTableSchema(keyword);
    const auto* current = device.table(keyword);
    if (!schema || !current) return std::nullopt;
    const auto action = line.substr(space + 1);
    // The change is made on a copy and handed back whole, so that the device rewrites its items.
    DeviceState::Table table = *current;
    CommandResult result = CommandResult::rejected();
    // An action that is neither "add " nor "del " keeps the rejected result, so a known keyword
    // with an unknown action is refused rather than passed on as not a table command.
    if (action.starts_with("add ")) result = addEntry(*schema, table, action.substr(4));
    if (action.starts_with("del ")) result = deleteEntry(table, action.substr(4));
    // Only an Answer result writes the copy back; a refusal discards it and leaves the device's
    // table as it was.
    if (result.kind == CommandResult::Kind::Answer) device.setTable(keyword, std::move(table));
    return result;
}

}  // namespace kvx::sim
