// Fuzz target: arbitrary device output through the byte matching and the text operations that read replies.
// Nothing may read or write out of bounds, whatever the bytes, their length or the code being waited for.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "link/link.h"
#include "link/reply_matcher.h"
#include "link/text_ops.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    using namespace kvx::link;
    const Transport transport = (data[0] & 1) ? Transport::Telnet : Transport::Serial;
    const unsigned code = data[1] & 0x0F;
    const ErrorWordRule rule = (data[1] & 0x10) ? ErrorWordRule::Anywhere : ErrorWordRule::LineStart;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);

    ReceiveBuffer buffer;
    buffer.allocate();
    int state = kStateWaiting;
    for (const char byte : bytes) {
        if (!buffer.store(byte)) break;
        MatchReplyByte(transport, code, rule, buffer, state);
    }

    // Read the reply the way the pages and the backup do: keys, values up to the line end, first words.
    const std::string_view text = buffer.text();
    std::string token;
    for (const std::string_view key : {std::string_view("name:"), std::string_view("  lan0:"), std::string_view("Version ")}) {
        const int at = FindText(text, key, kFindAnywhere);
        if (at > 0) ExtractToken(text.substr(static_cast<std::size_t>(at - 1) + key.size()), token, kTokCr);
    }
    for (int index = 0; index < 20; ++index) ExtractToken(text, token, index);
    // A pattern of some tens of bytes, as callers search for: the search costs the text's length times it.
    FindText(text, text.substr(text.size() / 3, std::min<std::size_t>(text.size() / 2, 40)), data[0] >> 1);
    CompareNoCase(text, text.substr(text.size() / 3));
    HasPasswordPrompt(text, static_cast<int>(text.size()));
    return 0;
}
