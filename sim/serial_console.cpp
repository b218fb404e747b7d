/*
 * Runs the serial console as one of three modes. The loader answers a lone "A" with "F1>" and
 * "FROM" with "F-ROM>". AT mode answers the fixed AT command table, and ATT1 switches to command
 * mode. Command mode passes each line to the device's command interface, and a logout or restart
 * there falls back to AT mode. An "A" with no CR after it is answered with OK once the line stays
 * idle or an XON arrives.
 */
#include "sim/serial_console.h"

#include <array>

#include "sim/command_interface.h"

namespace kvx::sim {
namespace {

constexpr std::string_view kOk = "\r\nOK\r\n";
constexpr std::string_view kPrompt = "\r\n# ";
constexpr std::string_view kFirmwareDate = "2026/10/01";
constexpr char kXon = 0x11;

enum class AtAction { Ok, Identify, Version, EnterCommands };

struct AtCommand {
    std::string_view line;
    AtAction action;
};

// Each line must match a whole entry, ignoring case, and the first entry that matches is used.
constexpr std::array<AtCommand, 5> kAtCommands{{
    {"AT", AtAction::Ok},
    {"ATI", AtAction::Identify},
    {"AT%I2", AtAction::Version},
    {"DZ$C45=943", AtAction::Ok},
    {"ATT1", AtAction::EnterCommands},
}};

// Folds only ASCII a-z, so other bytes must match exactly.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

}  // namespace

SerialConsole::SerialConsole(ConsoleContext& context, Channel& channel)
    : LineConsole(context, channel), mode_(context.options.loader ? Mode::Loader : Mode::AtMode) {}

// Arms the lone-probe deadline only while the unfinished line is exactly "A". Any further byte
// clears it, so an "AT" typed slowly is not answered early.
void SerialConsole::onBytes(std::string_view bytes) {
    feed(bytes);
    if (mode_ == Mode::AtMode && pendingLine() == "A") {
        loneProbeAt_ = Channel::Clock::now() + kLoneProbeIdle;
    } else {
        loneProbeAt_.reset();
    }
}

// The line is checked again because a byte may have changed it since the deadline was set.
void SerialConsole::onDeadline() {
    loneProbeAt_.reset();
    if (mode_ == Mode::AtMode && pendingLine() == "A") answerLoneProbe();
}

void SerialConsole::answerLoneProbe() {
    context_.log.record("A");
    clearPendingLine();
    channel_.send(kOk);
}

// Outside command mode an XON is logged and dropped; any waiting lone "A" is answered first so its
// OK comes before the XON is logged.
bool SerialConsole::intercept(char byte) {
    if (mode_ == Mode::Loader && byte == 'A' && pendingLine().empty()) {
        context_.log.record("A");
        channel_.send("F1>");
        return true;
    }
    if (mode_ != Mode::Commands && byte == kXon) {
        if (mode_ == Mode::AtMode && pendingLine() == "A") answerLoneProbe();
        context_.log.record(std::string_view(&byte, 1));
        return true;
    }
    return false;
}

std::string_view SerialConsole::errorPrompt() const { return mode_ == Mode::Commands ? kPrompt : "\r\n"; }

Answer SerialConsole::execute(std::string_view line) {
    switch (mode_) {
        case Mode::Loader:
            // Only "FROM" gets text back; any other loader line is answered with an empty answer.
            return {false, line == "FROM" ? "F-ROM>" : "", "", false};
        case Mode::AtMode:
            return executeAtCommand(line);
        case Mode::Commands:
            return executeCommand(line);
    }
    return {};
}

Answer SerialConsole::executeAtCommand(std::string_view line) {
    // An empty line in AT mode gets an empty answer, with no OK and no refusal.
    if (line.empty()) return {false, "", "", false};
    for (const auto& command : kAtCommands) {
        if (!equalsIgnoringCase(line, command.line)) continue;
        switch (command.action) {
            case AtAction::Ok:
                return {true, "", std::string(kOk), false};
            case AtAction::Identify:
                return {true, context_.options.deviceName + "\r\n", std::string(kOk), false};
            case AtAction::Version:
                return {
                    true,
                    "\r\nVersion " + context_.options.firmware + " " + std::string(kFirmwareDate) + "\r\n",
                    std::string(kOk), false};
            case AtAction::EnterCommands:
                // With --no-att1 set, ATT1 gets an empty answer and the console stays in AT mode.
                if (context_.options.noAtt1) return {false, "", "", false};
                mode_ = Mode::Commands;
                return {true, "", std::string(kPrompt), false};
        }
    }
    return refusal();
}

Answer SerialConsole::executeCommand(std::string_view line) {
    CommandResult result = runCommand(context_.device, line);
    // After a logout or restart, command mode has to be entered again with ATT1.
    if (result.kind == CommandResult::Kind::Logout || result.kind == CommandResult::Kind::Restart) {
        mode_ = Mode::AtMode;
    }
    return interfaceAnswer(std::move(result), kPrompt, {true, "", std::string(kOk), false}, false);
}

}  // namespace kvx::sim
