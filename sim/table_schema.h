// The device's numbered tables: static NAT, IP filter, MAC filter, static routes and host names.
//
// Each table has a keyword (the word of its commands, "nat"), entries numbered 1 to maxNumber, and the
// columns an entry is added with, in command order. A column says what its argument must be and how wide it
// prints in the "show <keyword>" listing. Adding a table means adding a row here; table_commands.h runs them.
#pragma once

#include <string_view>
#include <vector>

namespace kvx::sim {

enum class TableArgument {
    kAddress,       // dotted IPv4 address
    kAddressOrAny,  // an address or "*"
    kNetwork,       // an address, optionally "/" and a prefix length 0-32
    kNetworkOrAny,  // a network as above or "*"
    kPort,          // "*", a port number 0-65535, or a service name (letters, digits, "_", "-", ".")
    kChoice,        // one of the column's words
    kMacAddress,    // six two-digit hexadecimal pairs joined by "-"
    kHostName,      // 1-64 printable bytes, no blank
};

struct TableColumn {
    std::string_view heading;
    TableArgument argument;
    int width;                   // printed width in the listing
    std::string_view choices{};  // kChoice: the accepted words, space-separated
};

struct TableSchema {
    std::string_view keyword;
    int maxNumber;
    std::vector<TableColumn> columns;
};

// The number that clears a table: "<keyword> del 99".
inline constexpr int kClearTableNumber = 99;

const std::vector<TableSchema>& tableSchemas();
const TableSchema* findTableSchema(std::string_view keyword);

}  // namespace kvx::sim
