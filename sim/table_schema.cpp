/*
 * Holds the fixed list of numbered tables, built once as a function-local static, and finds a
 * table by keyword with a linear search. Each row gives the keyword, the highest entry number and
 * the columns in command order.
 */
#include "sim/table_schema.h"

namespace kvx::sim {

const std::vector<TableSchema>& tableSchemas() {
    using enum TableArgument;
    // Column order is the argument order of "<keyword> add N ...", and the width is what
    // appendPadded pads to in the show listing.
    static const std::vector<TableSchema> schemas = {
        {"nat",
         32,
         {{"lan_address", kAddress, 16},
          {"port", kPort, 14},
          {"protocol", kChoice, 9, "* tcp udp"},
          {"wan_address", kAddressOrAny, 15}}},
        {"ipfilter",
         64,
         {{"action", kChoice, 9, "reject pass restrict"},
          {"route", kChoice, 6, "lan0 wan0 lan1"},
          {"direction", kChoice, 10, "in out inout"},
          {"src_address", kNetworkOrAny, 16},
          {"src_port", kPort, 12},
          {"protocol", kChoice, 12, "* icmp tcp udp tcpfin tcpsyn tcprst established"},
          {"dst_address", kNetworkOrAny, 16},
          {"dst_port", kPort, 12}}},
        {"macfilter", 64, {{"mac_address", kMacAddress, 17}}},
        {"routing",
         64,
         {{"destination", kNetwork, 19}, {"gateway", kAddress, 16}, {"route", kChoice, 5, "lan1 wan0 lan0"}}},
        {"host", 32, {{"address", kAddress, 16}, {"name", kHostName, 32}}},
    };
    return schemas;
}

const TableSchema* findTableSchema(std::string_view keyword) {
    for (const auto& schema : tableSchemas()) {
        // The returned pointer refers into the static vector and stays valid for the whole run.
        if (schema.keyword == keyword) return &schema;
    }
    return nullptr;
}

}  // namespace kvx::sim
