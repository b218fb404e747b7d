// Reading the items of one group out of the device's answer to "getdata %d\r".
//
// The answer is the echoed command line, one line per item (a marker character, then the item's text, then
// CR LF) and the prompt, which starts with the answer's last CR. The item is its line without the marker
// (a line of one character or none gives an empty item); item lines beyond the group's count are ignored.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvx::backup {

// The group's `count` items, or nullopt when the answer holds fewer item lines than that (so that nothing
// past the answer, such as the prompt, is ever taken for an item). A count of 0 ignores the answer.
std::optional<std::vector<std::string>> ParseGetdataReply(std::string_view reply, int count);

}  // namespace kvx::backup
