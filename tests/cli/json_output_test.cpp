// kvxctl --json: one JSON object on stdout for every subcommand, on success and on failure, with the fields a
// script reads (changed, failed, msg, reason, exit, commands and each subcommand's own), and nothing else
// there; the exit codes stay those of the plain run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "platform/cp932.h"
#include "platform/sha256.h"
#include "tests/cli/kvxctl_device_fixture.h"

namespace kvx::cli::testing {
namespace {

using backup::testing::ArchiveOf;
using backup::testing::SampleItems;
using backup::testing::TitleOf;
using nlohmann::json;
using platform::testing::fileBytes;

// The one object on stdout; fails the test when stdout holds anything else.
json JsonOf(const KvxctlRun& run) {
    // Stdout must be exactly one line: it ends in "}\n", and that newline is its only one, which
    // rules out a second object or any stray text before it.
    EXPECT_TRUE(run.out.ends_with("}\n") && run.out.find('\n') == run.out.size() - 1) << run.out;
    // Parsing with exceptions off turns malformed output into a discarded value that fails the
    // check below, rather than an exception ending the test.
    json object = json::parse(run.out, nullptr, false);
    EXPECT_TRUE(object.is_object()) << run.out;
    // The failure is already recorded, and the caller goes on with an empty object.
    if (!object.is_object()) return json::object();
    // These fields appear in every report, success or failure; each subcommand adds its own fields
    // on top.
    for (const char* field : {"changed", "failed", "unreachable", "msg", "reason", "exit", "commands"})
        EXPECT_TRUE(object.contains(field)) << field << " missing in " << run.out;
    // The default of -1 makes a missing "exit" differ from any normal exit status.
    EXPECT_EQ(object.value("exit", -1), run.exitCode);
    return object;
}

class KvxctlJsonTest : public KvxctlDeviceTest {
  protected:
    // The arguments are taken by value so that "--json" can be put first; run() then puts
    // "--settle 0" before it.
    KvxctlRun runJson(std::vector<std::string> args) {
        args.insert(args.begin(), "--json");
        return run(args);
    }
};

TEST_F(KvxctlJsonTest, SaveReportsDigestAndCountAndAnIdenticalArchiveIsLeftAlone) {
    // The group sizes 4, 0 and 3 add up to the 7 items expected below.
    const backup::ItemTable items = SampleItems({4, 0, 3});
    startDevice(Via::Lan, items);

    const json first = JsonOf(runJson({"save", "kvxdata.sav"}));
    const std::string bytes = fileBytes(dir.path() / "kvxdata.sav");
    // The file's inode and time stamp are taken before the second save, to show that the second
    // run leaves the file untouched.
    struct stat before {};
    ::stat((dir.path() / "kvxdata.sav").c_str(), &before);
    const json second = JsonOf(runJson({"save", "kvxdata.sav"}));
    struct stat after {};
    ::stat((dir.path() / "kvxdata.sav").c_str(), &after);

    // The archive on disk must be byte for byte what ArchiveOf builds from the same title and
    // items.
    EXPECT_EQ(bytes, ArchiveOf(TitleOf(saveInfo), items));
    EXPECT_EQ(first["changed"], true);
    EXPECT_EQ(first["failed"], false);
    EXPECT_EQ(first["msg"], "正常に退避しました");
    EXPECT_EQ(first["reason"], "");
    // A save lists no commands, so "commands" is an empty array.
    EXPECT_EQ(first["commands"], json::array());
    EXPECT_EQ(first["archive"], "kvxdata.sav");
    EXPECT_EQ(first["sha256"], platform::sha256Hex(bytes));
    EXPECT_EQ(first["items"], 7);
    // The same archive again: not rewritten, same inode and time stamp.
    EXPECT_EQ(second["changed"], false) << second;
    EXPECT_EQ(second["sha256"], first["sha256"]);
    // Writing a new file in its place would change the inode, and rewriting it in place would
    // change the time stamp; both are compared down to the nanosecond.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);

    // A changed device: the archive is replaced and the run says so.
    device.reset();
    // The extra argument gives different items, so the archive's digest must change and the file
    // is replaced.
    startDevice(Via::Lan, SampleItems({4, 0, 3}, 1));
    const json third = JsonOf(runJson({"save", "kvxdata.sav"}));
    EXPECT_EQ(third["changed"], true);
    EXPECT_NE(third["sha256"], first["sha256"]);
}

TEST_F(KvxctlJsonTest, RestoreListsWhatItSentWithItemTextsMasked) {
    startDevice(Via::Serial, SampleItems({4, 0, 3}));
    const backup::ItemTable restored = SampleItems({4, 0, 3}, 1);
    dir.write("kvxdata.sav", ArchiveOf(TitleOf(saveInfo), restored));

    const KvxctlRun restore = runJson({"restore", "kvxdata.sav"});
    const json object = JsonOf(restore);

    EXPECT_EQ(restore.exitCode, 0) << restore.err;
    EXPECT_EQ(object["changed"], true);
    EXPECT_EQ(object["failed"], false);
    EXPECT_EQ(object["msg"], "正常に復元しました");
    EXPECT_EQ(object["restarted"], true);
    EXPECT_EQ(object["version"], "");
    // 8 = the 7 putdata lines (4 in group 1, 0 in group 2, 3 in group 3) + "savedata restart".
    ASSERT_EQ(object["commands"].size(), 8u) << object;
    EXPECT_EQ(object["commands"][0], "putdata 1 1 ********");
    // Index 6 is the seventh item: indexes 0–3 are group 1, group 2 has none, and 4–6 are group
    // 3's items 1 to 3.
    EXPECT_EQ(object["commands"][6], "putdata 3 3 ********");
    EXPECT_EQ(object["commands"][7], "savedata restart");
    // No item text reaches the output.
    EXPECT_EQ(restore.out.find(restored.groups[0][0]), std::string::npos);
}

// Failures keep the exit code and give the cause; what was sent before the failure is still listed.
TEST_F(KvxctlJsonTest, FailuresCarryTheirCauseAndExitCode) {
    struct Case {
        const char* name;
        std::vector<std::string> simArgs;
        std::vector<std::string> args;
        int exitCode;
        // Compared as a substring, so it holds only a part of the reason.
        std::string reason;  // a part of it
        std::string msg;
        // The number of entries expected in "commands", including those sent before the failure.
        std::size_t commands;
    } const cases[] = {
        {"save, group 2 unanswered",
         {"--silent", "getdata 2"},
         {"save", "--timeout", "300", "x.sav"},
         1,
         "the save failed: no answer to \"getdata 2\" after 1 attempt of 0.3 s",
         "退避に失敗しました",
         0},
        {"restore, item refused",
         {"--error", "putdata 3 "},
         {"restore", "good.sav"},
         1,
         "the restore failed: the device refused \"putdata 3 1 ********\"",
         "復元に失敗しました",
         6},  // the items sent, then "savedata cancel" taking them back
        {"restore, file refused", {}, {"restore", "missing.sav"}, 1, "cannot restore missing.sav", "", 0},
        {"firmware too old",
         {"--firmware", "0.90"},
         {"save", "x.sav"},
         2,
         "the device's version is below the lowest the configuration allows (firmware \"Version 0.90",
         "現在のバージョンでは登録情報の退避・復元ができません。",
         0},
        {"send, no reply",
         {"--silent", "show"},
         {"send", "--timeout", "300", "show version"},
         1,
         "no answer to \"show version\" after 1 attempt of 0.3 s",
         "",
         1},
        {"bad option", {}, {"save", "--bogus", "x.sav"}, 2, "--bogus", "", 0},
    };
    // Each case gets a fresh simulator with its own arguments; the simulator is reset at the end
    // of the loop body.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startDevice(Via::Lan, SampleItems({4, 0, 3}), c.simArgs);
        // Written for every case, though only the restore cases read it.
        dir.write("good.sav", ArchiveOf(TitleOf(saveInfo), SampleItems({4, 0, 3}, 1)));

        const KvxctlRun failed = runJson(c.args);
        const json object = JsonOf(failed);

        EXPECT_EQ(failed.exitCode, c.exitCode) << failed.err;
        EXPECT_EQ(object["failed"], true);
        // Each reached the device (or no device at all): none is unreachable.
        EXPECT_EQ(object["unreachable"], false) << object;
        EXPECT_NE(object["reason"].get<std::string>().find(c.reason), std::string::npos) << object;
        EXPECT_EQ(object["msg"], c.msg);
        EXPECT_EQ(object["commands"].size(), c.commands) << object;
        device.reset();
    }
}

// Checks that a send made only of "show" commands reports changed=false, that one with another
// command reports changed=true, and that each command's reply is returned.
TEST_F(KvxctlJsonTest, SendReturnsEveryReplyAndCountsOnlyShowsAsUnchanged) {
    startDevice(Via::Lan, SampleItems({4, 0, 3}));

    const json shows = JsonOf(runJson({"send", "show action_mode", "show router"}));
    const json change = JsonOf(runJson({"send", "router name office", "show router"}));

    EXPECT_EQ(shows["changed"], false);
    EXPECT_EQ(shows["commands"], json({"show action_mode", "show router"}));
    ASSERT_EQ(shows["replies"].size(), 2u);
    // rfind(..., 0) == 0 is a starts-with test: the reply begins with the echoed command and then
    // its field.
    EXPECT_EQ(shows["replies"][0].get<std::string>().rfind("show action_mode\r\naction_mode: ", 0), 0u)
        << shows["replies"][0];
    EXPECT_EQ(change["changed"], true);
    // The second reply is the "show router" after the rename, so it shows the new name.
    EXPECT_NE(change["replies"][1].get<std::string>().find("name: office\r\n"), std::string::npos);
}

TEST_F(KvxctlJsonTest, SendMasksThePasswordACommandSetsInCommandsAndReplies) {
    startDevice(Via::Lan, SampleItems({4, 0, 3}));

    const KvxctlRun run = runJson({"send", "bband password pw-9x", "show action_mode"});
    const json report = JsonOf(run);

    EXPECT_EQ(report["commands"], json({"bband password ********", "show action_mode"}));
    EXPECT_EQ(report["replies"][0].get<std::string>().rfind("bband password ********\r\n", 0), 0u)
        << report["replies"][0];
    // The plain password appears nowhere on stdout, not in commands and not in replies.
    EXPECT_EQ(run.out.find("pw-9x"), std::string::npos) << run.out;
}

TEST_F(KvxctlJsonTest, DiffAndPortsNeedNoDeviceAndReportTheirLists) {
    // Only the configuration is written and no simulator is started: diff and ports must work
    // without a device.
    backup::testing::WriteConfig(dir.path(), saveInfo);
    backup::ItemTable older = SampleItems({4, 0, 3});
    backup::ItemTable newer = older;
    newer.groups[2][1] = "router name \x91\xe5\x8d\xe3\x1b";  // 大阪 and an escape byte
    dir.write("a.sav", ArchiveOf(TitleOf(saveInfo), older));
    dir.write("b.sav", ArchiveOf(TitleOf(saveInfo), newer));

    const KvxctlRun same = runJson({"diff", "a.sav", "a.sav"});
    const KvxctlRun differ = runJson({"diff", "a.sav", "b.sav"});
    const KvxctlRun broken = runJson({"diff", "a.sav", "missing.sav"});
    const KvxctlRun ports = runJson({"ports"});

    // An archive compared with itself gives an empty list.
    EXPECT_EQ(JsonOf(same)["differences"], json::array());
    const json differences = JsonOf(differ);
    // Differing archives exit with 1 while "failed" stays false: a difference is a result, not a
    // failure.
    EXPECT_EQ(differ.exitCode, 1);
    EXPECT_EQ(differences["failed"], false);
    // Group and item are counted from 1: groups[2][1] is reported as group 3, item 2. The CP932
    // text is turned into UTF-8, and the escape byte is written out as the text \x1b.
    EXPECT_EQ(differences["differences"],
              json::array({{{"group", 3},
                            {"item", 2},
                            {"older", platform::cp932ToUtf8Lossy(older.groups[2][1])},
                            {"newer", "router name 大阪\\x1b"}}}));
    // A missing archive is a failure with exit code 2, unlike a difference.
    EXPECT_EQ(broken.exitCode, 2);
    EXPECT_EQ(JsonOf(broken)["failed"], true);
    // Only the type is checked, since the number of ports depends on the machine.
    EXPECT_TRUE(JsonOf(ports)["ports"].is_array());
}

}  // namespace
}  // namespace kvx::cli::testing
