// Fuzz target: arbitrary show replies through the settings pages' reply value rule. A value is never longer
// than its limit and never holds a CR.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/engine/reply_search.h"
#include "settings/engine/reply_value.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kvx::settings;
    if (size < 1) return 0;
    static constexpr std::string_view kKeys[] = {"name:", "  lan0:", "ip_address:", "\x96\xb3:", "", ":"};
    const std::string_view key = kKeys[data[0] % 6];
    const std::size_t limit = data[0] >> 3;  // 0-31
    const std::string_view reply(reinterpret_cast<const char*>(data + 1), size - 1);
    for (const std::string& value : {ReplyValue(reply, key, limit), ReplyValue(reply, key),
                                     FindReplyValue(reply, key, {true, "user_id"}, limit)}) {
        if (value.find('\r') != std::string::npos) std::abort();
        if (value.size() > kReplyValueLength) std::abort();
    }
    if (ReplyValue(reply, key, limit).size() > limit) std::abort();
    return 0;
}
