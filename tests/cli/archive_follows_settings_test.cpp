// A device's archive follows its settings: after kvxctl config set a new save differs from the old one in the
// items that hold the changed settings (kvx-sim keeps its settings in its items), and a restore of the old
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

// The item that holds the router section ("router 1-12=" and the section's values in show order, then the
// short sections after it), with the router name and the NAT switch (the section's seventh value) given.
std::string RouterItem(const std::string& name, const std::string& nat) {
    return "router 1-12=" + name + ";192.168.0.1/24;0.0.0.0/24;0.0.0.0;0;1;" + nat +
           ";1;0.0.0.0;0;1;|action_mode 1-1=2|ether 1-1=0";
}

// The layout of groups of 4, 0 and 3 items: group 1 item 1 holds the router section; the other items hold
// the sections after it.
TEST_F(ArchiveFollowsSettingsTest, ASaveAfterAChangeDiffersInItsItemsAndARestoreBringsItBack) {
    startDevice(Via::Lan, SampleItems({4, 0, 3}));
    ASSERT_EQ(config({"set", "router.router-name=branch"}).exitCode, 0);
    ASSERT_EQ(run({"save", "before.sav"}).exitCode, 0);

    const KvxctlRun set = config({"set", "router.router-name=moved", "router.nat=disable"});
    ASSERT_EQ(set.exitCode, 0) << set.err;
    ASSERT_EQ(run({"save", "after.sav"}).exitCode, 0);

    // Both changes are in the router section's item; no other item moved.
    const KvxctlRun diff = run({"diff", "before.sav", "after.sav"});
    EXPECT_EQ(diff.exitCode, 1) << diff.err;
    EXPECT_EQ(diff.out,
              "group 1 item 1: " + RouterItem("branch", "1") + " -> " + RouterItem("moved", "0") + "\n");

    const KvxctlRun restore = run({"restore", "--await-restart=60", "before.sav"});
    EXPECT_EQ(restore.exitCode, 0) << restore.err;
    const KvxctlRun show = config({"show", "router"});
    EXPECT_NE(show.out.find("router.router-name = branch\n"), std::string::npos) << show.out;
    EXPECT_NE(show.out.find("router.nat = enable\n"), std::string::npos) << show.out;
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
    EXPECT_EQ(report["not_held"][0]["group"], 1) << restore.out;
    EXPECT_EQ(report["not_held"][0]["item"], 1) << restore.out;
    EXPECT_NE(report["not_held"][0]["archive"].get<std::string>().find("=branch;"), std::string::npos)
        << restore.out;
}

}  // namespace
}  // namespace kvx::cli::testing
