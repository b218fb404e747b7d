/*
 * Reads the group layout from a profile file: [SAVE] NUM is the number of groups, and [SAVE] 1, 2
 * and so on give each group's item count, a missing count being 0. Out-of-range values throw
 * runtime_error naming the file.
 */
#include "sim/group_layout.h"

#include <fstream>
#include <stdexcept>

#include "platform/profile_file.h"

namespace kvx::sim {

std::vector<int> readGroupLayout(const std::string& path) {
    // Checked first, so an unreadable path gets its own message.
    if (!std::ifstream(path)) throw std::runtime_error("cannot read layout file " + path);
    const kvx::platform::ProfileFile file(path);
    // The default of -1 makes a missing NUM fail the range check.
    const int groups = file.readInt("SAVE", "NUM", -1);
    if (groups < 0 || groups > kMaxGroups) {
        throw std::runtime_error("layout file " + path + ": [SAVE] NUM missing or outside 0.." +
                                 std::to_string(kMaxGroups));
    }
    std::vector<int> sizes;
    for (int g = 1; g <= groups; ++g) {
        const int items = file.readInt("SAVE", std::to_string(g), 0);
        if (items < 0 || items > kMaxItemsPerGroup) {
            throw std::runtime_error("layout file " + path + ": [SAVE] " + std::to_string(g) +
                                     " outside 0.." + std::to_string(kMaxItemsPerGroup));
        }
        sizes.push_back(items);
    }
    return sizes;
}

}  // namespace kvx::sim
