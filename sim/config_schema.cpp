/*
 * Builds the whole show schema once. The router-wide sections are listed here in reply order, and
 * then the port, WAN, mail and RIP sections are appended by their own files. Every row is copied
 * into owned strings together with its section and block.
 */
#include "sim/config_schema.h"

#include "sim/mail_rip_schema.h"

namespace kvx::sim {
namespace {

// lan0 and lan1 each have a DHCP server of the same shape; only the subnet differs.
void addDhcpServer(std::vector<ReplyLine>& schema, std::string_view lan, const std::string& subnet) {
    const std::string start = subnet + ".2";
    const std::string end = subnet + ".33";
    const std::string gateway = subnet + ".1";
    addSection(schema, "dhcps " + std::string(lan),
               {
                   {"active:", "1"},
                   {"range_address", kHeading},
                   {"  start:", start},
                   {"  end:", end},
                   {"lease_time:", "72"},
                   {"domain_name:", ""},
                   {"dns_address", kHeading},
                   {"  pri_address:", gateway},
                   {"default_address:", gateway},
               });
}

// Sections land in the vector in the order they are added here, and each section's rows in the
// order listed, which is their reply order.
std::vector<ReplyLine> buildSchema() {
    std::vector<ReplyLine> schema;
    addSection(schema, "router",
               {
                   {"name:", "kvx907"},
                   {"address", kHeading},
                   {"  lan0:", "192.168.0.1/24"},
                   {"  lan1:", "0.0.0.0/24"},
                   {"default_route", kHeading},
                   {"  gateway:", "0.0.0.0"},
                   {"ip_filter:", "0"},
                   {"action:", "1"},
                   {"nat:", "1"},
                   {"ip_masq", kHeading},
                   {"  active:", "1"},
                   {"  address:", "0.0.0.0"},
                   {"switch:", "0"},
                   {"beep:", "1"},
                   {"admin_password:", ""},
               });
    // A section may hold a single field, and here its key repeats the section name.
    addSection(schema, "action_mode", {{"action_mode:", "2"}});
    // "show version" lines are a key and a value separated by one space, without a colon.
    addSection(schema, "version",
               {
                   {"Farmware", "Version {firmware}"},
                   {"HTTP Server", "Version 1.00"},
                   {"Eth0 Mac Address", "00:80:6d:90:70:01"},
                   {"WL0 Mac Address", "00:80:6d:90:70:02"},
                   {"Wireless Card Version", "2.11"},
                   {"Usb0 Mac Address", "00:80:6d:90:70:03"},
                   {"Usb1 Mac Address", "00:80:6d:90:70:04"},
               });
    addSection(schema, "ether", {{"mode:", "0"}});
    addSection(schema, "wireless",
               {
                   {"ess_id:", "KVX907-WLAN"},
                   {"chanel:", "11"},
                   {"rts:", "2347"},
                   {"flagm:", "2346"},
                   {"mac_filter:", "0"},
                   {"security", kHeading},
                   {"  active:", "0"},
                   {"  number:", "0"},
                   {"  key0:", ""},
                   {"  key1:", ""},
                   {"  key2:", ""},
                   {"  key3:", ""},
               });
    // The two servers differ only in subnet, so their identical keys stay apart under distinct
    // sections ("dhcps lan0", "dhcps lan1") rather than under blocks.
    addDhcpServer(schema, "lan0", "192.168.0");
    addDhcpServer(schema, "lan1", "192.168.1");
    addSection(schema, "dns",
               {
                   {"forwarding:", "1"},
                   {"dns_address", kHeading},
                   {"  pri_address:", "0.0.0.0"},
                   {"  sec_address:", "0.0.0.0"},
               });
    addSection(schema, "syslog",
               {
                   {"active:", "0"},
                   {"debug:", "0"},
                   {"info:", "0"},
                   {"notice:", "0"},
                   {"address:", "0.0.0.0"},
                   {"facility:", "1"},
               });
    addSection(schema, "daytime", {{"action:", "0"}, {"server:", ""}, {"time:", "24"}, {"unit:", "1"}});
    // These appends come last, so their sections follow "daytime" in the schema.
    addPortSections(schema);
    addWanSections(schema);
    addMailAndRipSections(schema);
    return schema;
}

}  // namespace

// Copies each row's views into owned strings, because SchemaRow holds string_views that can point
// at locals such as addDhcpServer's addresses. A heading's nullopt initial value stays nullopt,
// and every row of one call gets the same block.
void addSection(std::vector<ReplyLine>& schema, std::string_view section,
                std::initializer_list<SchemaRow> rows, std::string_view block) {
    for (const auto& row : rows) {
        schema.push_back({std::string(section), std::string(row.key),
                          row.initial ? std::optional<std::string>(std::string(*row.initial)) : std::nullopt,
                          std::string(block)});
    }
}

const std::vector<ReplyLine>& configSchema() {
    // Built on the first call and shared by reference after that; a function-local static is
    // initialized only once, even with concurrent callers.
    static const std::vector<ReplyLine> schema = buildSchema();
    return schema;
}

}  // namespace kvx::sim
