// What one kvxctl run reports with --json: exactly one JSON object on stdout, filled by the subcommand and
// printed at the end, also for a run that failed. Without --json nothing of it is printed and the
// subcommands' own output goes to stdout as always. The fields are documented in docs/kvxctl-json.md.
//
// Every object holds, first and in this order: "changed", "failed", "unreachable" (the start-up did not reach
// or log in to the device), "msg" (the window's message), "reason" (the English cause of a failure), "exit"
// and "commands" (what was sent that changes the device, passwords
// masked); then the subcommand's own fields, set with field().
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>

#include "link/link.h"

namespace kvx::cli {

class RunReport {
  public:
    // What starts a line that warns rather than fails, behind "kvxctl: ".
    static constexpr std::string_view kWarning = "warning: ";

    // With json false the report only passes the output through (out() is `stdout`).
    RunReport(bool json, std::ostream& stdoutStream);

    bool json() const { return json_; }
    // Where the subcommand writes its human output: stdout, or nowhere under --json.
    std::ostream& out() { return json_ ? discard_ : stdout_; }
    // A write of the human output failed: its reader has gone (a pipe closed early). Never under --json,
    // whose one object is written at the end.
    bool outputLost() const { return !json_ && !stdout_; }

    void setChanged(bool changed) { changed_ = changed; }
    // The run failed because the device could not be reached or logged in to (startup_failure.h).
    void setUnreachable(bool unreachable) { unreachable_ = unreachable; }
    bool changed() const { return changed_; }
    // The window's message (UTF-8); the last one set is reported.
    void setMessage(std::string message) { message_ = std::move(message); }
    // Writes "kvxctl: REASON" to err and keeps the first reason of the run as the cause.
    void fail(std::ostream& err, std::string_view reason);
    // As fail, for a cause that outweighs every one noted before it (the run was interrupted).
    void failInstead(std::ostream& err, std::string_view reason);
    // Keeps a cause that was already written (or that only the JSON reports).
    void noteReason(std::string_view reason);
    const std::string& reason() const { return reason_; }

    // A command sent that changes the device (UTF-8, without its CR), masked as MaskedCommand does.
    void addCommand(std::string_view command);
    const nlohmann::ordered_json& commands() const { return commands_; }
    // Lists the commands for which `changes` is true while the returned watch lives.
    std::function<void(std::string_view)> commandRecorder(std::function<bool(std::string_view)> changes);

    // The subcommand's own field.
    nlohmann::ordered_json& field(const char* name) { return fields_[name]; }

    // A stream that writes to err and takes each "kvxctl: " line it carries into the report: a line in
    // Japanese is the program's message (msg), an English one the cause (reason), except a warning
    // ("kvxctl: warning: ...", kWarning), which stays on err only. For subcommands that write their messages
    // themselves.
    std::ostream& errorsInto(std::ostream& err);

    // Prints the object under --json (exit decides "failed" unless failedOverride says otherwise) and
    // returns exitCode.
    int finish(int exitCode);
    int finish(int exitCode, bool failed);

    // A command as the report lists it: a putdata's item text (which may be a password) and the password a
    // command sets as "********".
    static std::string MaskedCommand(std::string_view command);

  private:
    class ErrorTee : public std::streambuf {
      public:
        ErrorTee(RunReport& report, std::ostream& err) : report_(report), err_(err) {}

      protected:
        int overflow(int c) override;

      private:
        RunReport& report_;
        std::ostream& err_;
        std::string line_;
    };

    bool json_;
    std::ostream& stdout_;
    std::ostringstream discard_;
    bool changed_ = false;
    bool unreachable_ = false;
    std::string message_;
    std::string reason_;
    nlohmann::ordered_json commands_ = nlohmann::ordered_json::array();
    nlohmann::ordered_json fields_ = nlohmann::ordered_json::object();
    std::unique_ptr<ErrorTee> tee_;
    std::unique_ptr<std::ostream> teeStream_;
};

// Sees each command line the link writes (CP932 decoded, without its CR; not the login password, not the
// telnet option answers) while it lives; made and ended while the link is closed. Commands are written by
// the calling thread only, so the callback needs no lock.
class CommandWatch {
  public:
    CommandWatch(link::Link& link, std::function<void(std::string_view command)> onCommand);
    ~CommandWatch() { link_.removeTrafficObserver(id_); }
    CommandWatch(const CommandWatch&) = delete;
    CommandWatch& operator=(const CommandWatch&) = delete;

  private:
    link::Link& link_;
    int id_;
};

// Texts the device sent (CP932) for a JSON string; bytes that are not CP932 become U+FFFD.
std::string DeviceText(std::string_view bytes);
// DeviceText with control characters escaped (terminal_text.h), as diff and preview show items.
std::string PrintableItem(std::string_view bytes);

}  // namespace kvx::cli
