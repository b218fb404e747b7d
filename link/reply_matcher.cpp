/*
 * Runs once per stored byte. It first records in buffer.seen which patterns end at this byte, then
 * derives linkState from the flags gathered over the whole reply so far.
 */
#include "link/reply_matcher.h"

#include "link/link.h"

namespace kvx::link {

bool MatchReplyByte(Transport transport, unsigned pendingCode, ErrorWordRule rule, ReceiveBuffer& buffer,
                    int& linkState) {
    auto& seen = buffer.seen;
    const auto found = [&](std::string_view word, bool folded) {
        return rule == ErrorWordRule::Anywhere ? buffer.endsWith(word, folded)
                                               : buffer.endsWithLine(word, folded);
    };
    if (transport == Transport::Serial && found(kSerialErrorWord, true)) seen.serialErrorWord = true;
    if (found(kErrorWordCp932, false)) seen.errorWord = true;
    for (const auto terminator : Terminators(transport, pendingCode))
        if (buffer.endsWith(terminator, true)) seen.terminator = true;

    // The serial error word wins over everything: once seen, every later byte keeps the
    // device-error state and wakes the waiter.
    if (seen.serialErrorWord) {
        linkState = kStateDeviceError;
        return true;
    }
    if (seen.terminator) linkState = kStateTerminator;
    if (linkState != kStateTerminator && linkState != kStateDeviceError) return false;
    // The error word counts only once a terminator or a device error has set the state; before
    // that the function returns false and the wait goes on.
    if (seen.errorWord) linkState = kStateDeviceError;
    return true;
}

}  // namespace kvx::link
