/*
 * Builds a simulated device for backup tool tests. The constructor first writes the layout and
 * state files and starts the simulator on them. It then writes saveinfo.dat from the same
 * SaveInfo, now pointed at the running simulator. commandsStartingWith filters the simulator's log
 * by prefix.
 */
#include "tests/support/sim_device.h"

#include <utility>

namespace kvx::testing {

// The members initialise in declaration order, so saveInfo_ and statePath_ are already set when
// sim_'s initializer passes them to simArguments.
SimDevice::SimDevice(const std::filesystem::path& dir, Via via, backup::testing::SaveInfo saveInfo,
                     const backup::ItemTable& items, const std::vector<std::string>& simArgs)
    : via_(via),
      saveInfo_(std::move(saveInfo)),
      statePath_(dir / "device.state"),
      sim_(simArguments(dir, statePath_, saveInfo_, items, simArgs)) {
    // The serial path and LAN address exist only once sim_ is running, so saveinfo.dat can only be
    // written here. PORT is 1 for LAN and 0 for serial.
    saveInfo_.com1 = sim_.serialPath();
    saveInfo_.address = sim_.lanAddress();
    saveInfo_.port = via == Via::Lan ? 1 : 0;
    configPath_ = backup::testing::WriteConfig(dir, saveInfo_);
}

std::vector<std::string> SimDevice::simArguments(const std::filesystem::path& dir,
                                                 const std::filesystem::path& state,
                                                 const backup::testing::SaveInfo& saveInfo,
                                                 const backup::ItemTable& items,
                                                 const std::vector<std::string>& simArgs) {
    const auto layout = backup::testing::WriteConfig(dir, saveInfo, "layout.dat");
    backup::testing::WriteStateFile(state, items);
    std::vector<std::string> args{"--layout", layout.string(), "--state", state.string()};
    args.insert(args.end(), simArgs.begin(), simArgs.end());
    return args;
}

std::vector<std::string> SimDevice::commandsStartingWith(const std::vector<std::string>& prefixes) const {
    std::vector<std::string> found;
    for (const auto& command : sim_.receivedCommands())
        for (const auto& prefix : prefixes)
            if (command.starts_with(prefix)) {
                found.push_back(command);
                // The break keeps a command that matches two prefixes from being added twice.
                break;
            }
    return found;
}

}  // namespace kvx::testing
