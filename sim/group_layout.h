// The item groups the device holds, read from a backup configuration file (saveinfo.dat): section "SAVE",
// key "NUM" the number of groups, keys "1" to "NUM" the number of items of each group (a missing key counts
// 0). The backup program reads the same keys, so a simulator started with its file has exactly the groups it
// transfers.
#pragma once

#include <string>
#include <vector>

namespace kvx::sim {

inline constexpr int kMaxGroups = 128;
inline constexpr int kMaxItemsPerGroup = 1024;

// result[g - 1] is the number of items of group g. Throws std::runtime_error when the file cannot be read,
// has no "NUM" in "SAVE", or a number lies outside 0..kMaxGroups or 0..kMaxItemsPerGroup.
std::vector<int> readGroupLayout(const std::string& path);

}  // namespace kvx::sim
