#include "cli/send_command.h"

#include "cli/device_session.h"
#include "link/password_command.h"
#include "platform/cp932.h"

namespace kvx::cli {

bool ValidateSendTexts(const SendArgs& args, std::vector<std::string>& commands, std::ostream& err,
                       RunReport& report) {
    commands.clear();
    for (const auto& text : args.texts) {
        if (text.find_first_of("\r\n") != std::string::npos) {
            report.fail(err, "a command text must not contain a carriage return or line feed: \"" + text + "\"");
            return false;
        }
        const auto encoded = platform::utf8ToCp932(text);
        if (!encoded) {
            report.fail(err, "the text cannot be sent in the device's character set: \"" + text + "\"");
            return false;
        }
        commands.push_back(*encoded + "\r");
    }
    return true;
}

int RunSend(link::Link& link, const std::vector<std::string>& commands, const SendArgs& args, std::ostream& err,
            RunReport& report) {
    std::ostream& out = report.out();
    auto& replies = report.field("replies") = nlohmann::ordered_json::array();
    for (const auto& command : commands) {
        const std::string text = platform::cp932ToUtf8Lossy(command.substr(0, command.size() - 1));
        report.addCommand(text);
        // Anything but a "show" may have changed the device.
        if (!text.starts_with("show")) report.setChanged(true);
        const int result = link.SendCommand(command, args.timeoutMs, args.expectCode);
        // Byte for byte: a NUL inside the reply is part of what the device sent.
        const std::string_view reply = link.replyBytes();
        out.write(reply.data(), static_cast<std::streamsize>(reply.size()));
        out.flush();
        // The device echoes a password it is given; the report, read by logs and playbooks, never holds it.
        replies.push_back(link::Masked(DeviceText(reply), link::PasswordInCommand(text)));
        if (result != 1) {
            report.fail(err, "no valid reply to \"" + text + "\"");
            return kExitFailed;
        }
    }
    return kExitOk;
}

int RunSendCommand(link::Link& link, const ConnectionArgs& connection, const SendArgs& args, std::ostream& err,
                   RunReport& report) {
    report.field("replies") = nlohmann::ordered_json::array();
    std::string error;
    const auto plan = MakeConnectionPlan(connection, error);
    if (!plan) {
        report.fail(err, error);
        return kExitNoConnection;
    }
    std::vector<std::string> commands;
    if (!ValidateSendTexts(args, commands, err, report)) return kExitNoConnection;
    link::SetupResult setup;
    if (!OpenDevice(link, *plan, setup, err, report)) return kExitNoConnection;
    const int exitCode = RunSend(link, commands, args, err, report);
    LogOutAndClose(link, *plan);
    return exitCode;
}

}  // namespace kvx::cli
