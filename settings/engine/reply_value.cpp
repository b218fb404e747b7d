#include "settings/engine/reply_value.h"

#include <limits>

#include "settings/engine/reply_search.h"

namespace kvx::settings {

std::string ReplyValue(std::string_view reply, std::string_view key, std::size_t maxLength) {
    return FindReplyValue(reply, key, {}, maxLength);
}

std::int64_t DecimalValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Below kLimit, value * 10 + 9 still fits in int64; once value reaches it, later digits are
    // dropped and value stays as it is.
    constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 10 - 9;
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value < kLimit) value = value * 10 + (text[i] - '0');
    }
    // "-12abc" gives -12; "abc" gives 0.
    return negative ? -value : value;
}

std::string HeldAddress(std::string_view text) {
    return text == "0.0.0.0" ? std::string() : std::string(text);
}

}  // namespace kvx::settings
