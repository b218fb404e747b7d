// A device's archive follows its settings: after kvxctl config set a new save differs from the old one in the
// items that hold the changed settings (kvx-sim keeps settings in its items), and a restore of the old
// archive brings the old settings back.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/backup/backup_test_support.h"
#include "tests/cli/kvxctl_device_fixture.h"

namespace kvx::cli::testing {
namespace {

using backup::testing::SampleItems;

class ArchiveFollowsSettingsTest : public KvxctlDeviceTest {
  protected:
    KvxctlRun config(std::vector<std::string> args) {
        args.insert(args.begin(), {"--lan", device->sim().lanAddress(), "config"});
        return run(args);
    }
};

// The layout of groups of 4, 0 and 3 items: group 1 items 1 and 2 hold the router name and LAN address,
// group 3 item 1 the second LAN's address; every other item keeps the text the device was given.
TEST_F(ArchiveFollowsSettingsTest, ASaveAfterAChangeDiffersInItsItemsAndARestoreBringsItBack) {
    startDevice(Via::Lan, SampleItems({4, 0, 3}));
    ASSERT_EQ(config({"set", "router.router-name=branch"}).exitCode, 0);
    ASSERT_EQ(run({"save", "before.sav"}).exitCode, 0);

    const KvxctlRun set = config({"set", "router.router-name=moved", "router.nat=disable"});
    ASSERT_EQ(set.exitCode, 0) << set.err;
    ASSERT_EQ(run({"save", "after.sav"}).exitCode, 0);

    // Only the changed setting that has an item shows: NAT has none in this small layout.
    const KvxctlRun diff = run({"diff", "before.sav", "after.sav"});
    EXPECT_EQ(diff.exitCode, 1) << diff.err;
    EXPECT_EQ(diff.out, "group 1 item 1: router name: branch -> router name: moved\n");

    const KvxctlRun restore = run({"restore", "--await-restart=60", "before.sav"});
    EXPECT_EQ(restore.exitCode, 0) << restore.err;
    const KvxctlRun show = config({"show", "router"});
    EXPECT_NE(show.out.find("router.router-name = branch\n"), std::string::npos) << show.out;
    // A setting without an item stays as it was.
    EXPECT_NE(show.out.find("router.nat = disable\n"), std::string::npos) << show.out;
}

// A restore is verified only when the device holds every item of the archive after its restart: one item the
// device loses in the restart (its router name goes back to the factory value) fails the run, and that item,
// only that one, is listed as not held.
TEST_F(ArchiveFollowsSettingsTest, ARestoreWhoseDeviceLosesOneItemInItsRestartIsNotVerified) {
    startDevice(Via::Lan, SampleItems({4, 0, 3}), {"--forget-on-restart", "router/name:"});
    ASSERT_EQ(config({"set", "router.router-name=branch"}).exitCode, 0);
    ASSERT_EQ(run({"save", "branch.sav"}).exitCode, 0);

    const KvxctlRun restore = run({"--json", "restore", "--await-restart=60", "branch.sav"});
    EXPECT_EQ(restore.exitCode, 1) << restore.err;
    const auto report = nlohmann::json::parse(restore.out, nullptr, false);
    ASSERT_TRUE(report.is_object()) << restore.out;
    EXPECT_EQ(report["restarted"], true) << restore.out;
    EXPECT_EQ(report["verified"], false) << restore.out;
    ASSERT_TRUE(report["not_held"].is_array()) << restore.out;
    ASSERT_EQ(report["not_held"].size(), 1u) << restore.out;
    EXPECT_NE(report["not_held"][0].dump().find("router name: branch"), std::string::npos) << restore.out;
}

}  // namespace
}  // namespace kvx::cli::testing
