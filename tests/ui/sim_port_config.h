// Pointing a program's configuration file at a kvx-sim.
#pragma once

#include <filesystem>

#include "tests/support/sim_process.h"

namespace kvx::testing {

enum class SimPort {
    Serial,  // the serial-only port dialog (SEL 1) on COM1, mapped to the simulator's pseudo-terminal
    Lan,     // the LAN-only port dialog (SEL 0) with the simulator's telnet address
};

void PointConfigAtSim(const std::filesystem::path& configFile, SimPort port, const SimProcess& sim);

}  // namespace kvx::testing
