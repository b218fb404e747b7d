#include "cli/send_command.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "cli/device_session.h"
#include "cli/input_file.h"
#include "cli/terminal_text.h"
#include "link/link_fault.h"
#include "link/password_command.h"
#include "link/secret_mask.h"
#include "platform/cp932.h"
#include "settings/areas/secret_fields.h"

namespace kvx::cli {

bool ValidateSendTexts(const SendArgs& args, std::vector<std::string>& commands, std::ostream& err,
                       RunReport& report) {
    commands.clear();
    for (const auto& text : args.texts) {
        if (text.find_first_of("\r\n") != std::string::npos) {
            report.fail(err, "a command text must not contain a carriage return or line feed: " +
                                 QuotedText(link::WithSecretsMasked(text)));
            return false;
        }
        const auto encoded = platform::utf8ToCp932(text);
        if (!encoded) {
            report.fail(err, "the text cannot be sent in the device's character set: " +
                                 QuotedText(link::WithSecretsMasked(text)));
            return false;
        }
        commands.push_back(*encoded + "\r");
    }
    return true;
}

namespace {

// What the device sends while the commands run, read from the link's traffic as one stream: a reply cut by a
// time-out, a retry or an interruption goes on in the next one, and the mask decides each line by its start
// whichever reply its pieces came in. Telnet commands are left out. Made while the link is closed (the link
// adds observers only then); it takes bytes only between start() and finish().
class ReplyStream {
  public:
    ReplyStream(link::Link& link, bool showSecrets)
        : link_(link),
          showSecrets_(showSecrets),
          mask_(showSecrets ? std::vector<link::SecretKey>{} : settings::SecretReplyKeys()) {
        id_ = link.addTrafficObserver([this](link::TrafficDirection direction, std::string_view bytes, bool) {
            if (direction == link::TrafficDirection::Received) take(bytes);
        });
    }
    ~ReplyStream() { link_.removeTrafficObserver(id_); }
    ReplyStream(const ReplyStream&) = delete;
    ReplyStream& operator=(const ReplyStream&) = delete;

    void start(bool telnet) {
        std::lock_guard lock(mutex_);
        telnet_ = telnet;
        mask_.setTelnet(telnet ? link::SecretMask::Telnet::Dropped : link::SecretMask::Telnet::None);
        taking_ = true;
    }
    // What can be shown of what arrived since the last call.
    std::string next() {
        std::lock_guard lock(mutex_);
        return std::exchange(shown_, {});
    }
    // The rest, what the mask held back included; nothing is taken after it.
    std::string finish() {
        std::lock_guard lock(mutex_);
        if (taking_ && !showSecrets_) shown_ += mask_.finish();
        taking_ = false;
        return std::exchange(shown_, {});
    }

  private:
    void take(std::string_view bytes) {
        std::lock_guard lock(mutex_);
        if (!taking_) return;
        if (!showSecrets_) {
            shown_ += mask_.feed(bytes);
            return;
        }
        for (const char c : bytes) {
            if (!telnet_) {
                shown_ += c;
            } else if (scanner_.take(static_cast<unsigned char>(c)) == link::TelnetScanner::Step::Data) {
                shown_ += static_cast<char>(scanner_.data());
            }
        }
    }

    link::Link& link_;
    const bool showSecrets_;
    int id_ = 0;
    std::mutex mutex_;
    bool taking_ = false;
    bool telnet_ = false;
    link::SecretMask mask_;
    link::TelnetScanner scanner_;
    std::string shown_;
};

// Sends the commands in order, each reply to the report's output and into its "replies"; kExitOk when every
// exchange succeeded, kExitFailed at the first failure.
int RunSend(link::Link& link, ReplyStream& stream, const std::vector<std::string>& commands, const SendArgs& args,
            std::ostream& err, RunReport& report) {
    std::ostream& out = report.out();
    auto& replies = report.field("replies") = nlohmann::ordered_json::array();
    stream.start(link.usesTelnet());
    // The output ends with a line end even where the device's last reply did not (its prompt), so that
    // whatever follows starts on a line of its own; --raw keeps the bytes exactly as received.
    bool lineOpen = false;
    const auto endLine = [&] {
        if (lineOpen && !args.raw) out << "\n" << std::flush;
    };
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const std::string& command = commands[i];
        const std::string text = platform::cp932ToUtf8Lossy(command.substr(0, command.size() - 1));
        report.addCommand(text);
        // Anything but a "show" may have changed the device.
        if (!text.starts_with("show")) report.setChanged(true);
        const int result = link.SendCommand(command, args.timeoutMs, args.expectCode);
        // The device echoes a password it is given, and a show reply holds the stored ones: neither the
        // output nor the report, read by logs and playbooks, holds them unless asked for. A line not yet
        // known to be free of them waits for its rest, or for the end of the run.
        const bool last = result != 1 || i + 1 == commands.size();
        const std::string reply = last ? stream.next() + stream.finish() : stream.next();
        if (args.raw) {
            // Byte for byte: a NUL inside the reply is part of what the device sent.
            out.write(reply.data(), static_cast<std::streamsize>(reply.size()));
        } else {
            out << TerminalText(DeviceText(reply), LineEnds::kKept);
        }
        out.flush();
        // Nobody reads the output any more (a reader that closed its pipe): the commands left are not sent.
        if (report.outputLost() && i + 1 < commands.size()) {
            report.fail(err, "the output was closed: " + link::QuotedCommand(commands[i + 1]) +
                                 " and the commands after it were not sent");
            return kExitFailed;
        }
        if (!reply.empty()) lineOpen = !reply.ends_with('\n');
        replies.push_back(DeviceText(reply));
        if (result != 1) {
            endLine();
            const link::LinkFault& fault = link.fault();
            report.fail(err, fault.kind != link::FaultKind::None
                                 ? fault.cause
                                 : "no valid reply to " + link::QuotedCommand(command));
            return kExitFailed;
        }
    }
    endLine();
    return kExitOk;
}

}  // namespace

int RunSendCommand(link::Link& link, const ConnectionArgs& connection, const SendArgs& args, std::ostream& err,
                   RunReport& report) {
    report.field("replies") = nlohmann::ordered_json::array();
    std::string error;
    const auto plan = MakeConnectionPlan(connection, error);
    if (!plan) {
        report.fail(err, error);
        return kExitNoConnection;
    }
    SendArgs taken = args;
    if (std::any_of(args.texts.begin(), args.texts.end(),
                    [](const std::string& text) { return !link::PasswordInCommand(text).empty(); }))
        WarnSecretOnCommandLine(err, "a command that sets a password", "send --from - (one text a line)");
    if (!args.from.empty()) {
        const auto lines = ReadInputLines(args.from, "command file", error);
        if (!lines) {
            report.fail(err, error);
            return kExitNoConnection;
        }
        taken.texts.insert(taken.texts.end(), lines->begin(), lines->end());
    }
    if (taken.texts.empty()) {
        report.fail(err, "send needs command texts (on the command line or with --from)");
        return kExitNoConnection;
    }
    std::vector<std::string> commands;
    if (!ValidateSendTexts(taken, commands, err, report)) return kExitNoConnection;
    link::SetupResult setup;
    ReplyStream stream(link, args.showSecrets);
    if (!OpenDevice(link, *plan, setup, err, report)) return kExitNoConnection;
    const int exitCode = RunSend(link, stream, commands, args, err, report);
    LogOutAndClose(link, *plan);
    return exitCode;
}

}  // namespace kvx::cli
