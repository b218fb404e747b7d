#include "link/reply_matcher.h"

#include "link/link.h"

namespace kvx::link {

bool MatchReplyByte(Transport transport, unsigned pendingCode, ReceiveBuffer& buffer, int& linkState) {
    auto& seen = buffer.seen;
    if (transport == Transport::Serial && buffer.endsWith(kSerialErrorWord, true)) seen.serialErrorWord = true;
    if (buffer.endsWith(kErrorWordCp932, false)) seen.errorWord = true;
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
