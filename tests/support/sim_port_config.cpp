/*
 * Writes into a profile file the port settings a program's port dialog reads. Serial gets [MODE]
 * SEL 1 and COM1 mapped to the simulator's pseudo-terminal; LAN gets SEL 0 and the simulator's
 * telnet address.
 */
#include "tests/support/sim_port_config.h"

#include "platform/profile_file.h"

namespace kvx::testing {

void PointConfigAtSim(const std::filesystem::path& configFile, Via via, const SimProcess& sim) {
    platform::ProfileFile config(configFile);
    if (via == Via::Serial) {
        config.writeString("MODE", "SEL", "1");
        config.writeString("PORTSEL", "COM", "1");
        config.writeString("COMPORTS", "COM1", sim.serialPath());
    } else {
        config.writeString("MODE", "SEL", "0");
        config.writeString("IPADDR", "FIELD", sim.lanAddress());
    }
}

}  // namespace kvx::testing
