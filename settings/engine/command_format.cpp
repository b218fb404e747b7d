/*
 * Turns a store row into the command text it sends. RowCommands picks its path from what the row
 * holds: bitChoices first, then choices, else the pattern with one argument built per field. Only
 * the pattern path goes through FormatCommand, where the control-character and length checks
 * apply. Values come from the work record; the device record is consulted only to decide whether a
 * "%w" field sends its word or "nc".
 */
#include "settings/engine/command_format.h"

#include "settings/engine/reply_value.h"
#include "settings/engine/text_input.h"

namespace kvx::settings {

namespace {

std::string AsText(const CommandArgument& argument) {
    if (const auto* text = std::get_if<std::string>(&argument)) return *text;
    return std::to_string(std::get<std::int64_t>(argument));
}

std::int64_t AsNumber(const CommandArgument& argument) {
    if (const auto* number = std::get_if<std::int64_t>(&argument)) return *number;
    // A text used for "%d" goes in by its DecimalValue.
    return DecimalValue(std::get<std::string>(argument));
}

}  // namespace

std::optional<std::string> FormatCommand(std::string_view pattern,
                                         const std::vector<CommandArgument>& arguments) {
    std::string command;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A '%' that ends the pattern is copied as it is.
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            command += pattern[i];
            continue;
        }
        const char kind = pattern[++i];
        if (kind == '%') {
            command += '%';
            continue;
        }
        // An unknown kind letter, or a pattern asking for more arguments than given, refuses the
        // command. Surplus arguments are simply left unused.
        if ((kind != 's' && kind != 'd' && kind != 'w') || next == arguments.size()) return std::nullopt;
        const CommandArgument& argument = arguments[next++];
        if (kind == 'd') {
            // Decimal output holds only digits and a sign, so it skips the control-byte check.
            command += std::to_string(AsNumber(argument));
            continue;
        }
        const std::string text = AsText(argument);
        if (HasControlByte(text)) return std::nullopt;
        command += text;
    }
    // The length is checked once, on the finished command: 519 bytes pass and 520 are refused.
    if (command.size() > kMaxCommandLength) return std::nullopt;
    return command;
}

std::optional<std::vector<std::string>> RowCommands(const StoreRow& row, const SettingsRecord& work,
                                                    const SettingsRecord& device) {
    if (!row.bitChoices.empty()) {
        // Bit b of the work value picks bitChoices[b][0] or [1]. For example, value 5 with three
        // prefixes sends the set, clear and set commands. Bits above the prefix count are ignored,
        // and no range check applies on this path.
        const std::int64_t bits = row.fields.front().number(work);
        std::vector<std::string> commands;
        for (std::size_t bit = 0; bit < row.bitChoices.size(); ++bit) {
            commands.push_back(row.bitChoices[bit][(bits >> bit) & 1]);
        }
        return commands;
    }
    if (!row.choices.empty()) {
        const std::int64_t value = row.fields.front().number(work);
        // A negative value or one past the last choice refuses the row rather than sending a wrong
        // command.
        if (value < 0 || value >= static_cast<std::int64_t>(row.choices.size())) return std::nullopt;
        return std::vector<std::string>{row.choices[static_cast<std::size_t>(value)]};
    }
    std::vector<CommandArgument> arguments;
    for (std::size_t i = 0; i < row.fields.size(); ++i) {
        const Field& field = row.fields[i];
        // A field is a word field only when words has a non-empty list at its index.
        const std::vector<std::string>* words = i < row.words.size() && !row.words[i].empty() ? &row.words[i] : nullptr;
        if (words) {
            if (!field.differs(work, device)) {
                arguments.emplace_back(std::string(kUnchangedWord));
                continue;
            }
            const std::int64_t value = field.number(work);
            if (value < 0 || value >= static_cast<std::int64_t>(words->size())) return std::nullopt;
            arguments.emplace_back((*words)[static_cast<std::size_t>(value)]);
        } else if (field.isText()) {
            arguments.emplace_back(field.text(work));
        } else {
            arguments.emplace_back(field.number(work));
        }
    }
    auto command = FormatCommand(row.pattern, arguments);
    if (!command) return std::nullopt;
    return std::vector<std::string>{std::move(*command)};
}

}  // namespace kvx::settings
