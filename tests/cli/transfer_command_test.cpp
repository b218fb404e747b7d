// kvxctl save and restore as a user runs them: the configuration in the working directory, the device a
// kvx-sim, the results in the exit code, the archive, the device and stderr.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/whole_file.h"
#include "tests/backup/backup_test_support.h"
#include "tests/cli/kvxctl_device_fixture.h"
#include "tests/cli/kvxctl_process.h"
#include "tests/platform/temp_dir.h"
#include "tests/support/sim_device.h"

namespace kvx::cli::testing {
namespace {

using backup::testing::ArchiveOf;
using backup::testing::Escaped;
using backup::testing::SampleItems;
using backup::testing::SaveInfo;
using backup::testing::TitleOf;
using platform::testing::fileBytes;
using kvx::testing::Via;
using Lines = std::vector<std::string>;

// Each parameterised test runs once over serial and once over LAN. The device fixture supplies
// dir, saveInfo, device, run and commands.
class KvxctlTransportTest : public KvxctlDeviceTest, public ::testing::WithParamInterface<Via> {};

// The debug-log lines go to stderr with --verbose or DEBUG=99; without either only the messages do.
TEST_P(KvxctlTransportTest, SaveWritesTheDevicesItemsAndReportsOnStderr) {
    // Groups of 4, 0 and 3 items, 7 items in all. The empty middle group checks that a group with
    // no items is still handled.
    const backup::ItemTable items = SampleItems({4, 0, 3});
    // Debug is off in the configuration, so of the first two runs only the one with --verbose
    // logs.
    saveInfo.debug = 0;
    startDevice(GetParam(), items);

    const KvxctlRun quiet = run({"save", "quiet.sav"});
    const KvxctlRun verbose = run({"--verbose", "save", "kvxdata.sav"});
    SaveInfo debugShown = device->saveInfo();
    debugShown.debug = 99;
    // Rewrites the configuration with debug 99, keeping the device's other settings, so the third
    // run logs without --verbose.
    backup::testing::WriteConfig(dir.path(), debugShown);
    const KvxctlRun debug = run({"save", "debug.sav"});
    // Stops the sim before its received commands are counted, so none can still be in flight.
    device->sim().stop();  // its log complete before the commands are counted

    const std::string opened = GetParam() == Via::Lan ? "telnet open" : "Com Open";
    // "data 2 read" is expected even though group 2 holds no items.
    const Lines all = {"Version Up Proguram", opened,        "退避中．．．",       "pop start", "data 1 read",
                       "data 2 read",         "data 3 read", "正常に退避しました", "end"};
    for (const KvxctlRun* shown : {&verbose, &debug}) {
        EXPECT_EQ(shown->exitCode, 0) << shown->err;
        EXPECT_TRUE(InOrder(LinesOf(shown->err), all)) << shown->err;
        // Not a terminal: no progress bar, no carriage returns.
        EXPECT_EQ(shown->err.find('\r'), std::string::npos);
    }
    EXPECT_EQ(quiet.exitCode, 0) << quiet.err;
    // Without a log, stderr holds exactly the two status messages and nothing else.
    EXPECT_EQ(LinesOf(quiet.err), (Lines{"退避中．．．", "正常に退避しました"})) << quiet.err;
    // The verbose run's archive must equal, byte for byte, the title line followed by the device's
    // items.
    EXPECT_EQ(fileBytes(dir.path() / "kvxdata.sav"), ArchiveOf(TitleOf(saveInfo), items));
    // Three save runs, and each of them ends its session with one "exit".
    EXPECT_EQ(commands("exit").size(), 3u);
}

TEST_P(KvxctlTransportTest, RestoreSendsTheArchiveAndRestartsTheDevice) {
    // The device holds item variant 0 and the archive holds variant 1, so a restore that took
    // effect changes every item.
    startDevice(GetParam(), SampleItems({4, 0, 3}, 0));
    const backup::ItemTable restored = SampleItems({4, 0, 3}, 1);
    dir.write("kvxdata.sav", ArchiveOf(TitleOf(saveInfo), restored));

    const KvxctlRun restore = run({"restore", "kvxdata.sav"});
    device->sim().stop();  // its log complete: a late "exit" would be in it

    EXPECT_EQ(restore.exitCode, 0) << restore.err;
    EXPECT_TRUE(InOrder(LinesOf(restore.err), {"復元中．．．", "push start", "data 1 write", "data 2 write",
                                               "data 3 write", "正常に復元しました", "end"}))
        << restore.err;
    // 4 + 0 + 3 = 7 items sent, one putdata each; the empty group sends none.
    EXPECT_EQ(commands("putdata").size(), 7u);
    // The first putdata for group 3 carries groups[2][0] followed by CR. The sim logs that CR in
    // escaped form, as "\r".
    EXPECT_EQ(commands("putdata 3 1 ").front(), Escaped("putdata 3 1 " + restored.groups[2][0] + "\r"));
    // Exactly one savedata is sent, the one that commits and restarts.
    EXPECT_EQ(commands("savedata"), Lines{"savedata restart\\r"});
    // No "exit" follows the restart.
    EXPECT_TRUE(commands("exit").empty());
}

INSTANTIATE_TEST_SUITE_P(Transports, KvxctlTransportTest, ::testing::Values(Via::Serial, Via::Lan),
                         [](const auto& info) { return kvx::testing::TransportName(info.param); });

// A group unanswered, or answered with more items than the configuration counts (the archive would miss
// them): exit 1, the cause on stderr, the old archive as it was.
TEST_F(KvxctlDeviceTest, FailedSaveExitsOneAndKeepsTheOldArchive) {
    // simArgs configure the sim, and configCounts are what the configuration claims for each
    // group.
    const struct {
        const char* name;
        std::vector<std::string> simArgs;
        std::vector<int> configCounts;  // the device holds {4, 0, 3}
        Lines logged;
    } cases[] = {
        {"unanswered",
         {"--silent", "getdata 2"},
         {4, 0, 3},
         {"pop start", "data 1 read", "退避に失敗しました", "error"}},
        {"more items than counted",
         {},
         {4, 0, 2},
         {"data 2 read", "data 3: the answer holds 3 item lines, the configuration asks for 2", "error"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startDevice(Via::Lan, SampleItems({4, 0, 3}), c.simArgs);
        SaveInfo counted = device->saveInfo();
        counted.counts = c.configCounts;
        backup::testing::WriteConfig(dir.path(), counted);
        // Old contents that must survive the failed save untouched.
        dir.write("kvxdata.sav", "old\r\n");

        // --timeout bounds the wait on the silent group so the case ends rather than hangs.
        const KvxctlRun save = run({"save", "--timeout", "300", "kvxdata.sav"});

        EXPECT_EQ(save.exitCode, 1);
        EXPECT_EQ(fileBytes(dir.path() / "kvxdata.sav"), "old\r\n");
        EXPECT_TRUE(InOrder(LinesOf(save.err), c.logged)) << save.err;
    }
}

// A restore refused half way (a putdata, or its "savedata restart") commits nothing and does not restart: the
// items that went out are taken back with "savedata cancel" before the logout, and the run says so.
TEST_F(KvxctlDeviceTest, RestoreRefusedHalfWayTakesBackItsItemsAndExitsOne) {
    const struct {
        const char* name;
        Lines simArgs;
        // Each expected list ends in "savedata cancel", and only the restart row has a "savedata
        // restart" before it.
        Lines commits;  // the savedata commands the device received, in order
    } cases[] = {
        {"putdata refused", {"--error", "putdata 3 "}, {"savedata cancel\\r"}},
        {"savedata restart refused",
         {"--error", "savedata restart"},
         {"savedata restart\\r", "savedata cancel\\r"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startDevice(Via::Lan, SampleItems({4, 0, 3}), c.simArgs);
        dir.write("kvxdata.sav", ArchiveOf(TitleOf(saveInfo), SampleItems({4, 0, 3}, 1)));

        // --json makes the run also report items_taken_back on stdout.
        const KvxctlRun restore = run({"--json", "restore", "kvxdata.sav"});
        device->sim().stop();  // its log complete: a late "savedata" would be in it

        EXPECT_EQ(restore.exitCode, 1);
        EXPECT_TRUE(InOrder(LinesOf(restore.err), {"復元に失敗しました", "error"})) << restore.err;
        EXPECT_NE(restore.err.find("the items sent were taken back (\"savedata cancel\")"), std::string::npos)
            << restore.err;
        EXPECT_NE(restore.out.find("\"items_taken_back\":true"), std::string::npos) << restore.out;
        EXPECT_EQ(commands("savedata"), c.commits);
        const Lines all = device->sim().receivedCommands();
        // If no cancel was sent, cancel is the end iterator and the search below fails too.
        // Otherwise "exit" must appear at or after the cancel.
        const auto cancel = std::find(all.begin(), all.end(), "savedata cancel\\r");
        EXPECT_NE(std::find(cancel, all.end(), "exit\\r"), all.end())
            << "the take-back comes before the logout";
    }
}

TEST_F(KvxctlDeviceTest, RefusedArchiveIsReportedBeforeConnecting) {
    startDevice(Via::Lan, SampleItems({4, 0, 3}));
    SaveInfo otherProduct = saveInfo;
    // Different name bytes give a different title line, so the archive belongs to another product.
    otherProduct.name2 = "\x8a\xc7\x97\x9d";
    const std::string good = ArchiveOf(TitleOf(saveInfo), SampleItems({4, 0, 3}, 1));
    dir.write("other.sav", ArchiveOf(TitleOf(otherProduct), SampleItems({4, 0, 3}, 1)));
    // Dropping the final two bytes leaves 7 complete lines of the 8 the configuration needs, which
    // are 1 title line plus 4 + 0 + 3 items.
    dir.write("short.sav", good.substr(0, good.size() - 2));

    const KvxctlRun other = run({"restore", "other.sav"});
    const KvxctlRun cut = run({"restore", "short.sav"});
    device->sim().stop();  // its log complete: anything sent would be in it

    EXPECT_EQ(other.exitCode, 1);
    EXPECT_NE(
        other.err.find("cannot restore other.sav: the first line is not this configuration's product title"),
        std::string::npos)
        << other.err;
    EXPECT_EQ(cut.exitCode, 1);
    EXPECT_NE(cut.err.find("the file holds 7 complete lines, the configuration asks for 8"),
              std::string::npos)
        << cut.err;
    // Both refusals happen before anything is sent to the device.
    EXPECT_TRUE(device->sim().receivedCommands().empty());
}

// One start-up refusal: what to start the sim with, options to place before the subcommand, and
// the message expected after "kvxctl: ".
struct RefusedStart {
    const char* name;
    std::vector<std::string> simArgs;
    std::vector<std::string> options;
    std::string message;
};

// Each refusal exits 2, prints the program's message and creates no archive.
TEST_F(KvxctlDeviceTest, StartUpFailuresExitTwoWithTheProgramsMessage) {
    const RefusedStart cases[] = {
        {"firmware too old",
         {"--firmware", "0.90"},
         {},
         "現在のバージョンでは登録情報の退避・復元ができません。"},
        {"telnet server too old",
         {"--telnet-version", "0.50"},
         {},
         "現在のバージョンではＬＡＮ経由による退避・復元ができません。\nシリアル経由で行ってください。"},
        {"--kiki overrides KIKI", {}, {"--kiki", "XYZ-100"}, "KVX-907 が接続されていません。"},
        {"--retry 0 makes no attempt", {}, {"--retry", "0"}, "接続に失敗しました。"},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.name);
        startDevice(Via::Lan, SampleItems({4, 0, 3}), refused.simArgs);
        std::vector<std::string> args = refused.options;
        args.insert(args.end(), {"save", "kvxdata.sav"});

        const KvxctlRun save = run(args);

        EXPECT_EQ(save.exitCode, 2);
        EXPECT_NE(save.err.find("kvxctl: " + refused.message + "\n"), std::string::npos) << save.err;
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "kvxdata.sav"));
    }
}

struct BadConfig {
    const char* name;
    std::string configText;  // empty: no configuration file
    std::string message;
};

TEST(KvxctlConfigTest, UnusableConfigurationExitsTwoBeforeConnecting) {
    SaveInfo saveOne;
    saveOne.save = 1;
    SaveInfo tooManyGroups;
    // 129 groups of one item each. The row below expects exactly this count to be named in the
    // message.
    tooManyGroups.counts = std::vector<int>(129, 1);
    SaveInfo tooManyItems;
    tooManyItems.counts = {1, 1025};
    const BadConfig cases[] = {
        {"no saveinfo.dat", "", "configuration file not found: saveinfo.dat"},
        {"SAVE 1", backup::testing::ConfigText(saveOne), "外部ファイルに誤りがあります。"},
        {"NUM 129", backup::testing::ConfigText(tooManyGroups),
         "外部ファイルに誤りがあります。\n[SAVE] NUM = 129"},
        {"count 1025", backup::testing::ConfigText(tooManyItems),
         "外部ファイルに誤りがあります。\n[SAVE] 2 = 1025"},
        // Read as 0, a missing NUM made save write a title-only archive and restore restart the device.
        {"no NUM", "[MODE]\r\nSAVE=2\r\n[VERUP]\r\nNAME1=KVX-907\r\n",
         "外部ファイルに誤りがあります。\n[SAVE] NUM: missing or not a number"},
        {"binary NUM", "[MODE]\r\nSAVE=2\r\n[SAVE]\r\nNUM=\x02\x03\r\n",
         "外部ファイルに誤りがあります。\n[SAVE] NUM: missing or not a number"},
        {"count key missing", "[MODE]\r\nSAVE=2\r\n[SAVE]\r\nNUM=2\r\n1=4\r\n",
         "外部ファイルに誤りがあります。\n[SAVE] 2: missing or not a number"},
        // A file that gives no values at all is named with its fault.
        {"blank file", " \r\n", "外部ファイルに誤りがあります。\nsaveinfo.dat: empty file ("},
        {"binary file", std::string("\x8f\x00\x13SAVE=2\x00", 10),
         "外部ファイルに誤りがあります。\nsaveinfo.dat: not a text file ("},
        {"only port sections", "[IPADDR]\r\nFIELD=10.0.0.1\r\n",
         "外部ファイルに誤りがあります。\nsaveinfo.dat: no [MODE], [VERUP] or [SAVE] values ("},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.name);
        platform::testing::TempDir dir;
        // An empty configText stands for no configuration file at all.
        if (!bad.configText.empty()) dir.write("saveinfo.dat", bad.configText);
        dir.write("kvxdata.sav", "untouched");
        // The LAN address only completes the options. Both subcommands must refuse the
        // configuration with exit 2 and leave the archive as it was.
        for (const std::string subcommand : {"save", "restore"}) {
            const KvxctlRun result =
                RunKvxctl(dir.path(), {"--lan", "127.0.0.1:9", subcommand, "kvxdata.sav"});
            EXPECT_EQ(result.exitCode, 2) << subcommand;
            EXPECT_NE(result.err.find(bad.message), std::string::npos) << result.err;
        }
        EXPECT_EQ(fileBytes(dir.path() / "kvxdata.sav"), "untouched");
    }
}

// Files that are not what they should be are refused at once, before any connection, naming the path and the
// cause: no read of /dev/zero until the memory runs out, no wait on a FIFO, no title-only archive.
TEST(KvxctlFileTest, UnusableFilesAreRefusedAtOnceWithTheirCause) {
    platform::testing::TempDir dir;
    backup::testing::WriteConfig(dir.path(), SaveInfo{});
    // ASSERT stops the test if the FIFO cannot be made, since several rows depend on it.
    ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
    dir.write("plain", "x");
    const auto protectedArchive = dir.write("protected.sav", "kept\r\n");
    ::chmod(protectedArchive.c_str(), 0444);
    // A link to itself, so opening it fails with too many levels of symbolic links.
    std::filesystem::create_symlink("loop.sav", dir.path() / "loop.sav");
    // A sparse file one byte beyond the cap on whole-file reads: refused by its size, never read into memory.
    const auto oversized = dir.write("oversized", "");
    // resize_file sets the size without writing data, so the file is one byte over the limit and
    // the refusal has to come from its size alone.
    std::filesystem::resize_file(oversized, platform::kMaxWholeFileBytes + 1);
    const struct {
        std::vector<std::string> args;
        int exitCode;
        std::string message;
    } cases[] = {
        {{"restore", "/dev/zero"},
         1,
         "cannot restore /dev/zero: the file cannot be read: not a regular file (a device, FIFO or socket)"},
        {{"restore", "pipe"}, 1, "cannot restore pipe: the file cannot be read: not a regular file"},
        {{"restore", "loop.sav"}, 1, "the file cannot be read: Too many levels of symbolic links"},
        {{"restore", "."}, 1, "cannot restore .: the file cannot be read: Is a directory"},
        {{"--config", "pipe", "save", "new.sav"}, 2, "configuration file pipe: not a regular file"},
        {{"--config", "/dev/zero", "restore", "new.sav"},
         2,
         "configuration file /dev/zero: not a regular file"},
        {{"save", "plain/kvxdata.sav"}, 2, "cannot save to plain/kvxdata.sav: Not a directory"},
        {{"save", "protected.sav"}, 2, "cannot save to protected.sav: write-protected"},
        {{"save", "."}, 2, "cannot save to .: Is a directory"},
        {{"diff", "pipe", "protected.sav"}, 2, "pipe: the file cannot be read: not a regular file"},
        // The settings session's configuration and config apply's file: never read as empty, never waited on.
        {{"--config", "pipe", "config", "show"}, 2, "configuration file pipe: not a regular file"},
        {{"--config", "/dev/zero", "config", "set", "router.nat=disable"},
         2,
         "configuration file /dev/zero: not a regular file"},
        {{"--config", ".", "config", "show"}, 2, "configuration file .: Is a directory"},
        {{"--config", "absent.ini", "config", "show"}, 2, "configuration file not found: absent.ini"},
        {{"--config", "pipe", "send", "show version"}, 2, "configuration file pipe: not a regular file"},
        {{"--config", "pipe", "ports"}, 2, "configuration file pipe: not a regular file"},
        {{"config", "apply", "pipe"}, 2, "file pipe: not a regular file"},
        {{"config", "apply", "/dev/zero"}, 2, "file /dev/zero: not a regular file"},
        {{"config", "apply", "."}, 2, "file .: Is a directory"},
        {{"config", "apply", "absent.json"}, 2, "file not found: absent.json"},
        {{"--config", "oversized", "config", "show"}, 2, "configuration file oversized: larger than 64 MB"},
        {{"--config", "oversized", "save", "new.sav"}, 2, "configuration file oversized: larger than 64 MB"},
        {{"config", "apply", "oversized"}, 2, "file oversized: larger than 64 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        // Every row gets a LAN address, so any refusal comes from the file check and not from a
        // missing option.
        std::vector<std::string> args{"--lan", "127.0.0.1:9"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const KvxctlRun result = RunKvxctl(dir.path(), args);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    // The refused save left the write-protected archive's contents as they were.
    EXPECT_EQ(fileBytes(protectedArchive), "kept\r\n");
}

// An address that can never connect is a usage error that says so, not "接続に失敗しました。".
TEST(KvxctlAddressTest, AddressesThatCannotConnectAreUsageErrors) {
    platform::testing::TempDir dir;
    backup::testing::WriteConfig(dir.path(), SaveInfo{});
    // A host name, a port above 65535, port 0, an octet of 300 and an empty port. Each must be
    // named as a bad address, not reported as a failed connection.
    for (const std::string address : {"device.example", "127.0.0.1:70000", "127.0.0.1:0", "300.1.1.1", "127.0.0.1:"}) {
        SCOPED_TRACE(address);
        for (const std::string subcommand : {"save", "send"}) {
            const KvxctlRun result = RunKvxctl(dir.path(), {"--lan", address, subcommand, "x.sav"});
            EXPECT_EQ(result.exitCode, 2);
            // The address is quoted back exactly as it was given.
            EXPECT_NE(result.err.find("not a device address: \"" + address + "\""), std::string::npos) << result.err;
            EXPECT_EQ(result.err.find("接続に失敗しました"), std::string::npos) << result.err;
        }
    }
}

TEST_F(KvxctlDeviceTest, DeviceInItsFirmwareLoaderIsNamedAsSuch) {
    // --loader makes the sim act as a device in its firmware loader.
    startDevice(Via::Serial, SampleItems({4, 0, 3}), {"--loader"});

    // --retry 1 allows a single attempt before the run gives up.
    const KvxctlRun save = run({"--retry", "1", "save", "kvxdata.sav"});

    EXPECT_EQ(save.exitCode, 2);
    EXPECT_NE(save.err.find("the device is in its firmware loader"), std::string::npos) << save.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "kvxdata.sav"));
}

TEST(KvxctlHelpTest, ListsEverySubcommandAndItsArguments) {
    platform::testing::TempDir dir;
    const KvxctlRun help = RunKvxctl(dir.path(), {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // The main help must mention every one of these subcommands and options.
    for (const char* word :
         {"send", "save", "restore", "diff", "--config", "--serial", "--lan", "--retry", "--verbose"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    // Help for a single subcommand shows its argument and its own --timeout option.
    const KvxctlRun restoreHelp = RunKvxctl(dir.path(), {"restore", "--help"});
    EXPECT_EQ(restoreHelp.exitCode, 0);
    EXPECT_NE(restoreHelp.out.find("FILE"), std::string::npos);
    EXPECT_NE(restoreHelp.out.find("--timeout"), std::string::npos);
}

// A word that names no subcommand is named back, with the subcommands there are; exit 2, also under --json.
TEST(KvxctlHelpTest, AnUnknownSubcommandIsNamed) {
    platform::testing::TempDir dir;
    const std::string reason =
        "unknown subcommand \"frobnicate\" (subcommands: send, save, restore, diff, ports, config; see "
        "kvxctl --help)";
    // A bare unknown word, and the same word behind options and a file argument, give the same
    // message.
    for (const Lines& args : {Lines{"frobnicate"}, Lines{"--lan", "127.0.0.1", "frobnicate", "x.sav"}}) {
        SCOPED_TRACE(args.front());
        const KvxctlRun run = RunKvxctl(dir.path(), args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, "kvxctl: " + reason + "\n");
    }
    const KvxctlRun json = RunKvxctl(dir.path(), {"--json", "frobnicate"});
    EXPECT_EQ(json.exitCode, 2);
    // Parsed with exceptions turned off, so the checks below report the output instead of the
    // parser throwing.
    const nlohmann::json object = nlohmann::json::parse(json.out, nullptr, false);
    EXPECT_EQ(object.value("reason", ""), reason) << json.out;
    // The default is true, so a missing "unreachable" key fails the check just as a true value
    // would.
    EXPECT_EQ(object.value("unreachable", true), false) << json.out;
}

TEST_F(KvxctlDeviceTest, SendStillPrintsTheReply) {
    startDevice(Via::Lan, SampleItems({4, 0, 3}));
    const KvxctlRun send = run({"send", "getdata 3"});
    EXPECT_EQ(send.exitCode, 0) << send.err;
    // Send prints the device's reply on stdout, and it holds the command echoed back with CRLF.
    EXPECT_NE(send.out.find("getdata 3\r\n"), std::string::npos);
}

}  // namespace
}  // namespace kvx::cli::testing
