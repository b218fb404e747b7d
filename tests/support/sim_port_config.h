// Pointing a program's configuration file at a kvx-sim, as its port dialog reads it.
#pragma once

#include <filesystem>

#include "tests/support/sim_process.h"
#include "tests/support/via.h"

namespace kvx::testing {

// Via::Serial: the serial-only port dialog ([MODE] SEL 1) on COM1, mapped to the simulator's pseudo-terminal.
// Via::Lan: the LAN-only port dialog ([MODE] SEL 0) with the simulator's telnet address.
void PointConfigAtSim(const std::filesystem::path& configFile, Via via, const SimProcess& sim);

}  // namespace kvx::testing
