// kvxctl restore --await-restart: after "savedata restart" the device goes down for a while (kvx-sim
// --restart-ms) and kvxctl waits until it answers again, identifies it, reports its version and reads its
// items back ("verified"); a device that never comes back (--stay-down) fails the run with the cause once the
// time is up.
#include <gtest/gtest.h>

#include <chrono>

#include <nlohmann/json.hpp>

#include "tests/cli/kvxctl_device_fixture.h"

namespace kvx::cli::testing {
namespace {

using backup::testing::ArchiveOf;
using backup::testing::SampleItems;
using backup::testing::TitleOf;
using nlohmann::json;

class KvxctlAwaitRestartTest : public KvxctlDeviceTest, public ::testing::WithParamInterface<Via> {
  protected:
    void startRestartingDevice(std::vector<std::string> simArgs) {
        simArgs.insert(simArgs.end(), {"--firmware", "1.07"});
        startDevice(GetParam(), SampleItems({4, 0, 3}), simArgs);
        dir.write("kvxdata.sav", ArchiveOf(TitleOf(configSpec), SampleItems({4, 0, 3}, 1)));
    }
};

TEST_P(KvxctlAwaitRestartTest, WaitsForTheDeviceToComeBackAndReportsItsVersion) {
    startRestartingDevice({"--restart-ms", "1500"});

    const KvxctlRun restore = run({"--json", "restore", "--await-restart=60", "kvxdata.sav"});

    EXPECT_EQ(restore.exitCode, 0) << restore.err;
    const json object = json::parse(restore.out, nullptr, false);
    EXPECT_EQ(object["restarted"], true) << restore.out;
    EXPECT_EQ(object["verified"], true) << "the items read back are the archive's\n" << restore.out;
    EXPECT_NE(object["version"].get<std::string>().find("1.07"), std::string::npos) << restore.out;
    EXPECT_NE(restore.err.find("the device is back: "), std::string::npos) << restore.err;
    // After the restart the device was reached again and left as the programs leave it.
    device->sim().stop();  // its log complete before it is read
    const Lines all = device->sim().receivedCommands();
    const auto restart = std::find(all.begin(), all.end(), "savedata restart\\r");
    ASSERT_NE(restart, all.end());
    EXPECT_NE(std::find(restart, all.end(), "exit\\r"), all.end());
}

// A device that never comes back fails the run with the cause once the time is up, and the time is kept: a
// start-up try under way at the limit ends there. (Over the serial line one try's probes and their retries
// take some 12 s; the run with its restore and its 1 s wait ends well before that.)
TEST_P(KvxctlAwaitRestartTest, DeviceThatNeverReturnsFailsWithTheCauseWhenTheTimeIsUp) {
    startRestartingDevice({"--stay-down"});

    const auto start = std::chrono::steady_clock::now();
    const KvxctlRun restore = run({"--json", "restore", "--await-restart=1", "kvxdata.sav"});
    const auto took = std::chrono::steady_clock::now() - start;

    EXPECT_LT(took, std::chrono::seconds(8)) << "the wait outlasted its limit";
    EXPECT_EQ(restore.exitCode, 1) << restore.err;
    const json object = json::parse(restore.out, nullptr, false);
    EXPECT_EQ(object["failed"], true) << restore.out;
    EXPECT_EQ(object["restarted"], true);
    EXPECT_EQ(object["verified"], false);
    EXPECT_EQ(object["msg"], "復元に失敗しました") << "a failure, in msg too";
    EXPECT_EQ(object["version"], "");
    EXPECT_EQ(object["reason"], "the device did not come back within 1 s after its restart");
    EXPECT_NE(restore.err.find("kvxctl: the device did not come back within 1 s after its restart"),
              std::string::npos)
        << restore.err;
}

INSTANTIATE_TEST_SUITE_P(Transports, KvxctlAwaitRestartTest, ::testing::Values(Via::Serial, Via::Lan),
                         [](const auto& info) { return info.param == Via::Serial ? "Serial" : "Lan"; });

}  // namespace
}  // namespace kvx::cli::testing
