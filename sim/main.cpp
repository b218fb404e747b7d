// kvx-sim: the simulated KVX-907. See options.cpp (--help) for the command line and simulator.h for the loop.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include "sim/command_interface.h"
#include "sim/command_log.h"
#include "sim/device_state.h"
#include "sim/fault_plan.h"
#include "sim/group_layout.h"
#include "sim/options.h"
#include "sim/simulator.h"
#include "sim/state_file.h"

namespace {

// --mac, or one made of the process id: simulated devices running at the same time are distinct devices.
std::string lanMacAddress(const kvx::sim::SimOptions& options) {
    if (!options.lanMac.empty()) return options.lanMac;
    // Only the low three bytes of the process id are used: pid 74565 (0x012345) gives
    // 00:80:6d:01:23:45.
    const unsigned pid = static_cast<unsigned>(::getpid());
    char mac[32];
    std::snprintf(mac, sizeof mac, "00:80:6d:%02x:%02x:%02x", (pid >> 16) & 0xFFu, (pid >> 8) & 0xFFu,
                  pid & 0xFFu);
    return mac;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kvx::sim;
    SimOptions options;
    if (const auto exitCode = parseCommandLine(argc, argv, options)) return *exitCode;
    try {
        DeviceState device(options.firmware, readGroupLayout(options.layoutFile));
        checkCommandTables(device);
        // fieldIndex is dereferenced directly, so the version section must hold the key "Eth0 Mac
        // Address".
        device.setFactoryField(*device.fieldIndex("version", "Eth0 Mac Address"), lanMacAddress(options));
        if (!options.stateFile.empty()) {
            loadStateFile(options.stateFile, device, std::cerr);
            // The listener is set only after the state file is loaded, and from then on each
            // commit rewrites the file.
            device.setCommitListener([&] { saveStateFile(options.stateFile, device, std::cerr); });
        }
        FaultPlan faults(options);
        faults.checkFields(device);
        CommandLog log(options.logFile);
        Simulator simulator(options, device, faults, log);
        simulator.start(std::cout);
        simulator.run();
        // A failed final save makes the exit code 1, even after a run that ended normally.
        if (!options.stateFile.empty() && !saveStateFile(options.stateFile, device, std::cerr)) return 1;
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "kvx-sim: " << error.what() << "\n";
        return 1;
    }
}
