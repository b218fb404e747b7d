// kvxctl --json config: the settings read, the change made (before and after of each changed field, the
// commands sent, passwords masked), a dry run's commands, a refusal's message, and the wait for a device that
// a commit restarted.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/cli/kvxctl_process.h"
#include "tests/platform/temp_dir.h"
#include "tests/support/sim_process.h"

namespace kvx::cli::testing {
namespace {

using Lines = std::vector<std::string>;
using nlohmann::json;

class ConfigJsonTest : public ::testing::Test {
  protected:
    void start(Lines simArgs = {}) {
        simArgs.push_back("--no-serial");
        sim.emplace(simArgs);
    }
    // The run's object; the test fails when stdout holds anything else.
    json config(const Lines& configArgs, int exitCode = 0) {
        Lines args = {"--settle", "0", "--lan", sim->lanAddress(), "--json", "config"};
        args.insert(args.end(), configArgs.begin(), configArgs.end());
        last = RunKvxctl(dir.path(), args);
        EXPECT_EQ(last.exitCode, exitCode) << last.err;
        const json object = json::parse(last.out, nullptr, false);
        EXPECT_TRUE(object.is_object() && last.out.find('\n') == last.out.size() - 1) << last.out;
        EXPECT_EQ(object.value("exit", -1), exitCode);
        return object.is_object() ? object : json::object();
    }
    Lines sent(const std::string& prefix) const {
        Lines found;
        for (const auto& line : sim->receivedCommands())
            if (line.starts_with(prefix)) found.push_back(line);
        return found;
    }

    platform::testing::TempDir dir;
    std::optional<kvx::testing::SimProcess> sim;
    KvxctlRun last;
};

TEST_F(ConfigJsonTest, ReadsReportTheSettingsTablesAndFields) {
    start();
    const json shown = config({"show", "router"});
    const json table = config({"table", "nat"});
    const json fields = config({"fields", "router"});

    EXPECT_EQ(shown["changed"], false);
    EXPECT_EQ(shown["settings"]["mode"], "bband");
    EXPECT_EQ(shown["settings"]["router"]["router-name"], "kvx907");
    EXPECT_EQ(table["changed"], false);
    EXPECT_TRUE(table["entries"].is_array()) << table;
    ASSERT_TRUE(fields["fields"].is_array());
    EXPECT_FALSE(fields["fields"].empty());
    EXPECT_EQ(fields["fields"][0].get<std::string>().rfind("router.", 0), 0u) << fields["fields"][0];
}

TEST_F(ConfigJsonTest, SetReportsTheChangeWithPasswordsMaskedAndASecondRunChangesNothing) {
    start();
    const Lines change = {"set", "router.router-name=office", "mail.mail-account[0].password=s3cret"};

    const json first = config(change);
    const std::string firstOut = last.out;
    const json second = config(change);

    EXPECT_EQ(first["changed"], true);
    EXPECT_EQ(first["restarted"], false);
    EXPECT_EQ(first["diff"]["before"]["router.router-name"], "kvx907");
    EXPECT_EQ(first["diff"]["after"]["router.router-name"], "office");
    EXPECT_EQ(first["diff"]["before"]["mail.mail-account[0].password"], "********");
    EXPECT_EQ(first["diff"]["after"]["mail.mail-account[0].password"], "(secret changed)");
    const json& commands = first["commands"];
    EXPECT_NE(std::find(commands.begin(), commands.end(), "router name office"), commands.end()) << commands;
    EXPECT_EQ(commands.back(), "savedata");
    EXPECT_EQ(firstOut.find("s3cret"), std::string::npos) << firstOut;
    EXPECT_NE(firstOut.find("********"), std::string::npos) << firstOut;
    // The password is not read back, so it counts as a change again; the name does not.
    EXPECT_FALSE(second["diff"]["after"].contains("router.router-name")) << second;
}

TEST_F(ConfigJsonTest, WhetherTheCommitRestartsIsAFactOfTheReportWhateverTheMaskedCommandsRead) {
    start();
    struct Row {
        Lines change;
        bool restart;
    };
    // A secret "start" stands masked inside the texts; the report's restart is the commit's all the same.
    const Row rows[] = {
        {{"router.router-name=office"}, false},
        {{"broadband.bband.password=start"}, true},
        {{"mail.mail-account[0].password=start"}, false},
        {{"mode=dialup", "router.router-name=restart"}, true},
    };
    for (const Row& row : rows) {
        Lines args = {"set", "--dry-run"};
        args.insert(args.end(), row.change.begin(), row.change.end());
        const json dry = config(args);
        EXPECT_EQ(dry["restart"], row.restart) << dry;
    }
    const json set = config({"set", "router.router-name=office"});
    EXPECT_EQ(set["restart"], false);
    const json restarted = config({"set", "mode=dialup"});
    EXPECT_EQ(restarted["restart"], true);
    EXPECT_EQ(restarted["restarted"], true);
}

TEST_F(ConfigJsonTest, DryRunListsWhatWouldBeSentAndRefusalsGiveTheWindowsMessage) {
    start();
    const json dry = config({"set", "--dry-run", "router.router-name=office"});
    const json refused = config({"set", "router.rts-threshold=3001"}, 1);

    EXPECT_EQ(dry["changed"], true);
    EXPECT_EQ(dry["commands"], json::array());
    EXPECT_EQ(dry["would_send"], json({"router name office", "action_mode select bband", "savedata"}));
    EXPECT_TRUE(sent("router name").empty());
    EXPECT_EQ(refused["failed"], true);
    EXPECT_EQ(refused["changed"], false);
    EXPECT_EQ(refused["msg"], "ＲＴＳ機能の入力に間違いがあります。 (router.rts-threshold)");
    EXPECT_EQ(refused["reason"],
              "the value given for router.rts-threshold was refused before anything was sent to the device");
    EXPECT_EQ(refused["diff"]["after"]["router.rts-threshold"], "3001");
}

// A set the device refuses ends the run (config set, or an addition of config table --ensure); what went out
// before it is taken back with "savedata cancel". Once the device confirms that, the run changed nothing (it
// began with the same revert); with --keep-pending the revert also dropped what earlier runs left, and a
// revert the device refuses leaves the sets in place.
TEST_F(ConfigJsonTest, ASetTheDeviceRefusesIsTakenBackAndReportedUnchanged) {
    const std::string takenBack =
        "kvxctl: the commands sent were taken back (\"savedata cancel\"): nothing was committed\n";
    const Lines set = {"set", "router.router-name=office", "router.syslog-facility=5"};
    const Lines setSent = {"router name office", "syslog facility 5"};
    const Lines keepPending = {"set", "--keep-pending", "router.router-name=office",
                               "router.syslog-facility=5"};
    dir.write("hosts.json", R"({"entries": ["1 192.168.0.20 printer", "2 10.0.0.2 nas"]})");
    const struct {
        const char* name;
        Lines simArgs;
        Lines args;
        Lines sent;
        bool changed;
        bool saysTakenBack;
        std::size_t cancels;  // the "savedata cancel" sent; a refused one is tried RETRY (3) times
    } cases[] = {
        {"revert confirmed", {"--error", "syslog facility"}, set, setSent, false, true, 2},
        {"with --keep-pending", {"--error", "syslog facility"}, keepPending, setSent, true, true, 1},
        {"revert refused",
         {"--error", "syslog facility", "--error", "savedata cancel"},
         keepPending,
         setSent,
         true,
         false,
         3},
        {"table --ensure",
         {"--error", "host add 2"},
         {"table", "host", "--ensure", "hosts.json"},
         {"host add 1 192.168.0.20 printer", "host add 2 10.0.0.2 nas"},
         false,
         true,
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.simArgs);
        const json refused = config(c.args, 1);
        EXPECT_EQ(refused["changed"], c.changed) << refused;
        EXPECT_EQ(refused["committed"], false) << refused;
        EXPECT_EQ(refused["commands"], json(c.sent)) << refused;
        EXPECT_EQ(last.err.find(takenBack) != std::string::npos, c.saysTakenBack) << last.err;
        EXPECT_EQ(sent("savedata cancel").size(), c.cancels);
        EXPECT_TRUE(sent("savedata\\r").empty());
    }
}

TEST_F(ConfigJsonTest, AwaitsTheDeviceThatTheCommitRestarted) {
    start({"--restart-ms", "1500", "--firmware", "1.07"});

    const json restarted = config({"set", "--await-restart=60", "router.channel=3"});

    EXPECT_EQ(restarted["restarted"], true) << restarted;
    EXPECT_NE(restarted["version"].get<std::string>().find("1.07"), std::string::npos) << restarted;
    EXPECT_EQ(restarted["commands"].back(), "savedata restart");
    EXPECT_EQ(sent("savedata restart").size(), 1u);
}

}  // namespace
}  // namespace kvx::cli::testing
