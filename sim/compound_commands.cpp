/*
 * Builds the compound-command table once, on first use, from the telephone side's rows only.
 */
#include "sim/compound_commands.h"

namespace kvx::sim {

const std::vector<CompoundCommand>& compoundCommands() {
    static const std::vector<CompoundCommand> table = [] {
        std::vector<CompoundCommand> rows;
        addPortCompoundCommands(rows);
        return rows;
    }();
    return table;
}

}  // namespace kvx::sim
