// kvxctl restore --preview and --if-changed: the device's items read as a save reads them and compared with
// the archive; a preview never writes, --if-changed writes only when an item differs.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/cp932.h"
#include "tests/cli/kvxctl_device_fixture.h"

namespace kvx::cli::testing {
namespace {

using backup::testing::ArchiveOf;
using backup::testing::SampleItems;
using backup::testing::TitleOf;
using nlohmann::json;

class KvxctlRestorePreviewTest : public KvxctlDeviceTest, public ::testing::WithParamInterface<Via> {
  protected:
    // The device holds `held`; the archive differs in two items, one of them CP932.
    void SetUp() override {
        held = SampleItems({4, 0, 3});
        wanted = held;
        wanted.groups[0][2] = "router name \x91\xe5\x8d\xe3";  // 大阪
        wanted.groups[2][0] = "ip address 10.0.0.1";
        startDevice(GetParam(), held);
        dir.write("base.sav", ArchiveOf(TitleOf(saveInfo), wanted));
        dir.write("same.sav", ArchiveOf(TitleOf(saveInfo), held));
    }
    Lines written() const {
        Lines found = commands("putdata");
        for (const auto& line : commands("savedata")) found.push_back(line);
        return found;
    }

    backup::ItemTable held, wanted;
};

TEST_P(KvxctlRestorePreviewTest, PreviewListsTheDifferingItemsAndSendsNothing) {
    const KvxctlRun preview = run({"restore", "--preview", "base.sav"});
    const KvxctlRun previewJson = run({"--json", "restore", "--preview", "base.sav"});
    device->sim().stop();  // its log complete: a late putdata would be in it

    EXPECT_EQ(preview.exitCode, 0) << preview.err;
    const std::string deviceText = platform::cp932ToUtf8Lossy(held.groups[0][2]);
    EXPECT_EQ(preview.out, "group 1 item 3: " + deviceText + " -> router name 大阪\ngroup 3 item 1: " +
                               platform::cp932ToUtf8Lossy(held.groups[2][0]) + " -> ip address 10.0.0.1\n");
    const json object = json::parse(previewJson.out);
    EXPECT_EQ(object["changed"], false);
    EXPECT_EQ(object["restarted"], false);
    EXPECT_EQ(object["restart"], true);  // what a restore of the differing archive would do
    EXPECT_EQ(object["commands"], json::array());
    ASSERT_EQ(object["differences"].size(), 2u);
    EXPECT_EQ(object["differences"][0], json({{"group", 1}, {"item", 3}, {"device", deviceText},
                                               {"archive", "router name 大阪"}}));
    EXPECT_TRUE(written().empty());
    // Every group was read, and each run logged out.
    EXPECT_EQ(commands("getdata").size(), 6u);
    EXPECT_EQ(commands("exit").size(), 2u);
}

TEST_P(KvxctlRestorePreviewTest, IfChangedWritesOnlyWhenAnItemDiffers) {
    const KvxctlRun same = run({"--json", "restore", "--if-changed", "same.sav"});
    const Lines afterSame = written();
    const KvxctlRun differ = run({"--json", "restore", "--if-changed", "base.sav"});
    device->sim().stop();

    EXPECT_EQ(same.exitCode, 0) << same.err;
    const json unchanged = json::parse(same.out);
    EXPECT_EQ(unchanged["changed"], false);
    EXPECT_EQ(unchanged["differences"], json::array());
    EXPECT_EQ(unchanged["restart"], false);
    EXPECT_TRUE(afterSame.empty());
    EXPECT_EQ(differ.exitCode, 0) << differ.err;
    const json changed = json::parse(differ.out);
    EXPECT_EQ(changed["changed"], true);
    EXPECT_EQ(changed["restarted"], true);
    EXPECT_EQ(changed["restart"], true);
    EXPECT_EQ(changed["differences"].size(), 2u);
    // The whole archive goes in, as a plain restore sends it, then the restart.
    EXPECT_EQ(commands("putdata").size(), 7u);
    EXPECT_EQ(commands("savedata"), Lines{"savedata restart\\r"});
}

INSTANTIATE_TEST_SUITE_P(Transports, KvxctlRestorePreviewTest, ::testing::Values(Via::Serial, Via::Lan),
                         [](const auto& info) { return info.param == Via::Serial ? "Serial" : "Lan"; });

}  // namespace
}  // namespace kvx::cli::testing
