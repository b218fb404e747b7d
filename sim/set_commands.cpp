/*
 * Builds, once, the table of every set command the command interface accepts. The table starts
 * with fixed rows for the router, action mode, ether, wireless, DNS, syslog and daytime fields.
 * The lan0 and lan1 DHCP-server rows follow, then the rows the port, WAN and mail/RIP helpers
 * append, in that order. setCommands hands every caller the same table.
 */
#include "sim/set_commands.h"

#include <string_view>

#include "sim/mail_rip_schema.h"

namespace kvx::sim {
namespace {

// The DHCP servers of lan0 and lan1 take the same commands, with the interface inside the command words.
void addDhcpServerCommands(std::vector<SetCommandRow>& table, const std::string& lan) {
    // Both interfaces use the same keys but write different sections, "dhcps lan0" or "dhcps
    // lan1". The interface name is the last command word, so "dhcps lease_time lan0 24" writes
    // lease_time: in section "dhcps lan0".
    const std::string section = "dhcps " + lan;
    // The rows are appended at the end, in the order listed, so each call extends the table
    // without disturbing the rows already there.
    table.insert(table.end(), {
                                  {"dhcps active " + lan, section, "active:", onOff()},
                                  {"dhcps range_address 0 " + lan, section, "  start:", address()},
                                  {"dhcps range_address 1 " + lan, section, "  end:", address()},
                                  {"dhcps lease_time " + lan, section, "lease_time:", numberIn(1, 999999)},
                                  {"dhcps domain_name " + lan, section, "domain_name:", textUpTo(64)},
                                  {"dhcps dns_address 0 " + lan, section, "  pri_address:", address()},
                                  {"dhcps default_address " + lan, section, "default_address:", address()},
                              });
}

std::vector<SetCommandRow> buildTable() {
    // Each key is kept exactly as written, leading blanks included. A key can repeat across
    // sections ("  active:" is in both router and wireless), so a row names its field only
    // together with its section. None of these rows sets block, so each keeps the empty default.
    std::vector<SetCommandRow> table = {
        {"router address lan0", "router", "  lan0:", addressWithPrefix()},
        {"router address lan1", "router", "  lan1:", addressWithPrefix()},
        {"router name", "router", "name:", textUpTo(64)},
        {"router default_route gateway", "router", "  gateway:", address()},
        {"router ip_filter", "router", "ip_filter:", onOff()},
        {"router action", "router", "action:", oneOf("bridge router")},
        {"router nat", "router", "nat:", onOff()},
        {"router ip_masq active", "router", "  active:", onOff()},
        {"router ip_masq address", "router", "  address:", address()},
        {"router switch", "router", "switch:", oneOf("bod connect")},
        {"router beep", "router", "beep:", onOff()},
        {"administrator password", "router", "admin_password:", textUpTo(8)},
        {"action_mode select", "action_mode", "action_mode:", oneOf("ta dialup bband access")},
        {"ether mode", "ether", "mode:", oneOf("auto 100_half 100_full 10_half 10_full")},
        {"wireless ess_id", "wireless", "ess_id:", textUpTo(64)},
        {"wireless chanel", "wireless", "chanel:", numberIn(1, 14)},
        {"wireless rts", "wireless", "rts:", numberIn(0, 3000)},
        {"wireless flagm", "wireless", "flagm:", numberIn(256, 2346)},
        {"wireless mac_filter", "wireless", "mac_filter:", onOff()},
        {"wireless security active", "wireless", "  active:", onOff()},
        {"wireless security number", "wireless", "  number:", numberIn(0, 3)},
        {"wireless security key 0", "wireless", "  key0:", textUpTo(64)},
        {"wireless security key 1", "wireless", "  key1:", textUpTo(64)},
        {"wireless security key 2", "wireless", "  key2:", textUpTo(64)},
        {"wireless security key 3", "wireless", "  key3:", textUpTo(64)},
        {"dns forwarding", "dns", "forwarding:", onOff()},
        {"dns dns_address 0", "dns", "  pri_address:", address()},
        {"dns dns_address 1", "dns", "  sec_address:", address()},
        {"syslog active", "syslog", "active:", onOff()},
        {"syslog debug", "syslog", "debug:", onOff()},
        {"syslog info", "syslog", "info:", onOff()},
        {"syslog notice", "syslog", "notice:", onOff()},
        {"syslog address", "syslog", "address:", address()},
        {"syslog facility", "syslog", "facility:", numberIn(0, 23)},
        {"daytime action", "daytime", "action:", oneOf("pc manual auto")},
        {"daytime server", "daytime", "server:", textUpTo(64)},
        {"daytime time", "daytime", "time:", numberIn(0, 999)},
        {"daytime unit", "daytime", "unit:", oneOf("min hour day")},
    };
    // The lan0 rows precede the lan1 rows, and the helpers' rows come after both, so the table's
    // order is fixed by the order of these calls.
    addDhcpServerCommands(table, "lan0");
    addDhcpServerCommands(table, "lan1");
    addPortSetCommands(table);
    addWanCommands(table);
    addMailAndRipCommands(table);
    return table;
}

}  // namespace

const std::vector<SetCommandRow>& setCommands() {
    // A function-local static is built on the first call, and that initialization is thread-safe.
    // Every later call returns a reference to the same vector, which stays valid for the rest of
    // the program.
    static const std::vector<SetCommandRow> table = buildTable();
    return table;
}

}  // namespace kvx::sim
