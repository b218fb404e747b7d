#include "cli/run_report.h"

#include <algorithm>

#include "cli/terminal_text.h"
#include "link/password_command.h"
#include "platform/cp932.h"

namespace kvx::cli {

RunReport::RunReport(bool json, std::ostream& stdoutStream) : json_(json), stdout_(stdoutStream) {
    discard_.setstate(std::ios::badbit);  // writes go nowhere and cost nothing
}

void RunReport::fail(std::ostream& err, std::string_view reason) {
    // A cause may quote the device's own text: escaped, it never drives the terminal.
    err << "kvxctl: " << TerminalText(reason, LineEnds::kKept) << "\n";
    noteReason(reason);
}

void RunReport::failInstead(std::ostream& err, std::string_view reason) {
    reason_.clear();
    fail(err, reason);
}

void RunReport::noteReason(std::string_view reason) {
    if (reason_.empty()) reason_ = reason;
}

std::ostream& RunReport::errorsInto(std::ostream& err) {
    tee_ = std::make_unique<ErrorTee>(*this, err);
    teeStream_ = std::make_unique<std::ostream>(tee_.get());
    return *teeStream_;
}

int RunReport::ErrorTee::overflow(int c) {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    err_.put(static_cast<char>(c));
    if (c != '\n') {
        line_ += static_cast<char>(c);
        return c;
    }
    constexpr std::string_view kPrefix = "kvxctl: ";
    if (line_.starts_with(kPrefix)) {
        const std::string text = line_.substr(kPrefix.size());
        const bool english = std::all_of(text.begin(), text.end(), [](char byte) {
            return static_cast<unsigned char>(byte) < 0x80;
        });
        // A warning says what the run met on its way; it is never the cause of a failure.
        if (!english) {
            if (report_.message_.empty()) report_.setMessage(text);
        } else if (!text.starts_with(kWarning)) {
            report_.noteReason(text);
        }
    }
    line_.clear();
    return c;
}

void RunReport::addCommand(std::string_view command) { commands_.push_back(MaskedCommand(command)); }

std::string RunReport::MaskedCommand(std::string_view command) { return link::WithSecretsMasked(command); }

std::function<void(std::string_view)> RunReport::commandRecorder(std::function<bool(std::string_view)> changes) {
    return [this, changes = std::move(changes)](std::string_view command) {
        if (changes(command)) addCommand(command);
    };
}

CommandWatch::CommandWatch(link::Link& link, std::function<void(std::string_view)> onCommand) : link_(link) {
    id_ = link.addTrafficObserver([onCommand = std::move(onCommand)](link::TrafficDirection direction,
                                                                   std::string_view bytes, bool secret) {
        if (direction != link::TrafficDirection::Sent || secret || !bytes.ends_with('\r')) return;
        const std::string_view command = bytes.substr(0, bytes.size() - 1);
        if (command.find('\r') == std::string_view::npos) onCommand(DeviceText(command));
    });
}

int RunReport::finish(int exitCode) { return finish(exitCode, exitCode != 0); }

int RunReport::finish(int exitCode, bool failed) {
    if (!json_) return exitCode;
    nlohmann::ordered_json object;
    object["changed"] = changed_;
    object["failed"] = failed;
    object["unreachable"] = failed && unreachable_;
    object["msg"] = message_;
    // Every failure path notes its cause; one that did not still says it failed, in words of its own.
    object["reason"] = !failed            ? std::string()
                       : !reason_.empty() ? reason_
                                          : "the run failed (exit " + std::to_string(exitCode) + ")";
    object["exit"] = exitCode;
    object["commands"] = commands_;
    for (auto& [name, value] : fields_.items()) object[name] = value;
    // Invalid UTF-8 cannot reach here (texts are decoded), but a replacement keeps the output valid anyway.
    stdout_ << object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
    stdout_.flush();
    return exitCode;
}

std::string DeviceText(std::string_view bytes) { return platform::cp932ToUtf8Lossy(bytes); }

std::string PrintableItem(std::string_view bytes) {
    return TerminalText(DeviceText(bytes), LineEnds::kEscaped);
}

}  // namespace kvx::cli
