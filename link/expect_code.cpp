/*
 * Translates the programs' serial-numbered ExpectCodes into telnet codes, and maps each transport
 * code to the texts that end a wait. The tables are function-local statics, so the references
 * returned stay valid for the life of the process.
 */
#include "link/expect_code.h"

namespace kvx::link {

// On telnet, OK and prompt both become "any prompt" and Write OK becomes 7, with the high byte
// kept: 0xFF05 gives 0xFF03. Other codes pass through unchanged.
unsigned TranslateExpectCode(unsigned expectCode, Transport transport) {
    if (transport == Transport::Serial) return expectCode;
    const unsigned high = expectCode & 0xFF00u;
    switch (LowCode(expectCode)) {
        case kExpectOk:
        case kExpectPrompt:
            return high | kTelnetAnyPrompt;
        case kExpectWriteOk:
            return high | kTelnetWriteOk;
        default:
            return expectCode;
    }
}

const std::vector<std::string_view>& Terminators(Transport transport, unsigned transportCode) {
    static const std::vector<std::string_view> none;
    static const std::vector<std::string_view> serialOk = {"\r\nOK\r\n"};
    static const std::vector<std::string_view> serialLoader = {"F-ROM>"};
    static const std::vector<std::string_view> serialPrompt = {"\r\n# "};
    static const std::vector<std::string_view> writeOk = {"\r\nWrite OK"};
    static const std::vector<std::string_view> userPrompt = {"\r\n>"};
    static const std::vector<std::string_view> password = {"\r\nPassword:"};
    static const std::vector<std::string_view> adminPrompt = {"\r\n#"};
    static const std::vector<std::string_view> anyPrompt = {"\r\n>", "\r\n#"};

    // Only the low 8 bits select a table. The same number means different texts on each transport
    // (0 is OK on serial, the user prompt on telnet), and an unknown code gets the empty list.
    const unsigned code = LowCode(transportCode);
    if (transport == Transport::Serial) {
        switch (code) {
            case kSerialOk: return serialOk;
            case kSerialLoader: return serialLoader;
            case kSerialPrompt: return serialPrompt;
            case kSerialWriteOk: return writeOk;
            default: return none;
        }
    }
    switch (code) {
        case kTelnetUserPrompt: return userPrompt;
        case kTelnetPassword: return password;
        case kTelnetAdminPrompt: return adminPrompt;
        case kTelnetAnyPrompt: return anyPrompt;
        case kTelnetWriteOk: return writeOk;
        default: return none;
    }
}

}  // namespace kvx::link
