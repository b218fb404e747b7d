#include "backup/getdata_reply.h"

namespace kvx::backup {

std::optional<std::vector<std::string>> ParseGetdataReply(std::string_view reply, int count) {
    std::vector<std::string> items;
    if (count <= 0) return items;
    const std::size_t echoEnd = reply.find('\r');
    const std::size_t promptStart = reply.rfind('\r');
    if (echoEnd == std::string_view::npos || promptStart < echoEnd + 2) return std::nullopt;
    // The echoed line and its CR LF are skipped; the item lines end where the prompt begins.
    const std::string_view lines = reply.substr(echoEnd + 2, promptStart - (echoEnd + 2));
    items.reserve(static_cast<std::size_t>(count));
    std::size_t cursor = 0;
    for (int i = 0; i < count; ++i) {
        const std::size_t end = lines.find('\r', cursor);
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view line = lines.substr(cursor, end - cursor);
        items.emplace_back(line.empty() ? line : line.substr(1));
        cursor = end + 2;
    }
    return items;
}

}  // namespace kvx::backup
