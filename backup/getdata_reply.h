// Reading the items of one group out of the device's answer to "getdata %d\r".
//
// The answer is the echoed command line, one line per item (a marker character, then the item's text, then
// CR LF) and the prompt, which starts with the answer's last CR. The item is its line without the marker
// (a line of one character or none gives an empty item).
// Devices differ in what comes between the last item and the prompt: a blank line ("...\r\n \r\n\r\n# ") or
// nothing, the prompt's own CR LF ending the last item line ("...\r\n \r\n# "). Both read the same. The
// prompt itself is never an item. An answer with fewer or more item lines than the count is refused: a
// backup must hold every item of the device, and only those.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kvx::backup {

struct GetdataItems {
    std::vector<std::string> items;
    // Empty when the items were read; else what is wrong with the answer (for the debug pane).
    std::string problem;
    bool ok() const { return problem.empty(); }
};

// The `count` items of group `group`. Refused: an answer that does not start with the echo "getdata <group>"
// and its CR LF; fewer or more item lines than the count; a line that ends in CR without LF (the marker of
// the next line would be lost) or holds a lone LF or a NUL. A count of 0 ignores the answer.
GetdataItems ParseGetdataReply(std::string_view reply, int group, int count);

}  // namespace kvx::backup
