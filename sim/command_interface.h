// The device's command interface, the same behind the serial console and the telnet administrator level.
//
// runCommand() takes one line (without its CR) and says what the device answers; the console around it adds
// the echo, its own prompt and error word, and carries out a logout or restart.
//
//   ""                        nothing but the prompt
//   timeout disable|enable    nothing but the prompt
//   savedata                  commits the working configuration and items; answers "\r\nWrite OK"
//   savedata cancel           working := committed; answers "\r\nWrite OK"
//   savedata restart          commits, answers "\r\nWrite OK", then the device restarts
//   exit                      leaves the command interface
//   show <section>            the section's lines (config_schema.h)
//   getdata <g>               one line per item of group g: a space, the item text, CR LF
//   putdata <g> <i> <text>    item i of group g := text (everything after the single space behind i)
//   <set command> <value>     one field of the working configuration (set_commands.h)
//   <compound command> <args> several fields or parts of one (compound_commands.h)
//   <table> add|del ...       an entry of a numbered table (table_commands.h); "show <table>" lists it
// Anything else, an unknown section, a number out of range or a malformed value is rejected.
#pragma once

#include <string>
#include <string_view>

#include "sim/device_state.h"

namespace kvx::sim {

struct CommandResult {
    enum class Kind { Answer, Rejected, Logout, Restart };
    Kind kind = Kind::Answer;
    std::string body;  // the answer between the echo and the prompt

    static CommandResult answer(std::string body = {}) { return {Kind::Answer, std::move(body)}; }
    static CommandResult rejected() { return {Kind::Rejected, {}}; }
};

CommandResult runCommand(DeviceState& device, std::string_view line);

// Throws std::logic_error when a row of the set-command table names a field the schema does not have.
void checkCommandTables(const DeviceState& device);

}  // namespace kvx::sim
