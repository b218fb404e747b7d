// SimDevice: a kvx-sim standing for a device that holds known items, set up in a test's directory as a user
// sets up the backup tools for it:
//
//   layout.dat    the layout the simulator serves (a backup configuration written from the SaveInfo)
//   device.state  a --state file that sets every item of the table
//   saveinfo.dat  the same configuration pointed at the running simulator: [COMPORTS] COM1 is its
//                 pseudo-terminal, [IPADDR] FIELD its telnet address and [PORTSEL] PORT the chosen transport
//
// The simulator is started with --layout and --state, then the extra arguments (fault options). It is stopped
// when the object ends, or earlier by sim().stop() so that its log is complete before a test reads it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "backup/item_table.h"
#include "tests/backup/backup_test_support.h"
#include "tests/support/sim_process.h"
#include "tests/support/via.h"

namespace kvx::testing {

class SimDevice {
  public:
    SimDevice(const std::filesystem::path& dir, Via via, backup::testing::SaveInfo saveInfo,
              const backup::ItemTable& items, const std::vector<std::string>& simArgs = {});

    Via via() const { return via_; }
    SimProcess& sim() { return sim_; }
    const SimProcess& sim() const { return sim_; }
    // The configuration as saveinfo.dat holds it (pointed at the simulator).
    const backup::testing::SaveInfo& saveInfo() const { return saveInfo_; }
    const std::filesystem::path& configPath() const { return configPath_; }
    const std::filesystem::path& statePath() const { return statePath_; }

    // The commands the device received that start with one of the prefixes, in order (C-escaped, as its log
    // shows them: "exit\\r").
    std::vector<std::string> commandsStartingWith(const std::vector<std::string>& prefixes) const;

  private:
    // Writes layout.dat and the state file; the simulator's arguments for them.
    static std::vector<std::string> simArguments(const std::filesystem::path& dir,
                                                 const std::filesystem::path& state,
                                                 const backup::testing::SaveInfo& saveInfo,
                                                 const backup::ItemTable& items,
                                                 const std::vector<std::string>& simArgs);

    Via via_;
    backup::testing::SaveInfo saveInfo_;
    std::filesystem::path statePath_;
    SimProcess sim_;
    std::filesystem::path configPath_;
};

}  // namespace kvx::testing
