// RestoreArchive inside RunTransfer against the simulated device, over the serial console and over telnet.
#include <optional>

#include "backup/archive_format.h"
#include "tests/backup/sim_device_fixture.h"

namespace kvx::backup::testing {
namespace {

using Reports = std::vector<std::pair<int, std::string>>;
using Commands = std::vector<std::string>;

// The putdata commands of a table, in file order, as the device's log shows them.
Commands PutdataCommandsFor(const ItemTable& items) {
    Commands commands;
    for (std::size_t g = 0; g < items.groups.size(); ++g)
        for (std::size_t i = 0; i < items.groups[g].size(); ++i)
            commands.push_back(Escaped("putdata " + std::to_string(g + 1) + " " + std::to_string(i + 1) +
                                       " " + items.groups[g][i] + "\r"));
    return commands;
}

// Archives whose items go to the device as they are, and what follows their last item.
struct RestoredItems {
    std::string name;
    ItemTable items;
    std::string trailer;
};

std::vector<RestoredItems> RestoredItemsCases() {
    // The error words inside an item's text (and so inside the echoed putdata command) are not refusals.
    ItemTable errorWords = SampleItems({4, 0, 3}, 1);
    errorWords.groups[0][0] = "name=Error! test";
    errorWords.groups[0][3] = "ERROR! first";
    errorWords.groups[2][0] = "x=\x83\x47\x83\x89\x81\x5B";
    return {
        // Lines after the last expected item are ignored.
        {"SurplusLineAfterTheLastItem", SampleItems({4, 0, 3}, 1), "surplus line\r\n"},
        {"ErrorWordsInsideItems", errorWords, ""},
    };
}

class RestoredItemsTest : public ::testing::TestWithParam<std::tuple<Via, RestoredItems>>,
                          protected SimDeviceFixture {};

TEST_P(RestoredItemsTest, AreSentInFileOrderThenTheDeviceRestarts) {
    const auto& [transport, restoredCase] = GetParam();
    const ItemTable& restored = restoredCase.items;
    startConnected(transport, SaveInfo{}, SampleItems({4, 0, 3}, 0));
    const auto archive = dir.write("kvxdata.sav", ArchiveOf(TitleOf(saveInfo), restored) + restoredCase.trailer);

    const TransferOutcome outcome = transfer(Direction::Restore, archive);

    EXPECT_TRUE(outcome.success);
    EXPECT_TRUE(outcome.restarted);
    EXPECT_FALSE(link.serialOpen());
    EXPECT_EQ(statuses, (std::vector<std::string>{"復元中．．．", "正常に復元しました"}));
    EXPECT_EQ(reports(), (Reports{{0, "push start\r\n"},
                                  {1, "data 1 write\r\n"},
                                  {2, "data 2 write\r\n"},
                                  {3, "data 3 write\r\n"},
                                  {4, "end\r\n"}}));
    Commands expected = PutdataCommandsFor(restored);
    expected.push_back("savedata restart\\r");
    EXPECT_EQ(commandsStartingWith({"putdata", "savedata", "exit"}), expected);

    // After a restart no "exit" is sent; the device keeps what it was sent, CP932 bytes included.
    EXPECT_TRUE(CloseBackupLink(link, outcome.restarted));
    device->sim().stop();
    EXPECT_TRUE(commandsStartingWith({"exit"}).empty());
    const auto stored = ReadStateItems(device->statePath());
    for (std::size_t g = 0; g < restored.groups.size(); ++g)
        for (std::size_t i = 0; i < restored.groups[g].size(); ++i)
            if (!restored.groups[g][i].empty()) {
                const std::pair<int, int> key{static_cast<int>(g + 1), static_cast<int>(i + 1)};
                EXPECT_EQ(stored.count(key) ? stored.at(key) : "(factory item)", restored.groups[g][i])
                    << "group " << g + 1 << " item " << i + 1;
            }
}

INSTANTIATE_TEST_SUITE_P(Items, RestoredItemsTest,
                         ::testing::Combine(::testing::Values(Via::Serial, Via::Lan),
                                            ::testing::ValuesIn(RestoredItemsCases())),
                         ViaCaseName<RestoredItems>);

class RestoreTest : public ::testing::TestWithParam<Via>, protected SimDeviceFixture {};

TEST_P(RestoreTest, NoGroupsSendsOnlyTheRestart) {
    SaveInfo noGroups;
    noGroups.counts = {};
    startConnected(GetParam(), noGroups, ItemTable{});
    const auto archive = dir.write("kvxdata.sav", TitleOf(saveInfo) + "\r\n");

    EXPECT_TRUE(transfer(Direction::Restore, archive).success);

    EXPECT_EQ(commandsStartingWith({"putdata", "savedata"}), (Commands{"savedata restart\\r"}));
    EXPECT_EQ(reports(), (Reports{{0, "push start\r\n"}, {1, "end\r\n"}}));
}

TEST_P(RestoreTest, DeviceErrorMidRestoreStopsWithoutRestart) {
    startConnected(GetParam(), SaveInfo{}, SampleItems({4, 0, 3}, 0), {"--error", "putdata 3 2 "});
    const ItemTable restored = SampleItems({4, 0, 3}, 1);
    const auto archive = dir.write("kvxdata.sav", ArchiveOf(TitleOf(saveInfo), restored));

    const TransferOutcome outcome = transfer(Direction::Restore, archive);

    EXPECT_FALSE(outcome.success);
    EXPECT_FALSE(outcome.restarted);
    EXPECT_EQ(statuses.back(), "復元に失敗しました");
    // Groups 1 and 2 completed; the refused item is the last item sent, and what went out is taken back.
    const auto logged = reports();
    ASSERT_GE(logged.size(), 2u);
    EXPECT_EQ(logged[logged.size() - 2], (std::pair<int, std::string>{2, "error\r\n"}));
    EXPECT_EQ(logged.back(), (std::pair<int, std::string>{-1, "savedata cancel\r\n"}));
    EXPECT_EQ(outcome.itemsTakenBack, std::optional<bool>(true));
    const Commands all = PutdataCommandsFor(restored);
    Commands expected(all.begin(), all.begin() + 6);
    expected.push_back("savedata cancel\\r");
    EXPECT_EQ(commandsStartingWith({"putdata", "savedata"}), expected);
    // The link stays open and the close procedure logs out.
    EXPECT_TRUE(CloseBackupLink(link, outcome.restarted));
    EXPECT_EQ(commandsStartingWith({"exit"}), (Commands{"exit\\r"}));
}

TEST_P(RestoreTest, SlowRepliesNeverHideARefusedPutdata) {
    // At 2 ms a byte and a 100 ms time-out, the answer to item 2 (about 70 bytes) takes longer than one
    // time-out and less than two; every other answer takes under half of one. Taking the rest of a timed-out
    // answer as the reply to its retry, and each later answer as the reply to the command after it, would
    // put the link one answer behind the device: item 4's refusal would then arrive while item 6 waits, be
    // retried away, and the device would be told to store and restart. Item 2 must fail where it is.
    SaveInfo oneGroup;
    oneGroup.retry = 2;
    oneGroup.counts = {6};
    ItemTable items;
    items.shape({6});
    const std::string slow = "slow " + std::string(47, 's');
    items.groups[0] = {"a", slow, "b", "c", "d", "e"};
    startConnected(GetParam(), oneGroup, SampleItems({6}, 0),
                   {"--byte-delay-us", "2000", "--error", "putdata 1 4 "});
    const auto archive = dir.write("kvxdata.sav", ArchiveOf(TitleOf(saveInfo), items));

    const TransferOutcome outcome = transfer(Direction::Restore, archive, 100);

    EXPECT_FALSE(outcome.success);
    EXPECT_FALSE(outcome.restarted);
    EXPECT_EQ(commandsStartingWith({"savedata"}), (Commands{"savedata cancel\\r"}));
    // Nothing after the item whose answer never came in time.
    EXPECT_TRUE(commandsStartingWith({"putdata 1 3 ", "putdata 1 4 ", "putdata 1 5 ", "putdata 1 6 "}).empty());
}

INSTANTIATE_TEST_SUITE_P(Transports, RestoreTest, ::testing::Values(Via::Serial, Via::Lan), ViaName);

// How the device answers "savedata restart": silence or a dropped link mean it is restarting; its error word
// means it refused to store the settings, which fails the restore and takes the items back.
struct RestartAnswer {
    const char* name;
    std::vector<std::string> simArgs;
    bool success;
};

const RestartAnswer kRestartAnswers[] = {
    {"Refused", {"--error", "savedata restart"}, false},
    {"RefusedWithoutPrompt", {"--error-only", "savedata restart"}, false},
    {"Silent", {"--silent", "savedata restart"}, true},
};

class RestartAnswerTest : public ::testing::TestWithParam<std::tuple<Via, RestartAnswer>>,
                          protected SimDeviceFixture {};

TEST_P(RestartAnswerTest, OnlyARefusalFailsTheRestore) {
    const auto& [transport, answer] = GetParam();
    startConnected(transport, SaveInfo{}, SampleItems({4, 0, 3}, 0), answer.simArgs);
    const auto archive = dir.write("kvxdata.sav", ArchiveOf(TitleOf(saveInfo), SampleItems({4, 0, 3}, 1)));

    const TransferOutcome outcome = transfer(Direction::Restore, archive, 2000);

    EXPECT_EQ(outcome.success, answer.success);
    EXPECT_EQ(outcome.restarted, answer.success);
    EXPECT_EQ(statuses.back(), answer.success ? "正常に復元しました" : "復元に失敗しました");
    const Commands sent = answer.success ? Commands{"savedata restart\\r"}
                                         : Commands{"savedata restart\\r", "savedata cancel\\r"};
    EXPECT_EQ(commandsStartingWith({"savedata"}), sent);
}

INSTANTIATE_TEST_SUITE_P(Answers, RestartAnswerTest,
                         ::testing::Combine(::testing::Values(Via::Serial, Via::Lan),
                                            ::testing::ValuesIn(kRestartAnswers)),
                         ViaCaseName<RestartAnswer>);

// Files that fail the checks: the restore fails before anything reaches the device.
class RefusedRestoreTest : public ::testing::Test, protected SimDeviceFixture {};

TEST_F(RefusedRestoreTest, NothingIsSentForAFileThatFailsItsChecks) {
    startConnected(Via::Lan, SaveInfo{}, SampleItems({4, 0, 3}));
    const std::string good = ArchiveOf(TitleOf(saveInfo), SampleItems({4, 0, 3}, 1));
    SaveInfo otherProduct = saveInfo;
    otherProduct.name2 = "\x8a\xc7\x97\x9d";  // 管理
    const struct {
        const char* name;
        std::filesystem::path file;
    } cases[] = {
        {"an item with a control byte",
         dir.write("control.sav", TitleOf(saveInfo) + "\r\n" + "a\x1b[2J\r\n" + good.substr(good.find("\r\n") + 2))},
        {"another product's title",
         dir.write("other.sav", ArchiveOf(TitleOf(otherProduct), SampleItems({4, 0, 3})))},
        {"cut short inside the last line", dir.write("short.sav", good.substr(0, good.size() - 4))},
        {"a missing file", dir.path() / "missing.sav"},
        {"an item too long for putdata",
         dir.write("long.sav", TitleOf(saveInfo) + "\r\n" + std::string(120, 'x') + "\r\n" +
                                   good.substr(good.find("\r\n") + 2))},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.name);
        clearReports();
        statuses.clear();
        EXPECT_FALSE(transfer(Direction::Restore, refused.file).success);
        EXPECT_EQ(statuses.back(), "復元に失敗しました");
        EXPECT_EQ(reports(), (Reports{{0, "push start\r\n"}, {0, "error\r\n"}}));
    }
    EXPECT_TRUE(commandsStartingWith({"putdata", "savedata"}).empty());
}

}  // namespace
}  // namespace kvx::backup::testing
