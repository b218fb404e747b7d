// The names the table dialogs accept for protocols and ports: the protocol names with their numbers, and the
// well-known TCP (77 rows) and UDP (79 rows) service names with their ports. Read-only data.
//
// A port text names a service when its first blank-delimited word is one of the table's names, ignoring
// case (FindText mode 1); only whether a name was found matters, the device receives the text as typed.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kvx::settings {

struct NamedNumber {
    std::string_view name;
    std::uint16_t number;
};

// "*" 65535, "icmp" 1, "tcp" 6, "udp" 17, and the TCP variants: 6 in the low byte, the flag in the high byte
// (1 FIN, 2 SYN, 4 RST, 16 established).
const std::vector<NamedNumber>& ProtocolNames();
const std::vector<NamedNumber>& TcpServiceNames();
const std::vector<NamedNumber>& UdpServiceNames();

// True when the text names one of the table's entries (see above).
bool NamesEntryOf(const std::vector<NamedNumber>& table, std::string_view text);

}  // namespace kvx::settings
