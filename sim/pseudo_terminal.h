// The serial console's line: a pseudo-terminal whose slave end the programs open as their serial port.
//
// The slave is set to raw mode (no echo, no line editing, no CR/LF translation, no XON/XOFF handling) and
// the simulator keeps one slave descriptor open itself for as long as it serves the console, so the master
// never reports a hang-up while no program has the port open. The master is non-blocking.
#pragma once

#include <string>

#include "sim/unique_fd.h"

namespace kvx::sim {

struct PseudoTerminal {
    UniqueFd master;
    UniqueFd slave;
    std::string slavePath;
};

// Throws std::system_error on failure.
PseudoTerminal openPseudoTerminal();

}  // namespace kvx::sim
