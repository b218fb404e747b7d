/*
 * Builds the router area's one table: seven load steps in the order the device is asked, and a
 * flat list of store rows in the matching order. A row may carry the modes it belongs to (only), a
 * length limit, a restart mark or a store effect; this file only attaches them. The table is built
 * once, on first use, from AllRouterFields, so its rows and the page plans share the same Fields.
 */
#include "settings/areas/router_area.h"

#include <string>

#include "settings/areas/router_fields.h"
#include "settings/engine/page_plan.h"

namespace kvx::settings {

namespace {

// The IP filter, NAT and IP masquerade rows belong to broadband and dial-up, but not to the access
// point.
constexpr ModeSet kRouterWithWan = kBroadband | kDialup;
// dhcps[0] is lan0 and dhcps[1] is lan1, both when loading and when storing.
const char* const kLanNames[] = {"lan0", "lan1"};

LoadStep RouterStep(const RouterFieldSet& f) {
    return {"show router\r",
            {
                ReadAddressWithPrefix("  lan0:", f.lan0Address, f.lan0Mask),
                ReadAddressWithPrefix("  lan1:", f.lan1Address, f.lan1Mask).only(kDialup),
                Read("name:", f.routerName).upTo(kLongTextLimit),
                ReadAddress("  gateway:", f.defaultGateway).only(kAccessPoint),
                ReadNumber("ip_filter:", f.ipFilter).only(kRouterWithWan),
                ReadNumber("action:", f.routerAction).only(kDialup),
                ReadNumber("nat:", f.nat).only(kRouterWithWan),
                ReadNumber("  active:", f.masqActive).only(kRouterWithWan),
                ReadAddress("  address:", f.masqAddress).only(kRouterWithWan),
                ReadNumber("switch:", f.switchMode).only(kDialup),
                ReadNumber("beep:", f.beep).only(kDialup),
            }};
}

LoadStep WirelessStep(const RouterFieldSet& f) {
    LoadStep step{"show wireless\r",
                  {
                      Read("ess_id:", f.essId).upTo(kLongTextLimit),
                      ReadNumber("chanel:", f.channel),
                      ReadNumber("rts:", f.rtsThreshold),
                      ReadNumber("flagm:", f.fragmentThreshold),
                      ReadNumber("mac_filter:", f.macFilter),
                      ReadNumber("  active:", f.wepActive),
                      ReadNumber("  number:", f.wepKeyNumber),
                  }};
    // One "  keyN:" row per WEP key, with N counting from 0; with four keys, the rows read "
    // key0:" through "  key3:".
    for (std::size_t i = 0; i < f.wepKey.size(); ++i) {
        step.rows.push_back(Read("  key" + std::to_string(i) + ":", f.wepKey[i]).upTo(kLongTextLimit));
    }
    return step;
}

LoadStep DhcpStep(const DhcpFieldSet& d, const std::string& lan) {
    // The group name is part of the command, so the same key rows serve both groups: "show dhcps
    // lan1\r" fills dhcps[1].
    return {"show dhcps " + lan + "\r",
            {
                ReadNumber("active:", d.active),
                ReadAddress("  start:", d.rangeStart),
                ReadAddress("  end:", d.rangeEnd),
                ReadNumber("lease_time:", d.leaseTime),
                Read("domain_name:", d.domainName).upTo(kLongTextLimit),
                ReadAddress("  pri_address:", d.dnsAddress),
                ReadAddress("default_address:", d.defaultAddress),
            }};
}

std::vector<LoadStep> LoadSteps(const RouterFieldSet& f) {
    return {
        RouterStep(f),
        {"show ether\r", {ReadNumber("mode:", f.etherMode)}},
        WirelessStep(f),
        DhcpStep(f.dhcps[0], kLanNames[0]),
        DhcpStep(f.dhcps[1], kLanNames[1]),
        {"show dns\r",
         {
             ReadNumber("forwarding:", f.dnsForwarding),
             ReadAddress("  pri_address:", f.dnsServer[0]).only(kAccessPoint),
             ReadAddress("  sec_address:", f.dnsServer[1]).only(kAccessPoint),
         }},
        {"show syslog\r",
         {
             ReadNumber("active:", f.syslogActive),
             ReadNumber("debug:", f.syslogDebug),
             ReadNumber("info:", f.syslogInfo),
             ReadNumber("notice:", f.syslogNotice),
             ReadAddress("address:", f.syslogAddress),
             ReadNumber("facility:", f.syslogFacility),
         }},
    };
}

// The first block of each mode, merged into one list in which each mode's rows keep their order.
std::vector<StoreRow> RouterRows(const RouterFieldSet& f) {
    return {
        Command("router address lan0 %s/%s\r", {f.lan0Address, f.lan0Mask}).restarts(),
        Command("router address lan1 %s/%s\r", {f.lan1Address, f.lan1Mask}).restarts().only(kDialup),
        Command("router name %s\r", {f.routerName}),
        Command("router default_route gateway %s\r", {f.defaultGateway}).only(kAccessPoint),
        Switch("router ip_filter", f.ipFilter).only(kRouterWithWan),
        Choice("router action", f.routerAction, {"bridge", "router"})
            .only(kDialup)
            .then(StoreEffect::kSetRouterActionIsRouter),
        Switch("router nat", f.nat).only(kRouterWithWan),
        Switch("router ip_masq active", f.masqActive).only(kRouterWithWan),
        Command("router ip_masq address %s\r", {f.masqAddress}).only(kRouterWithWan),
        Choice("router switch", f.switchMode, {"bod", "connect"}).only(kDialup),
        Switch("router beep", f.beep).only(kDialup),
    };
}

void AddWirelessRows(std::vector<StoreRow>& rows, const RouterFieldSet& f) {
    // Every wireless row is restart-marked; "chanel" and "flagm" are spelled as in the load rows.
    rows.push_back(Command("wireless ess_id %s\r", {f.essId}).restarts());
    rows.push_back(Command("wireless chanel %d\r", {f.channel}).restarts());
    rows.push_back(Command("wireless rts %d\r", {f.rtsThreshold}).restarts());
    rows.push_back(Command("wireless flagm %d\r", {f.fragmentThreshold}).restarts());
    rows.push_back(Switch("wireless mac_filter", f.macFilter).restarts());
    rows.push_back(Switch("wireless security active", f.wepActive).restarts());
    rows.push_back(Command("wireless security number %d\r", {f.wepKeyNumber}).restarts());
    // Key i is sent with the same 0-based index its load row uses.
    for (std::size_t i = 0; i < f.wepKey.size(); ++i) {
        rows.push_back(
            Command("wireless security key " + std::to_string(i) + " %s\r", {f.wepKey[i]}).restarts());
    }
}

void AddDhcpRows(std::vector<StoreRow>& rows, const DhcpFieldSet& d, const std::string& lan) {
    // Only the active switch and the two range rows need a restart; lease time, domain name and
    // the two addresses do not.
    rows.push_back(Switch("dhcps active " + lan, d.active).restarts());
    // Range index 0 is the start address and 1 is the end.
    rows.push_back(Command("dhcps range_address 0 " + lan + " %s\r", {d.rangeStart}).restarts());
    rows.push_back(Command("dhcps range_address 1 " + lan + " %s\r", {d.rangeEnd}).restarts());
    rows.push_back(Command("dhcps lease_time " + lan + " %d\r", {d.leaseTime}));
    rows.push_back(Command("dhcps domain_name " + lan + " %s\r", {d.domainName}));
    rows.push_back(Command("dhcps dns_address 0 " + lan + " %s\r", {d.dnsAddress}));
    rows.push_back(Command("dhcps default_address " + lan + " %s\r", {d.defaultAddress}));
}

std::vector<StoreRow> StoreRows(const RouterFieldSet& f) {
    // The store order follows the load order: the mode's router block, then ether, wireless, lan0
    // DHCP, lan1 DHCP, DNS and syslog.
    std::vector<StoreRow> rows = RouterRows(f);
    // Item index 0 auto through 4 10_full, in the same order as EtherPage's items.
    rows.push_back(Choice("ether mode", f.etherMode, {"auto", "100_half", "100_full", "10_half", "10_full"}));
    AddWirelessRows(rows, f);
    AddDhcpRows(rows, f.dhcps[0], kLanNames[0]);
    AddDhcpRows(rows, f.dhcps[1], kLanNames[1]);
    rows.push_back(Switch("dns forwarding", f.dnsForwarding));
    rows.push_back(Command("dns dns_address 0 %s\r", {f.dnsServer[0]}).only(kAccessPoint));
    rows.push_back(Command("dns dns_address 1 %s\r", {f.dnsServer[1]}).only(kAccessPoint));
    rows.push_back(Switch("syslog active", f.syslogActive));
    rows.push_back(Switch("syslog debug", f.syslogDebug));
    rows.push_back(Switch("syslog info", f.syslogInfo));
    rows.push_back(Switch("syslog notice", f.syslogNotice));
    rows.push_back(Command("syslog address %s\r", {f.syslogAddress}));
    rows.push_back(Command("syslog facility %d\r", {f.syslogFacility}));
    return rows;
}

}  // namespace

const AreaTable& RouterArea() {
    // Built on the first call; both arguments come from the one field set that AllRouterFields
    // builds.
    static const AreaTable table{"router", RecordPart::kMain, LoadSteps(AllRouterFields()),
                                 StoreRows(AllRouterFields())};
    return table;
}

}  // namespace kvx::settings
