// The serial console: a modem-like "AT mode" until "ATT1", then the command interface; or, with --loader, the
// firmware loader.
//
// AT mode (lines are echoed as the line and CR LF):
//   lone "A"            "\r\nOK\r\n" once nothing else followed it for kLoneProbeIdle (the connection probe)
//   0x11 (XON)          ignored
//   "AT"                "\r\nOK\r\n"
//   "ati"               the device name and CR LF, then "\r\nOK\r\n"
//   "at%i2"             "\r\nVersion <firmware> <date>\r\n", then "\r\nOK\r\n"
//   "DZ$C45=943"        "\r\nOK\r\n"
//   "ATT1"              the command interface, answered with its prompt "\r\n# " (ignored with --no-att1)
//   anything else       "ERROR!" and CR LF
// AT commands compare without regard to letter case.
// Command interface: command_interface.h with the prompt "\r\n# " and the error word "ERROR!"; "exit" answers
// "\r\nOK\r\n" and returns to AT mode, "savedata restart" answers "\r\nWrite OK" and returns to AT mode.
// Firmware loader: an "A" at the start of a line answers "F1>" at once, the line "FROM" answers "F-ROM>",
// XON is ignored, nothing is echoed and everything else is ignored; the console stays in the loader.
#pragma once

#include <chrono>
#include <optional>

#include "sim/line_console.h"

namespace kvx::sim {

class SerialConsole : public LineConsole {
  public:
    static constexpr std::chrono::milliseconds kLoneProbeIdle{20};

    SerialConsole(ConsoleContext& context, Channel& channel);

    void onBytes(std::string_view bytes) override;
    // When a pending lone "A" is to be answered, if one is pending.
    std::optional<Channel::Clock::time_point> deadline() const { return loneProbeAt_; }
    void onDeadline();

  private:
    enum class Mode { Loader, AtMode, Commands };

    bool intercept(char byte) override;
    Answer execute(std::string_view line) override;
    std::string_view errorWord() const override { return "ERROR!"; }
    std::string_view errorPrompt() const override;
    bool faultsApply() const override { return mode_ != Mode::Loader; }

    Answer executeAtCommand(std::string_view line);
    Answer executeCommand(std::string_view line);
    void answerLoneProbe();

    Mode mode_;
    std::optional<Channel::Clock::time_point> loneProbeAt_;
};

}  // namespace kvx::sim
