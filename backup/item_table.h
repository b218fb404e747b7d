// ItemTable: the device's settings as text items, group by group, as a save fetched them or an archive held
// them. Group g (1-based) holds exactly counts[g - 1] items; each item is one line without its line end, stored
// as the bytes the device sent (CP932).
#pragma once

#include <string>
#include <vector>

namespace kvx::backup {

struct ItemTable {
    std::vector<std::vector<std::string>> groups;  // groups[g - 1][i - 1]

    // Sizes the table for the configured counts, every item empty.
    void shape(const std::vector<int>& counts);
};

}  // namespace kvx::backup
