// kvxctl config table against the simulated device: the table as the window's "登録情報" box shows it, and
// one command per action with the window's checks before anything is sent.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/cli/kvxctl_process.h"
#include "tests/platform/temp_dir.h"
#include "tests/support/sim_process.h"

namespace kvx::cli::testing {
namespace {

using Lines = std::vector<std::string>;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// One simulator per test, started with --no-serial, so every run in a test reaches the same device
// state over the LAN. `from` marks where the current run's commands begin in the simulator's
// cumulative log.
class ConfigTableTest : public ::testing::Test {
  protected:
    KvxctlRun table(const Lines& tableArgs) {
        // Records how many commands the simulator had logged before this run, so sent() can slice
        // off only this run's commands. A table() call used only to show a table also moves this
        // mark.
        from = sim.receivedCommands().size();
        Lines args = {"--settle", "0", "--lan", sim.lanAddress(), "config", "table"};
        args.insert(args.end(), tableArgs.begin(), tableArgs.end());
        return RunKvxctl(dir.path(), args);
    }
    // What the last run sent after the start-up's "timeout disable".
    Lines sent() const {
        const Lines all = sim.receivedCommands();
        // Clamping `from` to the log's size keeps the iterator in range: with from 5 and a 3-entry
        // log, the slice is empty instead of running past the end.
        Lines run(all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end());
        // Commands are logged with a literal backslash-r, hence "\\r". Everything up to and
        // including the start-up's "timeout disable" is dropped. A run that never got that far
        // yields an empty list, which every expected list below fails to match.
        const auto start = std::find(run.begin(), run.end(), "timeout disable\\r");
        return start == run.end() ? Lines{} : Lines(start + 1, run.end());
    }

    platform::testing::TempDir dir;
    // Built anew for each TEST_F, so device state carries over between the runs of one test but
    // never between tests.
    kvx::testing::SimProcess sim{{"--no-serial"}};
    std::size_t from = 0;
};

// The steps share one simulator and run in order. The second step's --keep-pending skips the
// revert a commit normally starts with, so its savedata also commits the first step's uncommitted
// nat add.
TEST_F(ConfigTableTest, AddDeleteAndClearSendOneCommandEachAndCommitOnlyWhenAsked) {
    struct Step {
        Lines args;
        Lines sent;
    } const steps[] = {
        {{"nat", "add", "number=3", "lan-address=192.168.0.10", "port=www", "protocol=tcp", "wan-address=*"},
         {"nat add 3 192.168.0.10 www tcp *\\r", "timeout enable\\r", "exit\\r"}},
        // Committed together with the uncommitted action before it.
        {{"host", "add", "number=1", "address=192.168.0.20", "host-name=printer", "--commit",
          "--keep-pending"},
         {"host add 1 192.168.0.20 printer\\r", "action_mode select bband\\r", "savedata\\r",
          "timeout enable\\r", "exit\\r"}},
        {{"nat", "delete", "3"}, {"nat del 3\\r", "timeout enable\\r", "exit\\r"}},
        {{"host", "clear", "--dry-run"}, {"timeout enable\\r", "exit\\r"}},
    };
    // Each step's log holds its own action, then the logout pair "timeout enable" and "exit". A
    // --commit step also has "action_mode select bband" and "savedata" before that pair.
    for (const Step& step : steps) {
        const KvxctlRun run = table(step.args);
        EXPECT_EQ(run.exitCode, 0) << step.args.front() << " " << step.args[1] << "\n" << run.err;
        EXPECT_EQ(sent(), step.sent) << step.args.front() << " " << step.args[1];
    }
    // Repeats the dry-run clear to check stdout. The clear is printed as the one command it would
    // send, while the loop's last step showed that nothing but the logout pair went to the device.
    const KvxctlRun dry = table({"host", "clear", "--dry-run"});
    EXPECT_EQ(dry.out, "host del 99\\r\n");
}

// A commit holds the run's own action only: what earlier runs left uncommitted is reverted first.
TEST_F(ConfigTableTest, ACommitRevertsWhatEarlierRunsLeftUncommitted) {
    // Without --commit this nat add stays in the working table, which is what the next run's
    // revert has to drop.
    ASSERT_EQ(table({"nat", "add", "number=3", "lan-address=192.168.0.10", "port=www", "protocol=tcp",
                     "wan-address=*"})
                  .exitCode,
              0);
    const KvxctlRun run =
        table({"host", "add", "number=1", "address=192.168.0.20", "host-name=printer", "--commit"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // "savedata cancel" comes first, before the run's own host add, so the commit holds only that
    // add.
    EXPECT_EQ(sent(), (Lines{"savedata cancel\\r", "host add 1 192.168.0.20 printer\\r",
                             "action_mode select bband\\r", "savedata\\r", "timeout enable\\r", "exit\\r"}));
    // The nat entry from the first run is gone from the table, so the revert removed it.
    EXPECT_FALSE(Has(table({"nat"}).out, "192.168.0.10")) << "the earlier action was reverted";
    EXPECT_TRUE(Has(table({"host"}).out, "printer"));
}

// --ensure: one session. An entry an earlier run left uncommitted (as a failed commit leaves it: in the
// working table, never stored) is reverted first and so added again; a second run sends only the start-up,
// the revert and the show; deletions come before additions, with one commit for all.
TEST_F(ConfigTableTest, EnsureBringsTheTableToTheFileInOneSessionAndOneCommit) {
    // An add with no --commit is the way to leave an uncommitted entry behind for --ensure to
    // meet.
    const KvxctlRun pending = table({"host", "add", "number=1", "address=192.168.0.20", "host-name=printer"});
    ASSERT_EQ(pending.exitCode, 0) << pending.err;
    EXPECT_TRUE(Has(pending.err,
                    "kvxctl: not committed: the next config set, config apply, or config table with --commit "
                    "or --ensure reverts it; add --commit\n"))
        << pending.err;

    // Entries may be written as a command-style line or as an object of add fields; the expected
    // commands below show both turning into the same "host add" form.
    dir.write("hosts.json", R"({"entries": ["1 192.168.0.20 printer", {"number": 2, "address": "10.0.0.2",
                                                                         "host-name": "nas"}]})");
    const KvxctlRun first = table({"host", "--ensure", "hosts.json"});
    EXPECT_EQ(first.exitCode, 0) << first.err;
    // The revert drops the pending host 1, so the first "show host" lacks it and it is added
    // again. The table is shown a second time after the additions and before the single commit.
    EXPECT_EQ(sent(), (Lines{"savedata cancel\\r", "show host\\r", "host add 1 192.168.0.20 printer\\r",
                             "host add 2 10.0.0.2 nas\\r", "show host\\r", "action_mode select bband\\r",
                             "savedata\\r", "timeout enable\\r", "exit\\r"}));

    const KvxctlRun again = table({"host", "--ensure", "hosts.json"});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    // The table already matches the file, so neither additions nor "savedata" are sent.
    EXPECT_EQ(sent(), (Lines{"savedata cancel\\r", "show host\\r", "timeout enable\\r", "exit\\r"}));

    // With purge, entries missing from the file are deleted. Host 1 differs here only in its
    // address, so it is deleted and then added again, after both deletions.
    dir.write("one.json", R"({"entries": ["1 192.168.0.21 printer"], "purge": true})");
    const KvxctlRun dry = table({"host", "--ensure", "one.json", "--dry-run"});
    EXPECT_EQ(dry.out, "host del 1\\r\nhost del 2\\r\nhost add 1 192.168.0.21 printer\\r\n");
    // A dry run only reads the table: no "savedata cancel" is sent, and the planned commands
    // appear on stdout instead.
    EXPECT_EQ(sent(), (Lines{"show host\\r", "timeout enable\\r", "exit\\r"}));
    const KvxctlRun purged = table({"host", "--ensure", "one.json"});
    EXPECT_EQ(purged.exitCode, 0) << purged.err;
    EXPECT_EQ(sent(), (Lines{"savedata cancel\\r", "show host\\r", "host del 1\\r", "host del 2\\r",
                             "host add 1 192.168.0.21 printer\\r", "show host\\r",
                             "action_mode select bband\\r", "savedata\\r", "timeout enable\\r", "exit\\r"}));
    EXPECT_FALSE(Has(table({"host"}).out, "nas"));
}

TEST_F(ConfigTableTest, ShowsTheTableAsTheWindowsBoxDoes) {
    ASSERT_EQ(table({"host", "add", "number=2", "address=10.0.0.2", "host-name=nas"}).exitCode, 0);
    const KvxctlRun run = table({"host"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "No.")) << run.out;
    // The row begins with its number preceded by two spaces, then the address.
    EXPECT_TRUE(Has(run.out, "  2 10.0.0.2")) << run.out;
    EXPECT_TRUE(Has(run.out, "nas")) << run.out;
    EXPECT_FALSE(Has(run.out, "show host")) << "the echo is not part of the box";
    // Carriage returns from the device's lines are stripped before printing.
    EXPECT_FALSE(Has(run.out, "\r")) << run.out;
    EXPECT_EQ(sent(), (Lines{"show host\\r", "timeout enable\\r", "exit\\r"}));
}

TEST_F(ConfigTableTest, TheWindowsChecksRefuseBeforeAnythingIsSent) {
    // Exit 1 means a value the window's checks refuse, reported with its message. Exit 2 means a
    // usage error: an unknown field, an unknown action or a table name that isn't handled, each
    // reported by echoing the offending text or hint.
    struct Case {
        Lines args;
        int exitCode;
        std::string message;
    } const cases[] = {
        {{"nat", "add", "number=33", "lan-address=192.168.0.10", "port=80", "protocol=tcp", "wan-address=*"},
         1,
         "番号の入力に間違いがあります。"},
        {{"nat", "add", "number=1", "lan-address=192.168.0.10", "port=syslog", "protocol=tcp",
          "wan-address=*"},
         1,
         "ポート番号の入力に間違いがあります。"},
        {{"ipfilter", "add", "number=1", "action=pass", "route=lan0", "direction=in", "source-address=*",
          "source-port=login", "protocol=tcpsyn", "destination-address=*", "destination-port=*"},
         1,
         "送信元情報のポート番号の入力に間違いがあります。"},
        {{"macfilter", "add", "number=1", "mac-address=00:80:6d:90:70:01"},
         1,
         "ＭＡＣアドレスの入力に間違いがあります。"},
        {{"routing", "delete", "0"}, 1, "番号の入力に間違いがあります。"},
        {{"host", "add", "number=1", "address=10.0.0.1"}, 1, "ホスト名の入力に間違いがあります。"},
        {{"host", "add", "number=1", "addr=10.0.0.1"}, 2, "addr=10.0.0.1"},
        {{"host", "rename", "1"}, 2, "add FIELD=VALUE"},
        {{"dns"}, 2, "no table"},
    };
    for (const Case& c : cases) {
        const KvxctlRun run = table(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.message << "\n" << run.err;
        EXPECT_TRUE(Has(run.err, c.message)) << run.err;
        EXPECT_EQ(run.out, "");
    }
    // The log stays empty across all cases, so every check runs before a connection is opened.
    EXPECT_EQ(sim.receivedCommands(), Lines{}) << "no connection is made for a refused action";
}

// A commit the device refuses fails the run with the window's message and names the refused command; the
// session still logs out. (--keep-pending: the refusal of every "savedata..." would meet the revert first.)
TEST(ConfigTableCommit, ARefusedCommitFailsTheRunNamingTheCommand) {
    platform::testing::TempDir dir;
    // The device is reached over the serial path only. The simulator is told to refuse "savedata".
    kvx::testing::SimProcess sim({"--no-telnet", "--error", "savedata"});
    const KvxctlRun run = RunKvxctl(
        dir.path(), {"--settle", "0", "--serial", sim.serialPath(), "config", "table", "host", "add",
                     "number=1", "address=192.168.0.20", "host-name=printer", "--commit", "--keep-pending"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(Has(run.err, "設定情報を反映できませんでした。(04)")) << run.err;
    EXPECT_TRUE(Has(run.err, "\"savedata\\r\" failed")) << run.err;
    const Lines all = sim.receivedCommands();
    ASSERT_GE(all.size(), 2u);
    // The last two commands are the logout pair, so the session still closes after the refused
    // commit.
    EXPECT_EQ(Lines(all.end() - 2, all.end()), (Lines{"timeout enable\\r", "exit\\r"}));
}

// --ensure whose commit is answered after its wait: the commit goes out once and the table read back after
// "savedata cancel" (what the device stored) settles it, on the same line.
TEST(ConfigTableCommit, AnEnsureWhoseCommitIsAnsweredLateIsReadBackNotResent) {
    platform::testing::TempDir dir;
    // The simulator answers "savedata" late, after kvxctl has stopped waiting for the reply.
    kvx::testing::SimProcess sim({"--no-serial", "--late", "savedata=9000"});
    dir.write("hosts.json", R"({"entries": ["1 192.168.0.20 printer"]})");
    const KvxctlRun run =
        RunKvxctl(dir.path(), {"--settle", "0", "--lan", sim.lanAddress(), "--json", "config", "table", "host",
                               "--ensure", "hosts.json", "--keep-pending"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "\"committed\":true")) << run.out;
    EXPECT_TRUE(Has(run.out, "\"commit_check\":\"read back on the same line\"")) << run.out;
    const Lines all = sim.receivedCommands();
    // Exactly one commit went out: the late answer is not taken as a reason to send it again.
    EXPECT_EQ(std::count(all.begin(), all.end(), "savedata\\r"), 1);
    const auto commit = std::find(all.begin(), all.end(), "savedata\\r");
    // After the commit, the revert and a "show host" read back what the device stored. That
    // read-back is what the JSON reports as "read back on the same line".
    EXPECT_EQ(Lines(commit, all.end()), (Lines{"savedata\\r", "savedata cancel\\r", "show host\\r",
                                              "timeout enable\\r", "exit\\r"}));
}

TEST(ConfigTableFields, ListsTheAddFieldsWithoutADevice) {
    platform::testing::TempDir dir;
    // No simulator and no --lan or --serial: listing fields needs no device.
    const KvxctlRun run = RunKvxctl(dir.path(), {"config", "fields", "nat"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Entries ending in "\n" pin the whole description of their field; the others are checked only
    // as prefixes.
    for (const char* line : {"nat.number  number 1-32\n", "nat.lan-address  address",
                             "nat.protocol  *|tcp|udp\n", "nat.wan-address  address or *"}) {
        EXPECT_TRUE(Has(run.out, line)) << line << "\n" << run.out;
    }
}

}  // namespace
}  // namespace kvx::cli::testing
