// SaveArchive inside RunTransfer against the simulated device, over the serial console and over telnet.
#include <sys/stat.h>

#include "backup/archive_format.h"
#include "tests/backup/sim_device_fixture.h"

namespace kvx::backup::testing {
namespace {

using platform::testing::fileBytes;
using Reports = std::vector<std::pair<int, std::string>>;

class SaveTest : public ::testing::TestWithParam<Via>, protected SimDeviceFixture {};

TEST_P(SaveTest, WritesTitleAndEveryGroupsItemsByteForByte) {
    // Group 2 holds no items: it is still fetched, and adds no line.
    const ItemTable items = SampleItems({4, 0, 3});
    startConnected(GetParam(), ConfigSpec{}, items);
    const auto archive = dir.path() / "kvxdata.sav";

    const TransferOutcome outcome = transfer(Direction::Save, archive);

    EXPECT_TRUE(outcome.success);
    EXPECT_FALSE(outcome.restarted);
    EXPECT_EQ(fileBytes(archive), ArchiveOf(TitleOf(configSpec), items));
    struct stat info {};
    ASSERT_EQ(::stat(archive.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(statuses, (std::vector<std::string>{"退避中．．．", "正常に退避しました"}));
    EXPECT_EQ(reports(), (Reports{{0, "pop start\r\n"},
                                  {1, "data 1 read\r\n"},
                                  {2, "data 2 read\r\n"},
                                  {3, "data 3 read\r\n"},
                                  {4, "end\r\n"}}));
    EXPECT_EQ(commandsStartingWith({"getdata"}),
              (std::vector<std::string>{"getdata 1\\r", "getdata 2\\r", "getdata 3\\r"}));
    EXPECT_TRUE(CloseBackupLink(link, outcome.restarted));
}

TEST_P(SaveTest, NoGroupsWritesOnlyTheTitleAndSendsNothing) {
    ConfigSpec noGroups;
    noGroups.counts = {};
    startConnected(GetParam(), noGroups, ItemTable{});
    const auto archive = dir.path() / "empty.sav";

    EXPECT_TRUE(transfer(Direction::Save, archive).success);

    EXPECT_EQ(fileBytes(archive), TitleOf(configSpec) + "\r\n");
    EXPECT_TRUE(commandsStartingWith({"getdata"}).empty());
    EXPECT_EQ(reports(), (Reports{{0, "pop start\r\n"}, {1, "end\r\n"}}));
}

TEST_P(SaveTest, SavingTwiceReplacesTheArchive) {
    startConnected(GetParam(), ConfigSpec{}, SampleItems({4, 0, 3}));
    const auto archive =
        dir.write("kvxdata.sav", "an older archive, somewhat longer than the new one will be.....");
    ::chmod(archive.c_str(), 0640);

    EXPECT_TRUE(transfer(Direction::Save, archive).success);

    EXPECT_EQ(fileBytes(archive), ArchiveOf(TitleOf(configSpec), SampleItems({4, 0, 3})));
    EXPECT_EQ(FileNames(dir.path()),
              (std::vector<std::string>{"device.state", "kvxdata.sav", "saveinfo.dat"}));
}

TEST_P(SaveTest, ArchiveThatCannotBeCreatedFailsAfterTheLastGroup) {
    startConnected(GetParam(), ConfigSpec{}, SampleItems({4, 0, 3}));

    EXPECT_FALSE(transfer(Direction::Save, dir.path() / "no such folder" / "kvxdata.sav").success);

    EXPECT_EQ(statuses.back(), "退避に失敗しました");
    EXPECT_EQ(reports().back(), (std::pair<int, std::string>{3, "error\r\n"}));
    EXPECT_EQ(FileNames(dir.path()), (std::vector<std::string>{"device.state", "saveinfo.dat"}));
}

INSTANTIATE_TEST_SUITE_P(Transports, SaveTest, ::testing::Values(Via::Serial, Via::Lan), ViaName);

// A save that fails part-way: the old archive stays as it was, nothing else appears beside it, and the log
// ends in "error" at the number of groups fetched.
struct SaveFault {
    const char* name;
    std::vector<std::string> simArgs;
    std::vector<int> configCounts;  // what the configuration asks for (the device holds {4, 0, 3})
    int groupsFetched;
};

const SaveFault kSaveFaults[] = {
    {"GetdataTwoUnanswered", {"--silent", "getdata 2"}, {4, 0, 3}, 1},
    {"GetdataThreeRefused", {"--error", "getdata 3"}, {4, 0, 3}, 2},
    {"ReplyShorterThanCount", {}, {4, 0, 4}, 2},
    {"ReplyWithoutPrompt", {"--no-prompt", "getdata 1"}, {4, 0, 3}, 0},
};

class SaveFailureTest : public ::testing::TestWithParam<std::tuple<Via, SaveFault>>,
                        protected SimDeviceFixture {};

TEST_P(SaveFailureTest, LeavesTheOldArchiveAndNoOtherFile) {
    const auto& [transport, fault] = GetParam();
    startConnected(transport, ConfigSpec{}, SampleItems({4, 0, 3}), fault.simArgs);
    config.counts = fault.configCounts;
    const std::string old = "the archive of an earlier save\r\n";
    const auto archive = dir.write("kvxdata.sav", old);

    const TransferOutcome outcome = transfer(Direction::Save, archive, 500);

    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(fileBytes(archive), old);
    EXPECT_EQ(FileNames(dir.path()),
              (std::vector<std::string>{"device.state", "kvxdata.sav", "saveinfo.dat"}));
    EXPECT_EQ(statuses, (std::vector<std::string>{"退避中．．．", "退避に失敗しました"}));
    const Reports log = reports();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), (std::pair<int, std::string>{fault.groupsFetched, "error\r\n"}));
    EXPECT_EQ(static_cast<int>(log.size()), fault.groupsFetched + 2);  // pop start, data N read..., error
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFailureTest,
                         ::testing::Combine(::testing::Values(Via::Serial, Via::Lan),
                                            ::testing::ValuesIn(kSaveFaults)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) == Via::Serial ? "Serial" : "Lan") +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace kvx::backup::testing
