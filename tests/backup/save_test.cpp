// SaveArchive inside RunTransfer against the simulated device, over the serial console and over telnet.
#include <sys/stat.h>

#include <algorithm>

#include "backup/archive_format.h"
#include "tests/backup/sim_device_fixture.h"

namespace kvx::backup::testing {
namespace {

using platform::testing::fileBytes;
using Reports = std::vector<std::pair<int, std::string>>;

// Every test in this suite runs twice, once over the serial console and once over telnet, through
// the instantiation at the end of the suite; the fixture supplies the simulated device, the link
// and the recorded reports.
class SaveTest : public ::testing::TestWithParam<Via>, protected SimDeviceFixture {};

TEST_P(SaveTest, WritesTitleAndEveryGroupsItemsByteForByte) {
    // Group 2 holds no items: it is still fetched, and adds no line.
    const ItemTable items = SampleItems({4, 0, 3});
    // startConnected clears the reports after the start-up, so reports() below holds only the
    // transfer's own lines.
    startConnected(GetParam(), SaveInfo{}, items);
    // No file exists at this path yet, so the save itself must create the archive.
    const auto archive = dir.path() / "kvxdata.sav";

    // With the default 10000 ms exchange timeout.
    const TransferOutcome outcome = transfer(Direction::Save, archive);

    EXPECT_TRUE(outcome.success);
    EXPECT_FALSE(outcome.restarted);
    // The device holds counts {4, 0, 3}, so the archive must equal the title followed by 4, 0 and
    // 3 item lines, as ArchiveOf lays them out.
    EXPECT_EQ(fileBytes(archive), ArchiveOf(TitleOf(saveInfo), items));
    struct stat info {};
    // ASSERT rather than EXPECT, because the mode check below reads info only after a successful
    // stat.
    ASSERT_EQ(::stat(archive.c_str(), &info), 0);
    // Only the permission bits are compared: a newly created archive is readable and writable by
    // its owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // statuses gathers each text that RunTransfer hands to the status callback: exactly one as the
    // save starts and one on success.
    EXPECT_EQ(statuses, (std::vector<std::string>{"退避中．．．", "正常に退避しました"}));
    // Positions count progress: 0 at the start, then one step per group answered (1, 2, 3), and
    // the end at 4, one past the last group.
    EXPECT_EQ(reports(), (Reports{{0, "pop start\r\n"},
                                  {1, "data 1 read\r\n"},
                                  {2, "data 2 read\r\n"},
                                  {3, "data 3 read\r\n"},
                                  {4, "end\r\n"}}));
    // The simulator's commands are C-escaped, so "\\r" stands for the CR after each command; one
    // getdata per group, in group order.
    EXPECT_EQ(commandsStartingWith({"getdata"}),
              (std::vector<std::string>{"getdata 1\\r", "getdata 2\\r", "getdata 3\\r"}));
    // restarted is false, so CloseBackupLink sends exit, and it returns true because the device
    // answers it.
    EXPECT_TRUE(CloseBackupLink(link, outcome.restarted));
}

TEST_P(SaveTest, NoGroupsWritesOnlyTheTitleAndSendsNothing) {
    SaveInfo noGroups;
    // An empty counts list means the configuration names no groups at all.
    noGroups.counts = {};
    startConnected(GetParam(), noGroups, ItemTable{});
    const auto archive = dir.path() / "empty.sav";

    EXPECT_TRUE(transfer(Direction::Save, archive).success);

    // With no groups the archive holds only the title line and its CR LF.
    EXPECT_EQ(fileBytes(archive), TitleOf(saveInfo) + "\r\n");
    EXPECT_TRUE(commandsStartingWith({"getdata"}).empty());
    // With zero groups the end report lands at position 1, right after the start at 0.
    EXPECT_EQ(reports(), (Reports{{0, "pop start\r\n"}, {1, "end\r\n"}}));
}

TEST_P(SaveTest, SavingTwiceReplacesTheArchive) {
    startConnected(GetParam(), SaveInfo{}, SampleItems({4, 0, 3}));
    // The old text is longer than the new archive, so byte equality shows that the file was
    // replaced and not overwritten with a stale tail left behind.
    const auto archive =
        dir.write("kvxdata.sav", "an older archive, somewhat longer than the new one will be.....");
    ::chmod(archive.c_str(), 0640);

    EXPECT_TRUE(transfer(Direction::Save, archive).success);

    EXPECT_EQ(fileBytes(archive), ArchiveOf(TitleOf(saveInfo), SampleItems({4, 0, 3})));
    // Besides the archive, only the three files that the device set-up writes remain, so the save
    // leaves no temporary file beside the archive.
    EXPECT_EQ(FileNames(dir.path()),
              (std::vector<std::string>{"device.state", "kvxdata.sav", "layout.dat", "saveinfo.dat"}));
}

TEST_P(SaveTest, ArchiveThatCannotBeCreatedFailsBeforeAnyGetdata) {
    startConnected(GetParam(), SaveInfo{}, SampleItems({4, 0, 3}));
    // A read-only file (0444): the save must fail to open it for writing.
    const auto protectedArchive = dir.write("protected.sav", "kept\r\n");
    ::chmod(protectedArchive.c_str(), 0444);
    const auto missingFolder = dir.path() / "no such folder" / "kvxdata.sav";

    // Each pair is a path that cannot be created or written, and the cause expected after "path: "
    // in its log line.
    for (const auto& [path, cause] : {std::pair{missingFolder, "No such file or directory"},
                                      std::pair{protectedArchive, "write-protected"}}) {
        SCOPED_TRACE(path);
        // Reports are cleared for each path so that its log is compared on its own.
        clearReports();
        EXPECT_FALSE(transfer(Direction::Save, path).success);
        EXPECT_EQ(statuses.back(), "退避に失敗しました");
        // The cause is logged at position -1, and the final "error" is at position 0 because no
        // group was fetched.
        EXPECT_EQ(reports(), (Reports{{0, "pop start\r\n"},
                                      {-1, path.string() + ": " + cause + "\r\n"},
                                      {0, "error\r\n"}}));
    }
    // Checked across both attempts: neither of them sent any getdata.
    EXPECT_TRUE(commandsStartingWith({"getdata"}).empty());
    // The failed attempt left the read-only file's contents untouched.
    EXPECT_EQ(fileBytes(protectedArchive), "kept\r\n");
    // The missing-folder attempt created nothing in the directory.
    EXPECT_EQ(FileNames(dir.path()), (std::vector<std::string>{"device.state", "layout.dat", "protected.sav", "saveinfo.dat"}));
}

TEST_P(SaveTest, StaleRestOfAnOversizedAnswerIsNeverTakenForTheRetrysReply) {
    // The first attempt overflows; the rest of that answer still arrives while the retry waits. It must not
    // become the retry's reply (it used to: bulk lines saved as items, exit 0).
    SaveInfo retrying;
    // RETRY 2 gives getdata 3 a second attempt, which the command check below counts.
    retrying.retry = 2;
    // The extra simulator arguments make the device's answer to getdata 3 oversized.
    startConnected(GetParam(), retrying, SampleItems({4, 0, 3}), {"--oversize", "getdata 3"});
    const std::string old = "the archive of an earlier save\r\n";
    // An earlier archive, which must survive the failed save.
    const auto archive = dir.write("kvxdata.sav", old);

    EXPECT_FALSE(transfer(Direction::Save, archive).success);

    EXPECT_EQ(fileBytes(archive), old);
    EXPECT_EQ(statuses.back(), "退避に失敗しました");
    // Both attempts at group 3 reached the device, so the failure comes from the retry's reply and
    // not from a missing retry.
    EXPECT_EQ(commandsStartingWith({"getdata 3"}), (std::vector<std::string>{"getdata 3\\r", "getdata 3\\r"}));
}

// ViaName gives each instance its transport's name.
INSTANTIATE_TEST_SUITE_P(Transports, SaveTest, ::testing::Values(Via::Serial, Via::Lan), ViaName);

// Device items that are saved byte for byte whatever the layout of the replies or the words inside them.
struct SavedItems {
    // Suffix of the test name, via ViaCaseName.
    std::string name;
    // What the device holds, and so what the archive must contain after the title.
    ItemTable items;
    // Extra arguments that change how the simulator lays out its replies.
    std::vector<std::string> simArgs;
};

// Both cases start from the {4, 0, 3} sample; the second overwrites three items with texts that
// contain error words.
std::vector<SavedItems> SavedItemsCases() {
    ItemTable errorWords = SampleItems({4, 0, 3});
    // groups[0] is group 1; groups[2][2] below is group 3's third and last item.
    errorWords.groups[0][0] = "name=Error! test";
    errorWords.groups[0][1] = "ERROR! at the start of the text";
    errorWords.groups[2][2] = "name=\x83\x47\x83\x89\x81\x5B";  // the CP932 error word
    return {
        // No blank line before the prompt: the prompt's CR LF ends each group's last item line.
        {"TightGetdataLayout", SampleItems({4, 0, 3}), {"--getdata-layout", "tight"}},
        // The error words inside items are data, not refusals.
        {"ErrorWordsInsideItems", errorWords, {}},
    };
}

class SavedItemsTest : public ::testing::TestWithParam<std::tuple<Via, SavedItems>>, protected SimDeviceFixture {};

TEST_P(SavedItemsTest, AreWrittenByteForByte) {
    // The first element picks the transport, the second the item case.
    const auto& [transport, saved] = GetParam();
    startConnected(transport, SaveInfo{}, saved.items, saved.simArgs);
    const auto archive = dir.path() / "kvxdata.sav";

    EXPECT_TRUE(transfer(Direction::Save, archive).success);

    // The archive must match byte for byte, whatever reply layout or item words the device used.
    EXPECT_EQ(fileBytes(archive), ArchiveOf(TitleOf(saveInfo), saved.items));
}

// 2 transports × 2 cases gives 4 tests, named like "SerialTightGetdataLayout".
INSTANTIATE_TEST_SUITE_P(Items, SavedItemsTest,
                         ::testing::Combine(::testing::Values(Via::Serial, Via::Lan),
                                            ::testing::ValuesIn(SavedItemsCases())),
                         ViaCaseName<SavedItems>);

// Items that a restore would refuse, or bring back differently: the save fails, names the item in the log,
// and writes nothing.
struct UnrestorableItem {
    // Suffix of the test name, via ViaCaseName.
    const char* name;
    std::string item;                 // group 1 item 2 on the device
    // Extra simulator arguments; only the CR-only case uses them, so its fault is in the reply
    // layout and not in the replaced item.
    std::vector<std::string> simArgs;
    std::string logged;               // a log line that names the problem
};

// Each case puts item in place of group 1 item 2; the 120-character item is expected to fail only
// because the whole putdata command would pass 127 characters.
const UnrestorableItem kUnrestorableItems[] = {
    {"TooLongForPutdata", std::string(120, 'x'), {},
     "group 1 item 2: too long: its putdata command would exceed 127 characters\r\n"},
    {"BareLineFeed", "a\nb", {}, "data 1: item 2: holds a line feed or NUL inside its text\r\n"},
    {"ControlByte", "a\x1b[2Jb", {}, "group 1 item 2: holds a control byte\r\n"},
    {"CrOnlyLineEnds", "plain", {"--getdata-layout", "cr"}, "data 1: item 1: its line ends in CR without LF\r\n"},
};

class UnrestorableSaveTest : public ::testing::TestWithParam<std::tuple<Via, UnrestorableItem>>,
                             protected SimDeviceFixture {};

TEST_P(UnrestorableSaveTest, FailsNamingTheItemAndKeepsTheOldArchive) {
    const auto& [transport, bad] = GetParam();
    ItemTable items = SampleItems({4, 0, 3});
    // groups[0][1] is group 1 item 2, the item named in the struct.
    items.groups[0][1] = bad.item;
    startConnected(transport, SaveInfo{}, items, bad.simArgs);
    const std::string old = "the archive of an earlier save\r\n";
    // An earlier archive that the failed save must leave as it was.
    const auto archive = dir.write("kvxdata.sav", old);

    EXPECT_FALSE(transfer(Direction::Save, archive).success);

    EXPECT_EQ(fileBytes(archive), old);
    EXPECT_EQ(statuses.back(), "退避に失敗しました");
    const auto texts = logTexts();
    // On a miss, every log text is printed to show what was logged instead.
    EXPECT_NE(std::find(texts.begin(), texts.end(), bad.logged), texts.end()) << ::testing::PrintToString(texts);
    // Whatever the problem, the log ends in "error".
    EXPECT_EQ(texts.back(), "error\r\n");
    // No partial archive or temporary file is left beside the old one.
    EXPECT_EQ(FileNames(dir.path()), (std::vector<std::string>{"device.state", "kvxdata.sav", "layout.dat", "saveinfo.dat"}));
}

// 2 transports × 4 items gives 8 tests.
INSTANTIATE_TEST_SUITE_P(Items, UnrestorableSaveTest,
                         ::testing::Combine(::testing::Values(Via::Serial, Via::Lan),
                                            ::testing::ValuesIn(kUnrestorableItems)),
                         ViaCaseName<UnrestorableItem>);

// A save that fails part-way: the old archive stays as it was, nothing else appears beside it, and the log
// ends in "error" at the number of groups fetched.
struct SaveFault {
    const char* name;
    std::vector<std::string> simArgs;
    std::vector<int> configCounts;  // what the configuration asks for (the device holds {4, 0, 3})
    // Both the number of " read" reports and the position of the final "error"; for example,
    // refusing getdata 3 leaves groups 1 and 2 read, so 2.
    int groupsFetched;
    std::string logged = {};  // a log line that names the problem, where the save gives one
};

// The count cases keep the device at {4, 0, 3} but make the configuration ask for 4 or 2 items in
// group 3, so the save fails on group 3 after two groups were read.
const SaveFault kSaveFaults[] = {
    {"GetdataTwoUnanswered", {"--silent", "getdata 2"}, {4, 0, 3}, 1},
    {"GetdataThreeRefused", {"--error", "getdata 3"}, {4, 0, 3}, 2},
    {"ReplyShorterThanCount",
     {},
     {4, 0, 4},
     2,
     "data 3: the answer holds 3 item lines, the configuration asks for 4\r\n"},
    {"ReplyLongerThanCount",
     {},
     {4, 0, 2},
     2,
     "data 3: the answer holds 3 item lines, the configuration asks for 2\r\n"},
    {"ReplyWithoutPrompt", {"--no-prompt", "getdata 1"}, {4, 0, 3}, 0},
};

class SaveFailureTest : public ::testing::TestWithParam<std::tuple<Via, SaveFault>>,
                        protected SimDeviceFixture {};

TEST_P(SaveFailureTest, LeavesTheOldArchiveAndNoOtherFile) {
    const auto& [transport, fault] = GetParam();
    // The device always holds {4, 0, 3}; only the configuration differs per case.
    startConnected(transport, SaveInfo{}, SampleItems({4, 0, 3}), fault.simArgs);
    // Overwritten after the start-up has read saveinfo.dat, so only the transfer sees the changed
    // counts.
    config.counts = fault.configCounts;
    const std::string old = "the archive of an earlier save\r\n";
    const auto archive = dir.write("kvxdata.sav", old);

    // A 500 ms exchange timeout keeps the unanswered and prompt-less cases short.
    const TransferOutcome outcome = transfer(Direction::Save, archive, 500);

    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(fileBytes(archive), old);
    EXPECT_EQ(FileNames(dir.path()),
              (std::vector<std::string>{"device.state", "kvxdata.sav", "layout.dat", "saveinfo.dat"}));
    // Exactly two statuses: the start of the save and its failure, with no success in between.
    EXPECT_EQ(statuses, (std::vector<std::string>{"退避中．．．", "退避に失敗しました"}));
    const Reports log = reports();
    // ASSERT, so that log.back() below is never taken on an empty log.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), (std::pair<int, std::string>{fault.groupsFetched, "error\r\n"}));
    // Each fetched group adds one report ending in " read", so this count matches groupsFetched.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const auto& report) { return report.second.ends_with(" read\r\n"); }),
              fault.groupsFetched);
    // An empty logged means the case requires no particular log line.
    if (!fault.logged.empty()) {
        const auto texts = logTexts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), fault.logged), texts.end())
            << ::testing::PrintToString(texts);
    }
}

// 2 transports × 5 faults gives 10 tests.
INSTANTIATE_TEST_SUITE_P(Faults, SaveFailureTest,
                         ::testing::Combine(::testing::Values(Via::Serial, Via::Lan),
                                            ::testing::ValuesIn(kSaveFaults)),
                         ViaCaseName<SaveFault>);

}  // namespace
}  // namespace kvx::backup::testing
