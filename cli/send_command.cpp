#include "cli/send_command.h"

#include "cli/device_session.h"
#include "platform/cp932.h"

namespace kvx::cli {

bool ValidateSendTexts(const SendArgs& args, std::vector<std::string>& commands, std::ostream& err) {
    commands.clear();
    for (const auto& text : args.texts) {
        if (text.find_first_of("\r\n") != std::string::npos) {
            err << "kvxctl: a command text must not contain a carriage return or line feed: \"" << text << "\"\n";
            return false;
        }
        const auto encoded = platform::utf8ToCp932(text);
        if (!encoded) {
            err << "kvxctl: the text cannot be sent in the device's character set: \"" << text << "\"\n";
            return false;
        }
        commands.push_back(*encoded + "\r");
    }
    return true;
}

int RunSend(link::Link& link, const std::vector<std::string>& commands, const SendArgs& args, std::ostream& out,
            std::ostream& err) {
    for (const auto& command : commands) {
        const int result = link.SendCommand(command, args.timeoutMs, args.expectCode);
        // Byte for byte: a NUL inside the reply is part of what the device sent.
        const std::string_view reply = link.replyBytes();
        out.write(reply.data(), static_cast<std::streamsize>(reply.size()));
        out.flush();
        if (result != 1) {
            err << "kvxctl: no valid reply to \"" << platform::cp932ToUtf8Lossy(command.substr(0, command.size() - 1))
                << "\"\n";
            return kExitFailed;
        }
    }
    return kExitOk;
}

}  // namespace kvx::cli
