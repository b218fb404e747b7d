// Set commands whose arguments write several stored values, or part of one (a bit of a bit set, one word of
// a rule line): the commands that the one-field table of set_commands.h cannot describe.
//
// A row names the fields it may write. setCommand() hands their current values to the row's function, which
// changes them in place from the arguments (everything after the command words and one space; nullopt when
// the line is the command words alone) and returns false for malformed arguments. Only a true result writes
// the values back, so a refused command changes nothing. Rows are tried in table order and the first whose
// words start the line decides, so a row with longer words comes before one whose words begin it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvx::sim {

struct FieldRef {
    std::string section;
    std::string key;
};

struct CompoundCommand {
    using Apply = std::function<bool(std::vector<std::string>& values, std::optional<std::string_view> arguments)>;
    std::string words;
    std::vector<FieldRef> fields;
    Apply apply;
};

const std::vector<CompoundCommand>& compoundCommands();

// The compound commands of the telephone side: BACP answer bits, connection-restriction pairs and their
// clearing, short-dial numbers, incoming-call rules (port_compound_commands.cpp).
void addPortCompoundCommands(std::vector<CompoundCommand>& table);

}  // namespace kvx::sim
