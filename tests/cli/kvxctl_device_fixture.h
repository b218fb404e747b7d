// A simulated device (SimDevice) with known items and a working directory whose saveinfo.dat reaches it, for
// tests that run kvxctl against it as a user does; with helpers to read what kvxctl wrote and what the
// device received.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/backup/backup_test_support.h"
#include "tests/cli/kvxctl_process.h"
#include "tests/platform/temp_dir.h"
#include "tests/support/sim_device.h"

namespace kvx::cli::testing {

using Lines = std::vector<std::string>;
using kvx::testing::Via;

// The lines of a text, in order.
inline Lines LinesOf(const std::string& text) {
    Lines lines;
    std::size_t from = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', from)) {
        lines.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    return lines;
}

// Whether `wanted` occur in `lines` in this order (other lines may come between).
inline bool InOrder(const Lines& lines, const Lines& wanted) {
    auto at = lines.begin();
    for (const auto& line : wanted) {
        at = std::find(at, lines.end(), line);
        if (at == lines.end()) return false;
        ++at;
    }
    return true;
}

class KvxctlDeviceTest : public ::testing::Test {
  protected:
    // A simulator with the configured layout and items, and a saveinfo.dat remembering the chosen transport.
    void startDevice(Via via, const backup::ItemTable& items, std::vector<std::string> simArgs = {}) {
        device.reset();
        device.emplace(dir.path(), via, saveInfo, items, simArgs);
    }
    KvxctlRun run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--settle", "0"});
        return RunKvxctl(dir.path(), args);
    }
    Lines commands(const std::string& prefix) const { return device->commandsStartingWith({prefix}); }

    platform::testing::TempDir dir;
    backup::testing::SaveInfo saveInfo;
    std::optional<kvx::testing::SimDevice> device;
};

}  // namespace kvx::cli::testing
