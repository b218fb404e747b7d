// The ExpectCode passed with every command, and the terminators that end a wait.
//
// The low 8 bits name the reply to wait for; 0xFF in bits 8-15 means a single attempt, never a retry; other
// high bits are ignored. Callers of SendCommand use the serial numbering; SendCommand translates it for telnet.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kvx::link {

enum class Transport { Serial, Telnet };

// SendCommand's ExpectCode values used by the programs.
constexpr unsigned kExpectOk = 0;         // "\r\nOK\r\n" on serial; a telnet prompt
constexpr unsigned kExpectPrompt = 5;     // the command prompt
constexpr unsigned kExpectWriteOk = 6;    // "\r\nWrite OK"
constexpr unsigned kSingleAttempt = 0xFF00;

// Serial transport codes.
constexpr unsigned kSerialOk = 0, kSerialLoader = 3, kSerialPrompt = 5, kSerialWriteOk = 6;
// Telnet transport codes.
constexpr unsigned kTelnetUserPrompt = 0, kTelnetPassword = 1, kTelnetAdminPrompt = 2, kTelnetAnyPrompt = 3,
                   kTelnetWriteOk = 7;

inline bool IsSingleAttempt(unsigned code) { return ((code >> 8) & 0xFFu) == 0xFFu; }
inline unsigned LowCode(unsigned code) { return code & 0xFFu; }

// SendCommand's translation of an ExpectCode into the transport code (bits 8-15 carried over).
unsigned TranslateExpectCode(unsigned expectCode, Transport transport);

// The texts any one of which ends the wait for a transport code (compared ignoring ASCII case). Empty for codes
// that only a time-out or an error word can end.
const std::vector<std::string_view>& Terminators(Transport transport, unsigned transportCode);

// The error words. "ERROR!" (any case) ends a serial wait at once; the CP932 word for "error" marks a failed
// command on either transport once the terminator has arrived. It is matched byte for byte.
constexpr std::string_view kSerialErrorWord = "ERROR!";
constexpr std::string_view kErrorWordCp932 = "\x83\x47\x83\x89\x81\x5B";

}  // namespace kvx::link
