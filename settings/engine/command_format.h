// Forming a set command from a pattern or a store row.
//
// A command is refused (nullopt) instead of being sent damaged: when it would not fit the 520-byte command
// buffer with its terminating NUL (so at most 519 bytes), when a text argument holds a control character (a
// value can never add a second command line), when the pattern asks for more values than it was given, or
// when a choice field holds a value that has no command.
//
// Adding an area needs nothing here: its rows' patterns use "%s" and "%d" ("%%" for a percent sign), and "%w"
// for the word of a WordsCommand row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "settings/engine/area_table.h"

namespace kvx::settings {

constexpr std::size_t kCommandBufferSize = 520;
constexpr std::size_t kMaxCommandLength = kCommandBufferSize - 1;

using CommandArgument = std::variant<std::string, std::int64_t>;

// "%s" and "%w" take the next argument as text (a number in decimal), "%d" as a decimal number (a text by its
// decimal value).
std::optional<std::string> FormatCommand(std::string_view pattern,
                                         const std::vector<CommandArgument>& arguments);

// The commands a store row sends for the values of `work` (one, or one per bit of a BitCommands row); a
// "%w" word is "nc" where the field is equal in `work` and `device`.
std::optional<std::vector<std::string>> RowCommands(const StoreRow& row, const SettingsRecord& work,
                                                    const SettingsRecord& device);

}  // namespace kvx::settings
