// The telnet server's listening socket: IPv4, non-blocking, with a backlog so that clients that connect while
// another is served wait their turn.
#pragma once

#include <string>

#include "sim/unique_fd.h"

namespace kvx::sim {

struct TcpListener {
    UniqueFd socket;
    std::string address;
    int port = 0;  // the bound port (the ephemeral one when 0 was asked for)
};

// Throws std::system_error (or std::invalid_argument for an address that is not dotted IPv4).
TcpListener listenTcp(const std::string& address, int port);

// The next waiting client as a non-blocking socket, or an empty descriptor when none is waiting.
UniqueFd acceptClient(const TcpListener& listener);

}  // namespace kvx::sim
