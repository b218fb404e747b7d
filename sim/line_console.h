// What the serial console and a telnet session share: turning received bytes into lines, logging them,
// hanging up after --drop-after lines, and answering each line with the fault options applied.
//
// A line ends at CR; an LF or NUL right behind the CR belongs to it, and one that arrives on its own at the
// start of a line is ignored (logged as a unit of its own). A line is held up to kMaxLineBytes: the bytes
// beyond are dropped (a peer that never sends a CR cannot make the device grow without bound), and the
// overlong line is refused when its CR comes. A derived console may take bytes out of the
// stream before they reach a line (intercept(): probe bytes, telnet option commands) and says what a line
// gets (execute()). The answer is: the echo (the line and CR LF, unless the line is empty or the console does
// not echo it; with --echo cr the line and its CR, the answer then starting with CR LF), the body, and the
// terminator (the prompt); the fault plan may replace or cut it, and hold it back, slow it, put a stray prompt
// before it or send it twice (fault_plan.h), and lay out a show answer's lines (--reply-layout).
#pragma once

#include <string>
#include <string_view>

#include "sim/channel.h"
#include "sim/command_interface.h"
#include "sim/command_log.h"
#include "sim/device_state.h"
#include "sim/fault_plan.h"
#include "sim/options.h"

namespace kvx::sim {

// Everything a console needs besides its connection.
struct ConsoleContext {
    DeviceState& device;
    const SimOptions& options;
    FaultPlan& faults;
    CommandLog& log;
    // A console sets it when the device restarts; the event loop takes the device down (--restart-ms).
    bool restartRequested = false;
};

struct Answer {
    bool echo = true;
    std::string body;
    std::string terminator;
    bool endSession = false;  // close the connection once the answer is sent
    bool restart = false;     // the device restarts once the answer is sent
};

class LineConsole {
  public:
    static constexpr std::size_t kMaxLineBytes = 4096;

    virtual ~LineConsole() = default;
    LineConsole(const LineConsole&) = delete;
    LineConsole& operator=(const LineConsole&) = delete;

    // Bytes received from the peer.
    virtual void onBytes(std::string_view bytes) { feed(bytes); }

  protected:
    LineConsole(ConsoleContext& context, Channel& channel) : context_(context), channel_(channel) {}

    void feed(std::string_view bytes);

    // True when the byte was consumed outside the line (it is then neither echoed nor part of a line).
    virtual bool intercept(char byte) = 0;
    virtual Answer execute(std::string_view line) = 0;
    // The refusal: error word and what follows it (--error, and the console's own refusals).
    virtual std::string_view errorWord() const = 0;
    virtual std::string_view errorPrompt() const = 0;
    // False while a line is not a command (a password), so the fault options leave it alone.
    virtual bool faultsApply() const = 0;
    // True for a console whose answers may hold telnet commands.
    virtual bool carriesTelnet() const { return false; }

    Answer refusal() const { return {true, std::string(errorWord()), std::string(errorPrompt()), false}; }
    // The answer of the command interface on a console whose prompt is `prompt`: "exit" gets `logout`, and
    // "savedata restart" ends the session when `restartEndsSession`.
    Answer interfaceAnswer(CommandResult result, std::string_view prompt, Answer logout,
                           bool restartEndsSession) const;
    const std::string& pendingLine() const { return line_; }
    void clearPendingLine() { line_.clear(); }

    ConsoleContext& context_;
    Channel& channel_;

  private:
    void completeLine(std::string_view raw);
    void respond(const std::string& line);
    void deliver(const std::string& bytes, const Delivery& delivery);

    std::string line_;
    bool overlong_ = false;
    int linesReceived_ = 0;
};

}  // namespace kvx::sim
