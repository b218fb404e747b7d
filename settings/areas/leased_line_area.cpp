/*
 * Builds the leased line's load/store table. One "show network" reply fills all eleven fields.
 * Each field, or the address and mask together, is stored by its own "network ..." command. Every
 * stored command is marked as needing a restart. The table is built once, in a function-local
 * static.
 */
#include "settings/areas/wan_areas.h"
#include "settings/areas/leased_line_fields.h"
#include "settings/areas/wan_rows.h"

namespace kvx::settings {

namespace {

LoadStep LoadLeasedLine(const LeasedLineFieldSet& f) {
    // The keys "  send:" and "  recv:" each occur under both user_id and password, so inBlock
    // picks the right block. The address row fills both the address and the mask from one value.
    return {"show network\r",
            {
                ReadAddressWithPrefix("address:", f.address, f.mask).upTo(kLongValueLength),
                ReadAddress("remote_addr:", f.remoteAddr).upTo(kLongValueLength),
                Read("  send:", f.userIdSend).inBlock("user_id").upTo(kLongTextLimit),
                Read("  recv:", f.userIdRecv).inBlock("user_id").upTo(kLongTextLimit),
                Read("  send:", f.passwordSend).inBlock("password"),
                Read("  recv:", f.passwordRecv).inBlock("password"),
                ReadNumber("  interface:", f.routeInterface),
                ReadAddress("  gateway:", f.gateway),
                ReadAddress("  pri_address:", f.dns0),
                ReadAddress("  sec_address:", f.dns1),
            }};
}

std::vector<StoreRow> StoreLeasedLine(const LeasedLineFieldSet& f) {
    std::vector<StoreRow> rows = {
        Command("network address %s/%s\r", {f.address, f.mask}),
        Command("network remote_addr %s\r", {f.remoteAddr}),
        Command("network user_id send %s\r", {f.userIdSend}),
        Command("network password send %s\r", {f.passwordSend}),
        Command("network user_id recv %s\r", {f.userIdRecv}),
        Command("network password recv %s\r", {f.passwordRecv}),
        Choice("network default_route interface", f.routeInterface, kRouteInterfaceWords),
        Command("network default_route gateway %s\r", {f.gateway}),
        Command("network dns_address 0 %s\r", {f.dns0}),
        Command("network dns_address 1 %s\r", {f.dns1}),
    };
    // Marks every leased-line command as one that needs a restart.
    for (StoreRow& row : rows) row.restarts();
    return rows;
}

}  // namespace

const AreaTable& LeasedLineArea() {
    static const AreaTable table{"network",
                                 RecordPart::kMain,
                                 {LoadLeasedLine(AllLeasedLineFields())},
                                 StoreLeasedLine(AllLeasedLineFields())};
    return table;
}

}  // namespace kvx::settings
