/*
 * Builds the broadband area's table, which is made once and kept for the program's life. To load,
 * it sends one "show bband\r" and reads each labelled value into a field. To store, it keeps one
 * row per field. Every store row is marked restart-marked, so any bband setting the device accepts
 * comes under the restart rules of the close.
 */
#include "settings/areas/wan_areas.h"
#include "settings/areas/broadband_fields.h"
#include "settings/areas/wan_rows.h"

namespace kvx::settings {

namespace {

// One prefixed address read fills two fields, address and mask, from the single "address:" value.
// The user id and the address allow longer values than the default.
LoadStep LoadBroadband(const BroadbandFieldSet& f) {
    return {"show bband\r",
            {
                ReadNumber("active:", f.active),
                ReadAddressWithPrefix("address:", f.address, f.mask).upTo(kLongValueLength),
                ReadAddress("  pri_address:", f.dns0),
                ReadAddress("  sec_address:", f.dns1),
                ReadNumber("  interface:", f.routeInterface),
                ReadAddress("  gateway:", f.gateway),
                ReadNumber("pppoe_active:", f.pppoeActive),
                Read("user_id:", f.userId).upTo(kLongTextLimit),
                Read("password:", f.password),
                ReadNumber("demand:", f.demand),
                ReadNumber("keep:", f.keep),
                ReadNumber("mtu:", f.mtu),
            }};
}

std::vector<StoreRow> StoreBroadband(const BroadbandFieldSet& f) {
    // The address and mask go out together in one command, "address/mask". The pppoeActive values
    // 0 to 3 pick "disable", "enable", "auto" and "manual" in that order.
    std::vector<StoreRow> rows = {
        Switch("bband active", f.active),
        Command("bband address %s/%s\r", {f.address, f.mask}),
        Command("bband dns_address 0 %s\r", {f.dns0}),
        Command("bband dns_address 1 %s\r", {f.dns1}),
        Choice("bband default_route interface", f.routeInterface, kRouteInterfaceWords),
        Command("bband default_route gateway %s\r", {f.gateway}),
        Choice("bband pppoe_active", f.pppoeActive, {"disable", "enable", "auto", "manual"}),
        Command("bband user_id %s\r", {f.userId}),
        Command("bband password %s\r", {f.password}),
        Command("bband demand %d\r", {f.demand}),
        Switch("bband keep", f.keep),
        Command("bband mtu %d\r", {f.mtu}),
    };
    // This is done after the list is built, so each row carries the mark whatever kind of row it
    // is.
    for (StoreRow& row : rows) row.restarts();
    return rows;
}

}  // namespace

const AreaTable& BroadbandArea() {
    // Built from the shared field set, which has to exist before this runs. AllBroadbandFields
    // builds it on its first call.
    static const AreaTable table{"bband",
                                 RecordPart::kMain,
                                 {LoadBroadband(AllBroadbandFields())},
                                 StoreBroadband(AllBroadbandFields())};
    return table;
}

}  // namespace kvx::settings
