// kvxctl config as a script uses it against the simulated device: the settings utility's start-up and close
// around each run, values read and written through the pages' checks, commits and reverts, and the commands
// the device received.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "tests/cli/kvxctl_process.h"
#include "tests/platform/temp_dir.h"
#include "tests/support/sim_process.h"

namespace kvx::cli::testing {
namespace {

using Lines = std::vector<std::string>;

class ConfigCommandTest : public ::testing::Test {
  protected:
    // Each test starts with a fresh simulated device built from simArgs(). Tests that need other
    // options or a clean device call sim.emplace again, which replaces it.
    void SetUp() override { sim.emplace(simArgs()); }
    static Lines simArgs() { return {"--no-serial"}; }

    KvxctlRun config(const Lines& configArgs) {
        // Remember where this run's commands start in the device's log, so that afterStartup
        // ignores the earlier runs against the same device.
        lastRunFrom = sim->receivedCommands().size();
        // The global options go before the "config" subcommand. "--settle 0" is passed to every
        // run here.
        Lines args = {"--settle", "0", "--lan", sim->lanAddress(), "config"};
        args.insert(args.end(), configArgs.begin(), configArgs.end());
        return RunKvxctl(dir.path(), args);
    }
    // The commands the device received in the last config run after the start-up's "timeout disable".
    Lines afterStartup() const {
        Lines all = sim->receivedCommands();
        // min clamps the cut for when sim was replaced after the last run and its log is shorter
        // than lastRunFrom. A run whose start-up never sent "timeout disable" yields no lines.
        all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(lastRunFrom, all.size())));
        // The device's log writes each carriage return as a backslash and an r, so every command
        // is compared in that form.
        const auto at = std::find(all.begin(), all.end(), "timeout disable\\r");
        return at == all.end() ? Lines{} : Lines(at + 1, all.end());
    }
    // Those of them that are not show commands.
    Lines changes() const {
        Lines sent;
        for (const std::string& line : afterStartup()) {
            // Show commands are the loads. Dropping them leaves the revert, sets, commit and
            // logout.
            if (!line.starts_with("show ")) sent.push_back(line);
        }
        return sent;
    }
    std::string value(const std::string& section, const std::string& key) {
        // Reads the device's own text with the send subcommand, apart from config's decoding.
        const KvxctlRun run =
            RunKvxctl(dir.path(), {"--settle", "0", "--lan", sim->lanAddress(), "send", "show " + section});
        const std::size_t at = run.out.find("\r\n" + key + " ");
        if (at == std::string::npos) return "<missing>";
        // The start skips the CRLF, the key and one space. For example, key "name:" in
        // "...\r\nname: kvx907\r..." gives "kvx907", up to the next CR.
        const std::size_t start = at + 2 + key.size() + 1;
        return run.out.substr(start, run.out.find('\r', start) - start);
    }
    void write(const std::string& name, const std::string& text) {
        // Binary mode writes the text byte for byte, with no newline translation.
        std::ofstream(dir.path() / name, std::ios::binary) << text;
    }

    platform::testing::TempDir dir;
    // Held in an optional so that a test can replace the device with emplace.
    std::optional<kvx::testing::SimProcess> sim;
    std::size_t lastRunFrom = 0;
};

// After the start-up, a run that neither set nor reverted anything sends only this logout pair.
void ExpectOnlyLogout(const Lines& sent, const std::string& what) {
    EXPECT_EQ(sent, (Lines{"timeout enable\\r", "exit\\r"})) << what;
}

// What a set or apply sends when it sets nothing: the revert of earlier runs' leftovers, then the logout.
void ExpectOnlyRevertAndLogout(const Lines& sent, const std::string& what) {
    // Even a run that sets nothing sends the revert, which precedes its loads.
    EXPECT_EQ(sent, (Lines{"savedata cancel\\r", "timeout enable\\r", "exit\\r"})) << what;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(ConfigCommandTest, ShowReadsEveryAreaOfTheModeBetweenStartUpAndLogout) {
    const KvxctlRun run = config({"show"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The mode line comes first, before any area's fields.
    EXPECT_TRUE(run.out.starts_with("mode = bband\n")) << run.out;
    for (const char* line :
         {"router.router-name = kvx907\n", "router.lan0-address = 192.168.0.1\n", "router.lan0-mask = 24\n",
          "router.nat = enable\n", "router.ether-mode = auto\n", "router.channel = 11\n",
          "router.masq-address = \n", "router.dhcps[1].range-start = 192.168.1.2\n"}) {
        EXPECT_TRUE(Has(run.out, line)) << line << "\n" << run.out;
    }
    // Fields belonging to other modes are left out of a broadband show.
    EXPECT_FALSE(Has(run.out, "router.lan1-address")) << "a dial-up field";
    EXPECT_FALSE(Has(run.out, "router.default-gateway")) << "an access-point field";

    const Lines all = sim->receivedCommands();
    // Searched over every command the device received, not only the ones after the start-up.
    EXPECT_NE(std::find(all.begin(), all.end(), "show action_mode\\r"), all.end());
    const Lines after = afterStartup();
    ASSERT_GE(after.size(), 2u);
    // The run's last two commands are the logout.
    EXPECT_EQ(Lines(after.end() - 2, after.end()), (Lines{"timeout enable\\r", "exit\\r"}));
    ExpectOnlyLogout(changes(), "a show changes nothing");
}

TEST_F(ConfigCommandTest, SerialConsoleRunsTheSameStartUpAndClose) {
    // A second device with telnet off, reached through its serial path; the fixture's LAN device
    // takes no part here.
    kvx::testing::SimProcess serial({"--no-telnet"});
    const KvxctlRun run = RunKvxctl(dir.path(), {"--settle", "0", "--serial", serial.serialPath(), "config",
                                                 "set", "router.router-name=serial"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Lines all = serial.receivedCommands();
    Lines sent;
    for (const std::string& line : all) {
        if (!line.starts_with("show ")) sent.push_back(line);
    }
    // The serial session is taken from "ATT1" onward, with the loads removed. Everything after it
    // must match exactly: a bare CR, the start-up, the revert, the set, the mode select with the
    // commit, then the logout.
    const auto start = std::find(sent.begin(), sent.end(), "ATT1\\r");
    ASSERT_NE(start, sent.end());
    EXPECT_EQ(Lines(start, sent.end()),
              (Lines{"ATT1\\r", "\\r", "timeout disable\\r", "savedata cancel\\r", "router name serial\\r",
                     "action_mode select bband\\r", "savedata\\r", "timeout enable\\r", "exit\\r"}));
}

TEST_F(ConfigCommandTest, ShowDecodesTextsAndNamesAreasOnly) {
    // A non-ASCII name is stored on the device and must come back through show as the same text.
    ASSERT_EQ(config({"set", "router.router-name=事務所"}).exitCode, 0);
    const KvxctlRun run = config({"show", "router"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Has(run.out, "router.router-name = 事務所\n")) << run.out;

    const KvxctlRun unknown = config({"show", "no-such-area"});
    // These tests expect exit code 2 for names and arguments kvxctl does not know. Exit code 1 is
    // for values that are refused and for device errors.
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(Has(unknown.err, "no-such-area")) << unknown.err;
}

TEST_F(ConfigCommandTest, JsonRoundTripsWithNothingSetWhenNothingChanged) {
    const KvxctlRun shown = config({"show", "--json"});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_TRUE(Has(shown.out, "\"mode\": \"bband\"")) << shown.out;
    EXPECT_TRUE(Has(shown.out, "\"router-name\": \"kvx907\"")) << shown.out;
    // The shown JSON is written out unchanged and applied back.
    write("settings.json", shown.out);

    const KvxctlRun applied = config({"apply", "settings.json"});
    EXPECT_EQ(applied.exitCode, 0) << applied.err;
    EXPECT_EQ(applied.out, "");
    // Nothing differs, so apply prints nothing. It still sends the revert, but no set and no
    // commit.
    ExpectOnlyRevertAndLogout(changes(), "nothing differs, nothing is set or committed");
}

TEST_F(ConfigCommandTest, PasswordsAreNeverShownAndTheirPlaceholderChangesNothing) {
    const KvxctlRun set = config({"set", "mail.mail-account[0].password=s3cret"});
    ASSERT_EQ(set.exitCode, 0) << set.err;
    const Lines sent = changes();
    // The password itself goes to the device in the mail password command.
    EXPECT_NE(std::find_if(
                  sent.begin(), sent.end(),
                  [](const std::string& l) { return l.starts_with("mail password ") && Has(l, "s3cret"); }),
              sent.end());

    const KvxctlRun shown = config({"show", "mail"});
    // Show prints the placeholder instead, and neither the text nor the JSON output holds the
    // password.
    EXPECT_TRUE(Has(shown.out, "mail.mail-account[0].password = ********\n")) << shown.out;
    const KvxctlRun json = config({"show", "--json"});
    EXPECT_FALSE(Has(shown.out + json.out, "s3cret"));
    write("saved.json", json.out);
    EXPECT_EQ(config({"apply", "saved.json"}).exitCode, 0);
    // Applying the JSON, whose password is the placeholder, changes nothing.
    ExpectOnlyRevertAndLogout(changes(), "the placeholder is no change");
}

TEST_F(ConfigCommandTest, ApplySendsWhatTheEditedFileChanges) {
    std::string json = config({"show", "--json"}).out;
    // Replaces only the first occurrence of from in the shown JSON.
    const auto replace = [&json](const std::string& from, const std::string& to) {
        const std::size_t at = json.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        json.replace(at, from.size(), to);
    };
    replace("\"router-name\": \"kvx907\"", "\"router-name\": \"branch\"");
    replace("\"nat\": \"enable\"", "\"nat\": \"disable\"");
    write("edited.json", json);

    const KvxctlRun run = config({"apply", "edited.json"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // apply prints each command it sent on its own line, with the CR written as a backslash and an
    // r. The area's stores come first, then the mode select and the plain commit.
    EXPECT_EQ(run.out,
              "router name branch\\r\nrouter nat disable\\r\naction_mode select bband\\r\nsavedata\\r\n");
    EXPECT_EQ(changes(),
              (Lines{"savedata cancel\\r", "router name branch\\r", "router nat disable\\r",
                     "action_mode select bband\\r", "savedata\\r", "timeout enable\\r", "exit\\r"}));
    // The device itself now holds nat as 0.
    EXPECT_EQ(value("router", "nat:"), "0");
}

// Shown values go to another device: what it receives, after its own start-up.
Lines ApplyToAnotherDevice(const std::filesystem::path& dir, const std::string& file) {
    // A fresh device for each call. Commands up to its own "timeout disable", and its loads, are
    // dropped. If that start-up line is missing, the loop starts at the end and nothing is
    // collected.
    kvx::testing::SimProcess other({"--no-serial"});
    const KvxctlRun run = RunKvxctl(dir, {"--settle", "0", "--lan", other.lanAddress(), "config", "apply", file});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const Lines all = other.receivedCommands();
    const auto at = std::find(all.begin(), all.end(), "timeout disable\\r");
    Lines sent;
    for (auto line = at == all.end() ? at : at + 1; line != all.end(); ++line) {
        if (!line->starts_with("show ")) sent.push_back(*line);
    }
    return sent;
}

bool Sent(const Lines& sent, const std::string& command) {
    return std::find(sent.begin(), sent.end(), command) != sent.end();
}

// Texts a user typed that hold the keys of the lines after them are shown as typed, and every other field as
// the device holds it; applied to another device they set only themselves.
TEST_F(ConfigCommandTest, ValuesHoldingKeysNeverChangeAnotherField) {
    // Each value holds text that reads like the keys of later lines in the device's show output,
    // such as "nat: 0" or "chanel: 3". If show took them as keys, the neighbouring fields would
    // show those embedded values.
    const Lines texts = {"router.router-name=gw nat: 0",
                         "router.ess-id=lab chanel: 3 rts: 9 mac_filter: 1",
                         "router.dhcps[0].domain-name=x.jp default_address: 10.9.9.9",
                         "clock.daytime-server=ntp time: 5 unit: 0",
                         "mail.mail-account[0].acount=a server: evil user_id: x apop: 1"};
    Lines args = {"set"};
    args.insert(args.end(), texts.begin(), texts.end());
    ASSERT_EQ(config(args).exitCode, 0);

    const KvxctlRun shown = config({"show"});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    // The neighbours keep their own values: nat stays enable, channel stays 11, and the mail
    // server and user id stay empty.
    for (const char* line :
         {"router.router-name = gw nat: 0\n", "router.nat = enable\n", "router.channel = 11\n",
          "router.rts-threshold = 2347\n", "router.fragment-threshold = 2346\n", "router.mac-filter = disable\n",
          "router.dhcps[0].default-address = 192.168.0.1\n", "clock.daytime-interval = 24\n",
          "mail.mail-account[0].server = \n", "mail.mail-account[0].user-id = \n"}) {
        EXPECT_TRUE(Has(shown.out, line)) << line << shown.out;
    }

    write("shown.json", config({"show", "--json"}).out);
    const Lines sent = ApplyToAnotherDevice(dir.path(), "shown.json");
    EXPECT_TRUE(Sent(sent, "router name gw nat: 0\\r"));
    EXPECT_TRUE(Sent(sent, "mail acount 1 a server: evil user_id: x apop: 1\\r"));
    // These are the commands the embedded texts would produce if they were read as fields. None of
    // them may reach the other device.
    for (const char* wrong : {"router nat disable", "wireless chanel 3", "wireless rts 9", "wireless mac_filter enable",
                              "dhcps default_address lan0 10.9.9.9", "daytime time 5", "mail server 1 evil",
                              "mail user_id 1 x", "mail apop 1 enable"}) {
        EXPECT_TRUE(std::none_of(sent.begin(), sent.end(),
                                 [wrong](const std::string& line) { return line.starts_with(wrong); }))
            << wrong;
    }
}

// Texts as long as their edits take (64 bytes) are shown whole and set whole on another device.
TEST_F(ConfigCommandTest, SixtyFourByteTextsGoFromShowToApplyWhole) {
    // Each text is 1 + 62 + 1 = 64 bytes, with distinct end letters, so a cut at either end would
    // show.
    const std::string name = "n" + std::string(62, '-') + "N", ess = "e" + std::string(62, '-') + "E";
    const std::string domain = "d" + std::string(62, '-') + "D", server = "s" + std::string(62, '-') + "S";
    const std::string account = "m" + std::string(62, '-') + "M";
    ASSERT_EQ(config({"set", "router.router-name=" + name, "router.ess-id=" + ess,
                      "router.dhcps[1].domain-name=" + domain, "clock.daytime-server=" + server,
                      "mail.mail-account[3].server=" + account})
                  .exitCode,
              0);
    // Read from the device directly: the full 64 bytes were stored.
    EXPECT_EQ(value("router", "name:"), name);

    const KvxctlRun shown = config({"show", "--json"});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    for (const std::string& text : {name, ess, domain, server, account}) {
        EXPECT_TRUE(Has(shown.out, "\"" + text + "\"")) << text << shown.out;
    }
    write("shown.json", shown.out);
    const Lines sent = ApplyToAnotherDevice(dir.path(), "shown.json");
    // The indices turn into the device's numbers here: mail-account[3] is mail account 4, and
    // dhcps[1] is lan1.
    for (const std::string& command : {"router name " + name, "wireless ess_id " + ess,
                                       "dhcps domain_name lan1 " + domain, "daytime server " + server,
                                       "mail server 4 " + account}) {
        EXPECT_TRUE(Sent(sent, command + "\\r")) << command;
    }
}

// Every case exits 2 before the revert, so after the start-up only the logout may be sent.
TEST_F(ConfigCommandTest, ApplyRefusesUnknownNamesBeforeSendingAnything) {
    struct Case {
        std::string json;
        int exitCode;
        std::string message;
    } const cases[] = {
        {"{\"router\": {\"no-such-field\": \"1\"}}", 2, "no-such-field"},
        {"{\"nowhere\": {}}", 2, "nowhere"},
        {"{\"router\": {\"lan1-address\": \"10.0.0.1\"}}", 2, "lan1-address"},  // dial-up only
        {"{\"mode\": \"ta\", \"router\": {}}", 2, "router"},                    // no router in TA mode
        {"{\"router\": {\"nat\": 1}}", 2, "not a text"},
        {"[1, 2]", 2, "not a JSON object"},
        {"{\"router\": ", 2, "not JSON"},
    };
    for (const Case& c : cases) {
        write("bad.json", c.json);
        const KvxctlRun run = config({"apply", "bad.json"});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.json << "\n" << run.err;
        EXPECT_TRUE(Has(run.err, c.message)) << c.json << "\n" << run.err;
        for (const std::string& line : changes()) {
            EXPECT_TRUE(line == "timeout enable\\r" || line == "exit\\r") << c.json << " sent " << line;
        }
    }
}

TEST_F(ConfigCommandTest, SetCommitsWithRestartOnlyWhenAStoredCommandNeedsIt) {
    // Neither stored command needs a restart, so the commit is a plain "savedata" followed by the
    // logout.
    const KvxctlRun plain = config({"set", "router.router-name=office", "router.syslog-facility=5"});
    EXPECT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(changes(),
              (Lines{"savedata cancel\\r", "router name office\\r", "syslog facility 5\\r",
                     "action_mode select bband\\r", "savedata\\r", "timeout enable\\r", "exit\\r"}));

    // Replaces the device, so this run starts from the simulator's starting values, not from the
    // first run's changes.
    sim.emplace(simArgs());
    // Channel and ether mode need a restart, so the commit is "savedata restart" and the session
    // ends with it. The stores follow the table's order, ether before wireless, not the order the
    // arguments were given in.
    const KvxctlRun restart = config({"set", "router.channel=3", "router.ether-mode=100_full"});
    EXPECT_EQ(restart.exitCode, 0) << restart.err;
    EXPECT_EQ(changes(), (Lines{"savedata cancel\\r", "ether mode 100_full\\r", "wireless chanel 3\\r",
                                "action_mode select bband\\r", "savedata restart\\r"}))
        << "the table's order; no logout while the device restarts";
}

TEST_F(ConfigCommandTest, ModeChangeIsCommittedWithARestart) {
    // Changing the mode commits with a restart, and the dial-up LAN1 address is sent with /24
    // appended.
    const KvxctlRun run = config({"set", "mode=dialup", "router.lan1-address=192.168.20.1"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(changes(), (Lines{"savedata cancel\\r", "router address lan1 192.168.20.1/24\\r",
                                "action_mode select dialup\\r", "savedata restart\\r"}));
    EXPECT_EQ(value("action_mode", "action_mode:"), "1");
}

// The clock dialog's 更新 sets the device's date and time too when its action takes them from the PC or
// from the manual fields; a change of the clock's fields alone commits, and a clock given its present values
// sends nothing.
TEST_F(ConfigCommandTest, ClockStoresAsTheClockDialogWithItsDateAndTime) {
    // Date and time commands as the log writes them, with the trailing CR as a backslash and an r.
    const std::regex date(R"(date \d{4}/\d{2}/\d{2}\\r)");
    const std::regex time(R"(time \d{2}:\d{2}:\d{2}\\r)");
    struct Case {
        Lines assignments;
        // daytime is the first command expected after the revert. dateAndTime says whether the
        // last two stored commands must be a date and a time.
        std::string daytime;  // the first command
        bool dateAndTime;
    };
    const Case cases[] = {
        {{"clock.daytime-action=manual"}, "daytime action manual\\r", true},
        {{"clock.daytime-interval=6"}, "daytime time 6\\r", true},  // still manual
        {{"clock.daytime-action=auto", "clock.daytime-server=10.0.0.1"}, "daytime action auto\\r", false},
        {{"clock.daytime-action=pc"}, "daytime action pc\\r", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assignments.front());
        Lines args = {"set"};
        args.insert(args.end(), c.assignments.begin(), c.assignments.end());
        const KvxctlRun run = config(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Lines sent = changes();
        ASSERT_GE(sent.size(), 6u);
        EXPECT_EQ(sent[0], "savedata cancel\\r");
        EXPECT_EQ(sent[1], c.daytime);
        // The last four commands are the commit and the logout, and the stored ones lie between
        // the revert and them.
        const Lines commit(sent.end() - 4, sent.end());
        EXPECT_EQ(commit,
                  (Lines{"action_mode select bband\\r", "savedata\\r", "timeout enable\\r", "exit\\r"}));
        const Lines stored(sent.begin() + 1, sent.end() - 4);
        if (c.dateAndTime) {
            ASSERT_GE(stored.size(), 3u);
            EXPECT_TRUE(std::regex_match(stored[stored.size() - 2], date)) << stored[stored.size() - 2];
            EXPECT_TRUE(std::regex_match(stored.back(), time)) << stored.back();
        } else {
            EXPECT_TRUE(std::none_of(stored.begin(), stored.end(), [](const std::string& line) {
                return line.starts_with("date ") || line.starts_with("time ");
            })) << "the time server sets the clock";
        }
    }

    // Case 2 left the interval at 6 and case 4 left the action at pc, so these values equal the
    // present ones.
    const KvxctlRun same = config({"set", "clock.daytime-action=pc", "clock.daytime-interval=6"});
    EXPECT_EQ(same.exitCode, 0) << same.err;
    ExpectOnlyRevertAndLogout(changes(), "present values are no change");
}

TEST_F(ConfigCommandTest, DryRunPrintsTheCommandsAndSendsNone) {
    // The WEP key needs a restart commit, and its value is masked in the printed commands.
    const KvxctlRun run =
        config({"set", "--dry-run", "router.router-name=a b", "router.wep-key[1]=0xA1b2C3d4E5"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "router name a b\\r\nwireless security key 1 ********\\r\naction_mode select bband\\r\n"
              "savedata restart\\r\n");
    // A dry run sends not even the revert, and the device keeps its starting name.
    EXPECT_EQ(changes(), (Lines{"timeout enable\\r", "exit\\r"}));
    EXPECT_EQ(value("router", "name:"), "kvx907");
}

TEST_F(ConfigCommandTest, RefusedValuesGiveTheWindowsMessageAndSendNothing) {
    struct Case {
        Lines assignments;
        int exitCode;
        std::string message;
    } const cases[] = {
        {{"router.rts-threshold=3001"}, 1, "ＲＴＳ機能の入力に間違いがあります。"},
        {{"router.fragment-threshold=255"}, 1, "フラグメンテーション機能の入力に間違いがあります。"},
        {{"router.lan0-address=192.168.0"}, 1, "ルータのLAN0アドレスの入力に間違いがあります。"},
        {{"router.wep-key[2]=0x123456789"}, 1, "暗号キー３の入力に間違いがあります。"},
        {{"router.router-name=a\rsavedata"}, 1, "ルータ名の入力に間違いがあります。"},
        {{"router.router-name=\xF0\x9F\x98\x80"}, 1, "ルータ名の入力に間違いがあります。"},
        {{"router.lan0-address=192.168.0.1/24"}, 1, "ルータのLAN0アドレスの入力に間違いがあります。"},
        {{"router.dhcps[0].range-start=192.168.0.10."}, 1, "割り当て開始アドレスの入力に間違いがあります。"},
        {{"broadband.bband.address=1.2.3.4/24", "broadband.bband.mtu=1400"},
         1,
         "ルータのＷＡＮ０アドレスの入力に間違いがあります。"},
        {{"broadband.bband.gateway=10.0.0.1.1"}, 1, "デフォルトゲートウェイの入力に間違いがあります。"},
        {{"router.router-name=" + std::string(65, 'x')}, 1, "at most 64 bytes"},
        {{"router.nat=on"}, 1, "disable|enable"},
        {{"router.channel=15"}, 1, "1-14"},
        // Both pages refuse, each with its own message; the valid value of the first page is not sent either.
        {{"router.router-name=ok", "router.lan0-address=1.2.3", "router.syslog-facility=24"},
         1,
         "ファシリティの入力に間違いがあります。"},
        {{"router.no-such-field=1"}, 2, "no-such-field"},
        {{"router.lan1-address=10.0.0.1"}, 2, "lan1-address"},
        {{"mode=router"}, 2, "ta|dialup|bband|access"},
        {{"router-name=x"}, 2, "AREA.FIELD=VALUE"},
    };
    for (const Case& c : cases) {
        Lines args = {"set"};
        args.insert(args.end(), c.assignments.begin(), c.assignments.end());
        const KvxctlRun run = config(args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.assignments.front() << "\n" << run.err;
        EXPECT_TRUE(Has(run.err, c.message)) << c.assignments.front() << "\n" << run.err;
        EXPECT_EQ(run.out, "");
        // A value the pages refuse is found after the loads, which the revert of leftovers precedes.
        for (const std::string& line : changes()) {
            // Only a value refusal, which is exit 1, comes after the revert. Name errors, which
            // are exit 2, stop before it.
            EXPECT_TRUE(line == "timeout enable\\r" || line == "exit\\r" ||
                        (c.exitCode == 1 && line == "savedata cancel\\r"))
                << c.assignments.front() << " sent " << line;
        }
    }
}

// The DHCP client and PPPoE exclude each other whichever of them a run sets, as the broadband sheet's 更新
// checks them whichever page was visited.
TEST_F(ConfigCommandTest, DhcpClientAndPppoeAreCheckedWhicheverIsSet) {
    const std::string message = "DHCPクライアントとPPPoE接続は同時に動作しません。";
    const KvxctlRun pppoe = config({"set", "broadband.bband.pppoe-active=enable"});
    EXPECT_EQ(pppoe.exitCode, 1) << pppoe.err;
    EXPECT_TRUE(Has(pppoe.err, message)) << pppoe.err;

    // Turning the DHCP client off in the same run satisfies the check, so PPPoE is stored.
    const KvxctlRun both = config({"set", "broadband.bband.active=disable", "broadband.bband.pppoe-active=enable"});
    ASSERT_EQ(both.exitCode, 0) << both.err;
    EXPECT_EQ(value("bband", "pppoe_active:"), "1");

    // With PPPoE stored, turning the client on alone is refused. The message names both fields
    // even though only one was given.
    const KvxctlRun dhcp = config({"set", "broadband.bband.active=enable"});
    EXPECT_EQ(dhcp.exitCode, 1) << dhcp.err;
    EXPECT_TRUE(Has(dhcp.err, message + " (broadband.bband.pppoe-active, broadband.bband.active)")) << dhcp.err;
    // Nothing in the broadband area is sent, and the device's active flag stays 0.
    for (const std::string& line : changes()) EXPECT_FALSE(line.starts_with("bband ")) << line;
    EXPECT_EQ(value("bband", "active:"), "0");
}

TEST_F(ConfigCommandTest, AFailedStoreStopsThereAndReverts) {
    // The device is started with "--error" naming the syslog facility command, which it then
    // answers as failing.
    sim.emplace(Lines{"--no-serial", "--error", "syslog facility"});
    const KvxctlRun run = config({"set", "router.router-name=office", "router.syslog-facility=5",
                                  "router.syslog-address=192.168.0.9"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(Has(run.err, "ライトエラー")) << run.err;
    EXPECT_TRUE(Has(run.err, "syslog facility 5\\r")) << run.err;
    // The refused command is tried RETRY times (3 without a configuration file), as every exchange is.
    EXPECT_EQ(changes(),
              (Lines{"savedata cancel\\r", "router name office\\r", "syslog address 192.168.0.9\\r",
                     "syslog facility 5\\r", "syslog facility 5\\r", "syslog facility 5\\r",
                     "savedata cancel\\r", "timeout enable\\r", "exit\\r"}))
        << "nothing after the failed command; reverted, not committed";
    // The name set before the failure was reverted, so the device keeps its starting name.
    EXPECT_EQ(value("router", "name:"), "kvx907");
}

// A value whose control the window disables in the resulting state would be dropped: it is refused naming
// the field that enables it, in a dry run too; given together with that field it is set.
TEST_F(ConfigCommandTest, AValueTheWindowWouldNotStoreIsRefusedNamingWhatEnablesIt) {
    // The device is switched to dial-up and committed before the cases, so config runs in dial-up
    // mode.
    ASSERT_EQ(RunKvxctl(dir.path(), {"--settle", "0", "--lan", sim->lanAddress(), "send",
                                     "action_mode select dialup", "savedata"})
                  .exitCode,
              0);
    const std::string governs = "give dialup1.dialup[1].dns-select=manual first";
    struct Case {
        Lines args;
        int exitCode;
        std::string message;  // on stderr
        Lines sent;           // what was set and committed
    } const cases[] = {
        {{"set", "--dry-run", "dialup1.dialup[1].dns0=1.1.1.1"}, 1, governs, {}},
        {{"set", "dialup1.dialup[1].dns1=1.0.0.1", "dialup1.dialup[1].dns-select=auto"}, 1, governs, {}},
        {{"set", "dialup1.dialup[1].dns-select=manual", "dialup1.dialup[1].dns0=1.1.1.1"},
         0,
         "",
         {"dialup dns_select 1 manual\\r", "dialup dns_address 0 1 1.1.1.1\\r",
          "action_mode select dialup\\r", "savedata\\r"}},
        // Now manual: the address alone is stored; back to automatic, an address given along is refused.
        {{"set", "dialup1.dialup[1].dns1=1.0.0.1"},
         0,
         "",
         {"dialup dns_address 1 1 1.0.0.1\\r", "action_mode select dialup\\r", "savedata\\r"}},
        {{"set", "dialup1.dialup[1].dns-select=auto", "dialup1.dialup[1].dns1=8.8.8.8"},
         1,
         "dialup1.dialup[1].dns1 would not be stored",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const KvxctlRun run = config(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_TRUE(Has(run.err, c.message)) << run.err;
        Lines set;
        for (const std::string& line : changes()) {
            // Leaves only what was set and committed, without the revert and the logout.
            if (line != "savedata cancel\\r" && line != "timeout enable\\r" && line != "exit\\r")
                set.push_back(line);
        }
        EXPECT_EQ(set, c.sent);
    }

    // A file that sets both, as an edited show --json does.
    sim.emplace(simArgs());
    ASSERT_EQ(RunKvxctl(dir.path(), {"--settle", "0", "--lan", sim->lanAddress(), "send",
                                     "action_mode select dialup", "savedata"})
                  .exitCode,
              0);
    write("dns.json", R"({"dialup1": {"dialup[1].dns-select": "manual", "dialup[1].dns0": "192.0.2.53"}})");
    const KvxctlRun applied = config({"apply", "dns.json"});
    EXPECT_EQ(applied.exitCode, 0) << applied.err;
    EXPECT_TRUE(Has(applied.out, "dialup dns_address 0 1 192.0.2.53\\r")) << applied.out;
}

// A run killed or cut off between its set commands leaves them in the device's working configuration; the
// next run reverts them before it reads and sets, so it commits exactly its own change (unless told to keep
// them).
TEST_F(ConfigCommandTest, ARunCommitsOnlyWhatItSetNotWhatAnInterruptedRunLeft) {
    // The areas are all read before the first set command; the device hangs up at the mail's.
    const Lines interrupted = {"set", "router.router-name=leftover", "mail.mail-interval=20"};
    const Lines unrelated = {"set", "clock.daytime-interval=6"};
    // The lines (ending in CR) of each run on a device of its own, as the device counts them per connection.
    const auto linesOf = [this](const Lines& args) {
        sim.emplace(simArgs());
        EXPECT_EQ(config(args).exitCode, 0);
        Lines lines;
        for (const std::string& line : sim->receivedCommands())
            if (line.ends_with("\\r")) lines.push_back(line);
        return lines;
    };
    const Lines first = linesOf(interrupted);
    const auto cut = std::find(first.begin(), first.end(), "mail interval 20\\r");
    ASSERT_NE(cut, first.end());
    // One past the mail set command's index is the number of lines through that command. For
    // example, if it is the 40th line, dropAt is 40, and a device dropping after that many lines
    // hangs up right after receiving it.
    const std::size_t dropAt = static_cast<std::size_t>(cut - first.begin()) + 1;
    // The unrelated run must send fewer lines than dropAt, or the device would cut it off too.
    ASSERT_LT(linesOf(unrelated).size(), dropAt) << "the unrelated run must end before the device hangs up";

    for (const bool keepPending : {false, true}) {
        SCOPED_TRACE(keepPending ? "--keep-pending" : "default");
        // Each pass gets its own device that hangs up after dropAt lines, so the router name set
        // before the mail's command is left pending.
        sim.emplace(Lines{"--no-serial", "--drop-after", std::to_string(dropAt)});
        EXPECT_NE(config(interrupted).exitCode, 0) << "the device hung up at the mail's set command";
        EXPECT_EQ(value("router", "name:"), "leftover") << "the first set command is pending";

        Lines args = unrelated;
        if (keepPending) args.push_back("--keep-pending");
        const KvxctlRun run = config(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const Lines after = afterStartup();
        // The revert is the first command after the start-up exactly when --keep-pending is not
        // given.
        EXPECT_EQ(!after.empty() && after.front() == "savedata cancel\\r", !keepPending);
        EXPECT_EQ(value("daytime", "time:"), "6");
        // With --keep-pending the leftover name is committed along with the clock change. Without
        // it the name is reverted to the starting value.
        EXPECT_EQ(value("router", "name:"), keepPending ? "leftover" : "kvx907");
    }
}

// The commit that restarts the device is refused explicitly: it commits nothing and fails the run, naming the
// command, and the session then logs out, since the device stays logged in. A device that goes quiet after
// "savedata restart" is asked, over the same line, what it stored ("savedata cancel", then the loads): one
// that answers is not restarting, and one that stored nothing fails the run the same way. The same over
// telnet and the serial console.
TEST(ConfigCommitRefusal, ARefusedRestartCommitFailsTheRunAndLogsOut) {
    const struct {
        const char* name;
        bool serial;
        const char* fault;
        int exitCode;
        // tail lists the commands expected, in order, right after the channel set, before the
        // closing logout.
        Lines tail;  // from the commit's mode command on
    } cases[] = {
        {"refused over telnet", false, "--error", 1, {"action_mode select bband\\r", "savedata restart\\r"}},
        {"refused over serial", true, "--error", 1, {"action_mode select bband\\r", "savedata restart\\r"}},
        {"silent over telnet",
         false,
         "--silent",
         1,
         {"action_mode select bband\\r", "savedata restart\\r", "savedata cancel\\r"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::testing::TempDir dir;
        // The fault option applies to "savedata restart": "--error" makes the device refuse it,
        // and "--silent" leaves it unanswered. The silent case expects a revert to follow the
        // commit.
        kvx::testing::SimProcess sim({c.serial ? "--no-telnet" : "--no-serial", c.fault, "savedata restart"});
        const Lines port = c.serial ? Lines{"--serial", sim.serialPath()} : Lines{"--lan", sim.lanAddress()};
        Lines args = {"--settle", "0"};
        args.insert(args.end(), port.begin(), port.end());
        for (const char* arg : {"config", "set", "router.channel=3"}) args.emplace_back(arg);
        const KvxctlRun run = RunKvxctl(dir.path(), args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        const Lines all = sim.receivedCommands();
        const auto from = std::find(all.begin(), all.end(), "wireless chanel 3\\r");
        ASSERT_NE(from, all.end());
        // Taken from the command after the channel set, so it starts at the commit's mode select.
        const Lines tail(from + 1, all.end());
        // At least the expected commands plus the closing logout pair.
        ASSERT_GE(tail.size(), c.tail.size() + 2);
        EXPECT_EQ(Lines(tail.begin(), tail.begin() + static_cast<std::ptrdiff_t>(c.tail.size())), c.tail);
        EXPECT_EQ(Lines(tail.end() - 2, tail.end()), (Lines{"timeout enable\\r", "exit\\r"}));
        // The restart commit is sent once only.
        EXPECT_EQ(std::count(tail.begin(), tail.end(), "savedata restart\\r"), 1);
        // The error carries the window's message and names the failing command.
        EXPECT_TRUE(Has(run.err, "設定情報を反映できませんでした。(04)")) << run.err;
        EXPECT_TRUE(Has(run.err, "\"savedata restart\\r\" failed")) << run.err;
    }
}

TEST_F(ConfigCommandTest, AFailedLoadSaysReadErrorAndLogsOut) {
    // The device fails "show dns". The show stops at that load with a read error naming the
    // command and prints nothing to stdout. After the start-up only the logout is sent.
    sim.emplace(Lines{"--no-serial", "--error", "show dns"});
    const KvxctlRun run = config({"show"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(Has(run.err, "リードエラー")) << run.err;
    EXPECT_TRUE(Has(run.err, "show dns\\r")) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(changes(), (Lines{"timeout enable\\r", "exit\\r"}));
}

TEST(ConfigFieldsCommand, ListsWhatEachFieldTakesAndWhereWithoutADevice) {
    platform::testing::TempDir dir;
    // No --lan or --serial is given, so the listing needs no device. Each line is the name, two
    // spaces, what the field takes, two spaces, then the modes in brackets.
    const KvxctlRun run = RunKvxctl(dir.path(), {"config", "fields", "router"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    for (const char* line :
         {"router.nat  disable|enable  [dialup,bband]\n",
          "router.ether-mode  auto|100_half|100_full|10_half|10_full  [dialup,bband,access]\n",
          "router.channel  1-14  [dialup,bband,access]\n",
          "router.rts-threshold  number 0-3000, at most 18 bytes  [dialup,bband,access]\n",
          "router.router-name  text, at most 64 bytes  [dialup,bband,access]\n",
          "router.lan1-address  address, at most 18 bytes  [dialup]\n",
          "router.default-gateway  address, at most 18 bytes  [access]\n"}) {
        EXPECT_TRUE(Has(run.out, line)) << line << "\n" << run.out;
    }
    EXPECT_EQ(RunKvxctl(dir.path(), {"config", "fields", "nowhere"}).exitCode, 2);

    // Without names: every area's fields, then every table's add fields (the number first).
    const KvxctlRun all = RunKvxctl(dir.path(), {"config", "fields"});
    EXPECT_EQ(all.exitCode, 0) << all.err;
    // The area fields come before the tables' add fields. Table lines have no mode list, and the
    // number line comes first.
    const std::size_t area = all.out.find("\nrouter.nat  disable|enable  [dialup,bband]\n");
    const std::size_t table =
        all.out.find("\nhost.number  number 1-32\nhost.address  address, at most 18 bytes\n");
    EXPECT_NE(area, std::string::npos) << all.out;
    EXPECT_NE(table, std::string::npos) << all.out;
    EXPECT_LT(area, table);
    // Each listed table's number field starts at 1.
    for (const char* name : {"nat", "ipfilter", "macfilter", "routing", "host"})
        EXPECT_TRUE(Has(all.out, "\n" + std::string(name) + ".number  number 1-")) << name;
}

}  // namespace
}  // namespace kvx::cli::testing
