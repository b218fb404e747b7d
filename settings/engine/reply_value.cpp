#include "settings/engine/reply_value.h"

#include <limits>

#include "link/text_ops.h"
#include "platform/cp932.h"

namespace kvx::settings {

std::string ReplyValue(std::string_view reply, std::string_view key, std::size_t maxLength) {
    reply = link::UntilNul(reply);
    const int found = link::FindText(reply, key, link::kFindAnywhere);
    if (found == 0) return {};
    std::size_t start = static_cast<std::size_t>(found - 1) + key.size();
    // Skip the separator after the key, but never the line end: an empty value must not take the next line.
    if (start < reply.size() && reply[start] != '\r') ++start;
    if (start >= reply.size()) return {};
    std::string token;
    link::ExtractToken(reply.substr(start), token, link::kTokCr);
    return std::string(platform::cp932Prefix(token, maxLength));
}

std::string ReplyValueAfter(std::string_view reply, std::string_view anchor, std::string_view key,
                            std::size_t maxLength) {
    reply = link::UntilNul(reply);
    const int found = link::FindText(reply, anchor, link::kFindAnywhere);
    if (found == 0) return {};
    return ReplyValue(reply.substr(static_cast<std::size_t>(found - 1)), key, maxLength);
}

std::int64_t DecimalValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 10 - 9;
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value < kLimit) value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

std::string HeldAddress(std::string_view text) {
    return text == "0.0.0.0" ? std::string() : std::string(text);
}

}  // namespace kvx::settings
