/*
 * Builds the LinkFault records that name what failed on a link. CommandFault maps a command's last
 * attempt result to a kind plus two texts: a short outcome and a full cause that quotes the
 * command. InterruptedFault and InUseCause cover an interrupted wait and a device held by another
 * program. Every command is quoted through QuotedCommand: it strips the line end, masks secrets,
 * escapes control bytes and decodes CP932. IsFaultOf works by quoting a command again and
 * comparing, so it depends on that same quoting.
 */
#include "link/link_fault.h"

#include <cstdio>

#include "link/link.h"
#include "link/password_command.h"
#include "platform/cp932.h"
#include "platform/lock_holder.h"

namespace kvx::link {

bool MeansUnreachable(FaultKind kind) {
    switch (kind) {
        case FaultKind::NoConnection:
        case FaultKind::NoAnswer:
        case FaultKind::LoginRefused:
        case FaultKind::WrongDevice:
        case FaultKind::InUse:
        case FaultKind::Lost:
            return true;
        case FaultKind::None:
        case FaultKind::Refused:
        case FaultKind::Overflow:
            return false;
    }
    // Reached only for a value outside the listed enumerators, which then counts as not
    // unreachable.
    return false;
}

std::string SecondsText(std::chrono::milliseconds duration) {
    const auto ms = duration.count();
    std::string text = std::to_string(ms / 1000);
    // 1250 ms gives "1", then ".250" trimmed to ".25", so "1.25 s"; 10000 ms has no remainder and
    // gives "10 s".
    if (ms % 1000 != 0) {
        char fraction[8];
        std::snprintf(fraction, sizeof fraction, ".%03lld", static_cast<long long>(ms % 1000));
        std::string digits(fraction);
        while (digits.ends_with('0')) digits.pop_back();
        text += digits;
    }
    return text + " s";
}

std::string EscapedCommand(std::string_view command) {
    std::string bytes;
    // Secrets are masked before escaping, and escaping comes before CP932 decoding, so the decoder
    // sees only printable bytes and the backslash forms.
    for (const char c : WithSecretsMasked(command)) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\r') {
            bytes += "\\r";
        } else if (c == '\n') {
            bytes += "\\n";
        } else if (u < 0x20 || u == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", u);
            bytes += escaped;
        } else {
            bytes += c;
        }
    }
    return platform::cp932ToUtf8Lossy(bytes);
}

std::string QuotedCommand(std::string_view command) {
    while (command.ends_with('\r') || command.ends_with('\n')) command.remove_suffix(1);
    return "\"" + EscapedCommand(command) + "\"";
}

bool IsFaultOf(const LinkFault& fault, std::string_view command) {
    // A fault with an empty command field (a connection or lock fault) is never any command's.
    return !fault.command.empty() && fault.command == QuotedCommand(command);
}

LinkFault CommandFault(std::string_view command, int result, int attempts,
                       std::chrono::milliseconds timeout) {
    LinkFault fault;
    fault.command = QuotedCommand(command);
    switch (result) {
        case kResultTimeout: {
            // 1 gives "1 attempt", 3 gives "3 attempts"; with a 10000 ms timeout the cause reads:
            // no answer to "x" after 3 attempts of 10 s.
            const std::string tries = attempts == 1 ? "1 attempt" : std::to_string(attempts) + " attempts";
            fault.kind = FaultKind::NoAnswer;
            fault.outcome = "no answer after " + tries + " of " + SecondsText(timeout);
            fault.cause = "no answer to " + fault.command + " after " + tries + " of " + SecondsText(timeout);
            return fault;
        }
        case kResultNotWritten:
            fault.kind = FaultKind::Lost;
            fault.outcome = "the connection was gone";
            fault.cause = "the connection was gone when " + fault.command + " was to be sent";
            return fault;
        case kResultDeviceError:
            fault.kind = FaultKind::Refused;
            fault.outcome = "refused by the device";
            fault.cause = "the device refused " + fault.command;
            return fault;
        case kResultOverflow:
            fault.kind = FaultKind::Overflow;
            fault.outcome = "its reply overflowed the receive buffer";
            fault.cause = "the reply to " + fault.command + " overflowed the receive buffer";
            return fault;
        // Any other result, success included, yields a default LinkFault: kind None and all texts
        // empty.
        default:
            return {};
    }
}

LinkFault InterruptedFault(std::string_view command) {
    LinkFault fault;
    fault.kind = FaultKind::Lost;
    fault.command = QuotedCommand(command);
    fault.outcome = "interrupted";
    fault.cause = "interrupted while " + fault.command + " waited for its answer";
    return fault;
}

// A refused lock takes precedence and ignores the holder fields. Otherwise only the known parts
// are joined: name "kvxctl" and pid 1234 give " (kvxctl, process 1234)", with nothing known there
// are no parentheses, and the user is added only when it differs from CurrentUser().
std::string InUseCause(const platform::PortOpenFailure& holder) {
    if (holder.problem == platform::PortProblem::LockRefused)
        return "the device cannot be locked against other programs: " +
               platform::DescribeLockRefusal(holder.lockRefusal, platform::Language::English);
    std::string who;
    if (!holder.holderName.empty()) who = holder.holderName;
    if (holder.holderPid != 0)
        who += (who.empty() ? "" : ", ") + std::string("process ") + std::to_string(holder.holderPid);
    if (!holder.holderUser.empty() && holder.holderUser != platform::CurrentUser())
        who += (who.empty() ? "" : ", ") + std::string("user ") + holder.holderUser;
    return "the device is in use by another program" + (who.empty() ? std::string() : " (" + who + ")");
}

}  // namespace kvx::link
