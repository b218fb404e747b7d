// A kvx-sim holding known items (a SimDevice), and a link that the backup utility's start-up connected to it
// over the serial console (its pseudo-terminal) or telnet. Records every progress report and status text.
#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "backup/backup_startup.h"
#include "backup/transfer.h"
#include "link/link.h"
#include "tests/backup/backup_test_support.h"
#include "tests/platform/temp_dir.h"
#include "tests/support/sim_device.h"

namespace kvx::backup::testing {

using kvx::testing::Via;
std::string ViaName(const ::testing::TestParamInfo<Via>& info);

// The test name of a table case that carries its own name.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// The test name of a (transport, case) pair whose case carries its own name: "Serial<name>", "Lan<name>".
template <class Case>
std::string ViaCaseName(const ::testing::TestParamInfo<std::tuple<Via, Case>>& info) {
    return kvx::testing::TransportName(std::get<0>(info.param)) + std::string(std::get<1>(info.param).name);
}

class SimDeviceFixture {
  protected:
    // Starts the device: the configuration, the simulator with the items and the extra arguments.
    void startDevice(Via via, const SaveInfo& saveInfo, const ItemTable& items,
                     std::vector<std::string> simArgs = {});
    // The start-up over the chosen transport (no settle time on the serial port). Clears the reports.
    StartupOutcome connect();
    // startDevice and connect, expecting the connection to succeed.
    void startConnected(Via via, const SaveInfo& saveInfo, const ItemTable& items,
                        std::vector<std::string> simArgs = {});

    PortChoice portChoice() const;
    TransferOutcome transfer(Direction direction, const std::filesystem::path& path,
                             unsigned timeoutMs = 10000);

    // The log texts reported so far, and the (position, text) reports.
    std::vector<std::string> logTexts() const;
    std::vector<std::pair<int, std::string>> reports() const;
    void clearReports();
    // The commands the device received that start with one of the prefixes, in order (C-escaped).
    std::vector<std::string> commandsStartingWith(const std::vector<std::string>& prefixes) const;

    platform::testing::TempDir dir;
    SaveInfo saveInfo;    // as the test asked for it
    BackupConfig config;  // read back from the device's saveinfo.dat
    ItemTable table;
    std::vector<std::string> statuses;
    mutable std::mutex mutex;
    std::vector<std::pair<int, std::string>> recorded;
    Progress progress = [this](int position, std::string_view text) {
        std::lock_guard lock(mutex);
        recorded.emplace_back(position, std::string(text));
    };
    std::optional<kvx::testing::SimDevice> device;
    link::Link link;  // after everything its event log may reach
};

}  // namespace kvx::backup::testing
