/*
 * A LineConsole for one telnet connection. The constructor sends the option offer and the first
 * prompt. intercept then strips telnet commands out of the byte stream and logs each one whole.
 * execute hands every completed line to the handler for the current login stage, which may advance
 * stage_. The stage also decides the error prompt and which password check runs.
 */
#include "sim/telnet_session.h"

#include "sim/command_interface.h"

namespace kvx::sim {
namespace {

constexpr char kIac = static_cast<char>(0xFF);
constexpr unsigned char kSe = 240, kSb = 250, kWill = 251, kDont = 254;
// Longer commands are still consumed to their end, but only their first 64 bytes are stored and
// logged.
constexpr std::size_t kMaxCommandBytes = 64;
constexpr std::string_view kOffer =
    "\xff\xfb\x03"   // WILL SUPPRESS-GO-AHEAD
    "\xff\xfd\x01"   // DO ECHO
    "\xff\xfb\x03"   // WILL SUPPRESS-GO-AHEAD
    "\xff\xfb\x05"   // WILL STATUS
    "\xff\xfd\x1f";  // DO NAWS
constexpr std::string_view kPasswordPrompt = "Password: ";
constexpr std::string_view kPasswordIncorrect = "\r\nPassword incorrect\r\n";
constexpr std::string_view kUserPrompt = "\r\n>";
constexpr std::string_view kAdminPrompt = "\r\n#";
constexpr std::string_view kErrorWord = "\x83\x47\x83\x89\x81\x5b";  // エラー in CP932
constexpr std::size_t kServerVersionChars = 13;

}  // namespace

TelnetSession::TelnetSession(ConsoleContext& context, Channel& channel) : LineConsole(context, channel) {
    channel_.send(std::string(kOffer) + std::string(kPasswordPrompt));
}

bool TelnetSession::intercept(char byte) {
    // With no command in progress, every byte but IAC is line data.
    if (option_.empty() && byte != kIac) return false;
    const auto code = static_cast<unsigned char>(byte);
    if (option_.size() == 1 && byte == kIac) {
        // IAC IAC: the data byte 255.
        option_.clear();
        return false;
    }
    if (option_.size() < kMaxCommandBytes) option_ += byte;
    // The byte after IAC decides the length: any byte but SB and the 251 to 254 range makes a
    // two-byte command.
    const auto second = option_.size() > 1 ? static_cast<unsigned char>(option_[1]) : 0;
    bool complete = false;
    if (option_.size() == 2) complete = second != kSb && (second < kWill || second > kDont);
    else if (option_.size() == 3 && second != kSb) complete = true;
    // A subnegotiation runs to IAC SE.
    else if (second == kSb && code == kSe && subIac_) complete = true;
    // Set after the completion test so that an SE is checked against whether the byte before it
    // was IAC. A doubled IAC inside a subnegotiation clears the flag again and so does not end it.
    // For example, IAC SB 31 0 80 IAC SE completes on the SE.
    subIac_ = second == kSb && option_.size() > 3 && byte == kIac && !subIac_;
    if (complete) {
        // The whole command, leading IAC included, goes to the log as one unit.
        context_.log.record(option_);
        option_.clear();
        subIac_ = false;
    }
    return true;
}

std::string_view TelnetSession::errorWord() const { return kErrorWord; }

std::string_view TelnetSession::errorPrompt() const {
    return stage_ == Stage::Admin ? kAdminPrompt : kUserPrompt;
}

Answer TelnetSession::execute(std::string_view line) {
    switch (stage_) {
        case Stage::Password:
            return checkPassword(line, LoginRefusal::First, Stage::User, banner(), kUserPrompt);
        case Stage::User:
            return userCommand(line);
        case Stage::AdminPassword:
            return checkPassword(line, LoginRefusal::Second, Stage::Admin, "", kAdminPrompt);
        case Stage::Admin:
            return adminCommand(line);
    }
    return refusal();
}

Answer TelnetSession::checkPassword(std::string_view line, LoginRefusal refusedHere, Stage next,
                                    std::string body, std::string_view prompt) {
    // When the refusal option names this stage, the line is never compared, so even the right
    // password fails.
    if (context_.options.refusePassword == refusedHere || line != context_.options.password) {
        return {false, std::string(kPasswordIncorrect), "", true};
    }
    // The stage advances only on a right password.
    stage_ = next;
    return {false, std::move(body), std::string(prompt), false};
}

Answer TelnetSession::userCommand(std::string_view line) {
    if (line.empty()) return {true, "", std::string(kUserPrompt), false};
    if (line == "exit") return {true, "", "", true};
    // With refusePassword set to Admin, "administrator" is answered like any other unknown word.
    if (line != "administrator" || context_.options.refusePassword == LoginRefusal::Admin) return refusal();
    stage_ = Stage::AdminPassword;
    return {true, std::string(kPasswordPrompt), "", false};
}

Answer TelnetSession::adminCommand(std::string_view line) {
    return interfaceAnswer(runCommand(context_.device, line), kAdminPrompt,
                           {true, "", std::string(kUserPrompt), true}, true);
}

std::string TelnetSession::banner() const {
    std::string serverVersion = "Version " + context_.options.telnetVersion;
    serverVersion.resize(kServerVersionChars, ' ');
    return "\r\n" + context_.options.deviceName + "\r\nTelnet Server " + serverVersion +
           "\r\nFarmware Version " + context_.options.firmware + "\r\n";
}

}  // namespace kvx::sim
