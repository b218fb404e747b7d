// One telnet connection: the option offer, the two-stage login, then the command interface.
//
// On connect the device sends IAC WILL SUPPRESS-GO-AHEAD, IAC DO ECHO, IAC WILL SUPPRESS-GO-AHEAD,
// IAC WILL STATUS, IAC DO NAWS and "Password: ". A command the client sends is taken at its own length and
// otherwise ignored (logged as a unit): two bytes (IAC NOP ... IAC GA), three (IAC WILL|WONT|DO|DONT option),
// a subnegotiation up to IAC SE; IAC IAC is the data byte 255 of the line.
//
//   password stage   the password and CR, not echoed. Right: the banner (device name, "Telnet Server " and a
//                    13-character version, "Farmware Version <firmware>") and the user prompt "\r\n>".
//                    Wrong: "\r\nPassword incorrect\r\n", then the connection closes.
//   user level       "administrator" -> echo, then "Password: " (so "\r\nPassword:" appears); "exit" closes;
//                    an empty line gives the prompt; anything else the error word and the prompt.
//   admin password   as the password stage, but a right password answers "\r\n#".
//   administrator    command_interface.h with the prompt "\r\n#" and the error word "エラー" (CP932).
//                    "exit" answers "\r\n>" and closes; "savedata restart" answers "\r\nWrite OK" and closes.
// --refuse-password makes one stage fail whatever is sent: first or second as a wrong password; admin answers
// "administrator" with the error word and the user prompt.
#pragma once

#include <string>

#include "sim/line_console.h"

namespace kvx::sim {

class TelnetSession : public LineConsole {
  public:
    // Sends the option offer and the password prompt.
    TelnetSession(ConsoleContext& context, Channel& channel);

  private:
    enum class Stage { Password, User, AdminPassword, Admin };

    bool intercept(char byte) override;
    Answer execute(std::string_view line) override;
    std::string_view errorWord() const override;
    std::string_view errorPrompt() const override;
    bool faultsApply() const override { return stage_ == Stage::User || stage_ == Stage::Admin; }
    bool carriesTelnet() const override { return true; }

    Answer checkPassword(std::string_view line, LoginRefusal refusedHere, Stage next, std::string body,
                         std::string_view prompt);
    Answer userCommand(std::string_view line);
    Answer adminCommand(std::string_view line);
    std::string banner() const;

    Stage stage_ = Stage::Password;
    std::string option_;
    bool subIac_ = false;  // inside a subnegotiation, the last byte was an IAC
};

}  // namespace kvx::sim
