// kvxctl restore --await-restart: after "savedata restart" the device goes down for a while (kvx-sim
// --restart-ms) and kvxctl waits until it answers again, identifies it, reports its version and reads its
// items back ("verified"); a device that never comes back (--stay-down) fails the run with the cause once the
// time is up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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
        dir.write("kvxdata.sav", ArchiveOf(TitleOf(saveInfo), SampleItems({4, 0, 3}, 1)));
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

// The times of the lines sent ("> ...") in a session log, in seconds of the day they were written; a log
// line reads "2026-12-13T12:40:01.123456Z > command\r".
std::vector<std::pair<double, std::string>> SentLines(const std::string& log) {
    std::vector<std::pair<double, std::string>> sent;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        int hour = 0, minute = 0;
        double second = 0;
        char direction = 0;
        if (line.size() < 30 || std::sscanf(line.c_str() + 11, "%d:%d:%lfZ %c", &hour, &minute, &second,
                                            &direction) != 4 || direction != '>')
            continue;
        sent.emplace_back(hour * 3600.0 + minute * 60.0 + second, line.substr(30));
    }
    return sent;
}

// A device that never comes back fails the run with the cause once the time is up, and the time is kept: a
// start-up try under way at the limit ends there. The bound is the program's own: by its session log, nothing
// goes to the device later than the 1 s wait (and a second's leeway for a loaded machine) after "savedata
// restart" went out. (Over the serial line one try's probes and their retries take some 12 s.)
TEST_P(KvxctlAwaitRestartTest, DeviceThatNeverReturnsFailsWithTheCauseWhenTheTimeIsUp) {
    startRestartingDevice({"--stay-down"});

    const KvxctlRun restore =
        run({"--session-log", "session.log", "--json", "restore", "--await-restart=1", "kvxdata.sav"});

    const auto sent = SentLines(platform::testing::fileBytes(dir.path() / "session.log"));
    const auto restart = std::find_if(sent.begin(), sent.end(),
                                      [](const auto& line) { return line.second.starts_with("savedata restart"); });
    ASSERT_NE(restart, sent.end()) << "no savedata restart in the session log";
    for (auto later = restart; later != sent.end(); ++later) {
        // A day's turn between the two lines counts as the day's length.
        const double after = std::fmod(later->first - restart->first + 86400.0, 86400.0);
        EXPECT_LT(after, 2.0) << "sent " << after << " s after the restart: " << later->second;
    }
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
