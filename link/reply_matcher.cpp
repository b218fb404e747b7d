#include "link/reply_matcher.h"

#include "link/link.h"

namespace kvx::link {

bool MatchReplyByte(Transport transport, unsigned pendingCode, ReceiveBuffer& buffer, int& linkState) {
    auto& seen = buffer.seen;
    // An error word counts only where the device puts it, at the start of a line: the same letters inside an
    // item's text or the echoed command are data.
    if (transport == Transport::Serial && buffer.endsWithLine(kSerialErrorWord, true)) seen.serialErrorWord = true;
    if (buffer.endsWithLine(kErrorWordCp932, false)) seen.errorWord = true;
    for (const auto terminator : Terminators(transport, pendingCode))
        if (buffer.endsWith(terminator, true)) seen.terminator = true;

    if (seen.serialErrorWord) {
        linkState = kStateDeviceError;
        return true;
    }
    if (seen.terminator) linkState = kStateTerminator;
    if (linkState != kStateTerminator && linkState != kStateDeviceError) return false;
    if (seen.errorWord) linkState = kStateDeviceError;
    return true;
}

}  // namespace kvx::link
