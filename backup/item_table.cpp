/*
 * Sizes the table from the configured counts; a negative count gives an empty group, keeping one
 * group per count.
 */
#include "backup/item_table.h"

#include <algorithm>

namespace kvx::backup {

void ItemTable::shape(const std::vector<int>& counts) {
    groups.assign(counts.size(), {});
    for (std::size_t g = 0; g < counts.size(); ++g)
        groups[g].assign(static_cast<std::size_t>(std::max(0, counts[g])), {});
}

}  // namespace kvx::backup
