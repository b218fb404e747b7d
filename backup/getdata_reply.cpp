#include "backup/getdata_reply.h"

#include <algorithm>

namespace kvx::backup {

namespace {

GetdataItems Refused(std::string problem) { return {{}, std::move(problem)}; }

GetdataItems WrongCount(std::size_t held, int count) {
    return Refused("the answer holds " + std::to_string(held) + " item lines, the configuration asks for " +
                   std::to_string(count));
}

bool FollowedByLineFeed(std::string_view reply, std::size_t cr) { return cr + 1 < reply.size() && reply[cr + 1] == '\n'; }

}  // namespace

GetdataItems ParseGetdataReply(std::string_view reply, int group, int count) {
    GetdataItems result;
    if (count <= 0) return result;
    const std::string echo = "getdata " + std::to_string(group);
    const std::size_t echoEnd = reply.find('\r');
    if (echoEnd == std::string_view::npos || reply.substr(0, echoEnd) != echo)
        return Refused("the answer does not start with the echo of \"" + echo + "\"");
    if (!FollowedByLineFeed(reply, echoEnd)) return Refused("the answer's lines end in CR without LF");
    // The prompt starts at the answer's last CR; an item line must start before it.
    const std::size_t promptStart = reply.rfind('\r');
    std::size_t cursor = echoEnd + 2;
    result.items.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        if (cursor >= promptStart) return WrongCount(static_cast<std::size_t>(i - 1), count);
        const std::size_t end = reply.find('\r', cursor);
        if (!FollowedByLineFeed(reply, end))
            return Refused("item " + std::to_string(i) + ": its line ends in CR without LF");
        const std::string_view line = reply.substr(cursor, end - cursor);
        if (line.find_first_of(std::string_view("\n\0", 2)) != std::string_view::npos)
            return Refused("item " + std::to_string(i) + ": holds a line feed or NUL inside its text");
        result.items.emplace_back(line.empty() ? line : line.substr(1));
        cursor = end + 2;
    }
    // More item lines than the count: the configuration does not describe this device, and an archive
    // without the extra items could never restore them. Each further line ends in CR, the last one
    // possibly in the prompt's own CR.
    if (cursor < promptStart) {
        const std::string_view rest = reply.substr(cursor, promptStart - cursor);
        const auto lines = static_cast<std::size_t>(std::count(rest.begin(), rest.end(), '\r')) +
                           (rest.ends_with('\n') ? 0 : 1);
        return WrongCount(static_cast<std::size_t>(count) + lines, count);
    }
    return result;
}

}  // namespace kvx::backup
