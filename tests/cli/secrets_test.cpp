// Secrets stay secret: a simulated device holding a known password in every secret field (stored passwords
// of every account, the administrator password, the WEP keys), reached over both transports, with and
// without replies that arrive a byte at a time; every output of kvxctl (stdout, stderr, the --json report
// and the session log, its payload also joined across lines) is searched for every known secret and for the
// new passwords the run sets. Only send --show-secrets shows them, as asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <thread>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/backup/backup_test_support.h"
#include "tests/cli/kvxctl_process.h"
#include "tests/platform/temp_dir.h"
#include "tests/support/sim_process.h"
#include "tests/support/via.h"

namespace kvx::cli::testing {
namespace {

using kvx::testing::Via;
using Lines = std::vector<std::string>;

// A secret field of the simulated device (state section, reply key) and the password it holds.
struct StoredSecret {
    const char* section;
    const char* key;
    const char* value;
};
const StoredSecret kStored[] = {
    {"router", "admin_password:", "Adm-S3c"},
    {"bband", "password:", "Bband-S3cret"},
    {"dialup 1", "password:", "Dial1-S3cret"},
    {"dialup 2", "password:", "Dial2-S3cret"},
    {"dialup 3", "password:", "Dial3-S3cret"},
    {"dialup 4", "password\\n  send:", "LanSend-S3cret"},
    {"dialup 4", "password\\n  recv:", "LanRecv-S3cret"},
    {"ras 1", "password:", "Ras1-S3cret"},
    {"ras 4", "password:", "Ras4-S3cret"},
    {"network", "password\\n  send:", "NetSend-S3cret"},
    {"network", "password\\n  recv:", "NetRecv-S3cret"},
    {"mail 1", "password:", "Mail1-S3cret"},
    {"mail 4", "password:", "Mail4-S3cret"},
    {"wireless", "  key0:", "Wep0-S3cret"},
    {"wireless", "  key3:", "Wep3-S3cret"},
};
// The passwords the runs set.
const char* const kNew[] = {"New-Bband-pw", "New-Mail-pw", "New-Dial-pw", "New-Apply-pw", "New-Send-pw"};

// The log's lines without time stamp and direction, joined.
std::string Payload(const std::string& log) {
    std::string joined;
    for (std::size_t from = 0; from < log.size();) {
        std::size_t end = log.find('\n', from);
        if (end == std::string::npos) end = log.size();
        const std::string line = log.substr(from, end - from);
        const std::size_t mark = line.find(' ');
        if (mark != std::string::npos) joined += line.substr(std::min(line.size(), mark + 3));
        from = end + 1;
    }
    return joined;
}

// Every output of one run (stdout, which is the --json report with --json, stderr, the session log and its
// payload joined across lines) holds none of `secrets`.
void ExpectNoneHolds(const KvxctlRun& run, const std::string& log, const std::vector<std::string>& secrets) {
    const std::pair<const char*, std::string> outputs[] = {
        {"stdout", run.out}, {"stderr", run.err}, {"session log", log}, {"session log payload", Payload(log)}};
    for (const auto& [where, text] : outputs) {
        for (const std::string& secret : secrets)
            EXPECT_EQ(text.find(secret), std::string::npos) << where << " holds " << secret << "\n" << text;
    }
}

// kvxctl with a session log over one transport of `sim`: the run and its log.
std::pair<KvxctlRun, std::string> RunLogged(const std::filesystem::path& dir, const kvx::testing::SimProcess& sim,
                                            Via via, const Lines& args) {
    Lines line = {"--settle", "0", "--session-log", "s.log"};
    if (via == Via::Lan) line.insert(line.end(), {"--lan", sim.lanAddress()});
    else line.insert(line.end(), {"--serial", sim.serialPath()});
    line.insert(line.end(), args.begin(), args.end());
    KvxctlRun run = RunKvxctl(dir, line);
    return {std::move(run), platform::testing::fileBytes(dir / "s.log")};
}

struct Row {
    Via via;
    int mode;   // the device's operating mode: 1 dial-up router, 2 broadband router
    bool slow;  // every reply a byte at a time
};

class SecretsTest : public ::testing::TestWithParam<Row> {
  protected:
    void SetUp() override {
        backup::testing::SaveInfo saveInfo;
        const auto layout = backup::testing::WriteConfig(dir.path(), saveInfo, "layout.dat");
        const auto state = dir.path() / "device.state";
        backup::testing::WriteStateFile(state, backup::testing::SampleItems(saveInfo.counts));
        {
            std::ofstream out(state, std::ios::app);
            out << "field\taction_mode\taction_mode:\t" << GetParam().mode << "\n";
            for (const StoredSecret& secret : kStored)
                out << "field\t" << secret.section << "\t" << secret.key << "\t" << secret.value << "\n";
        }
        Lines args = {"--layout", layout.string(), "--state", state.string()};
        if (GetParam().slow) {
            for (const char* prefix :
                 {"show", "bband", "mail", "dialup", "administrator", "getdata", "putdata"})
                args.insert(args.end(), {"--slow", std::string(prefix) + "=0"});
        }
        sim.emplace(args);
        saveInfo.com1 = sim->serialPath();
        saveInfo.address = sim->lanAddress();
        saveInfo.port = GetParam().via == Via::Lan ? 1 : 0;
        backup::testing::WriteConfig(dir.path(), saveInfo);
    }

    // kvxctl with the row's transport and a session log of its own; every output checked. The session log of
    // a save or a restore holds the items as the device has them (archives hold the passwords and keys): only
    // its stdout and stderr are checked there.
    KvxctlRun run(const std::string& what, Lines args, bool logHoldsTheItems = false) {
        const std::string log = "run" + std::to_string(++runs) + ".log";
        Lines line = {"--settle", "0", "--session-log", log};
        if (GetParam().via == Via::Lan)
            line.insert(line.end(), {"--lan", sim->lanAddress()});
        else
            line.insert(line.end(), {"--serial", sim->serialPath()});
        line.insert(line.end(), args.begin(), args.end());
        KvxctlRun result = RunKvxctl(dir.path(), line);
        lastLog = platform::testing::fileBytes(dir.path() / log);
        expectNoSecret(what + ": stdout", result.out);
        expectNoSecret(what + ": stderr", result.err);
        if (logHoldsTheItems) return result;
        expectNoSecret(what + ": session log", lastLog);
        expectNoSecret(what + ": session log payload joined", Payload(lastLog));
        return result;
    }

    static void expectNoSecret(const std::string& where, const std::string& text) {
        for (const StoredSecret& secret : kStored)
            EXPECT_EQ(text.find(secret.value), std::string::npos)
                << where << " holds " << secret.value << "\n"
                << text;
        for (const char* secret : kNew)
            EXPECT_EQ(text.find(secret), std::string::npos) << where << " holds " << secret << "\n" << text;
    }

    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir.path() / name, std::ios::binary) << text;
    }

    platform::testing::TempDir dir;
    std::optional<kvx::testing::SimProcess> sim;
    int runs = 0;
    std::string lastLog;
};

TEST_P(SecretsTest, NoOutputHoldsASecret) {
    const bool bband = GetParam().mode == 2;

    const KvxctlRun shown = run("config show", {"config", "show"});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_NE(shown.out.find(".password = ********\n"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("router.wep-key[0] = ********\n"), std::string::npos) << shown.out;
    // The show replies' secret lines reached the log, masked.
    EXPECT_NE(lastLog.find("< admin_password: ********\\r\\n"), std::string::npos) << lastLog;
    EXPECT_NE(lastLog.find("<   key0: ********\\r\\n"), std::string::npos) << lastLog;

    const KvxctlRun json = run("config show --json", {"--json", "config", "show"});
    ASSERT_EQ(json.exitCode, 0) << json.err;

    const std::string field = bband ? "broadband.bband.password" : "dialup1.dialup[1].password";
    const KvxctlRun dry =
        run("config set --dry-run",
            {"config", "set", "--dry-run", field + "=" + (bband ? "New-Bband-pw" : "New-Dial-pw")});
    EXPECT_EQ(dry.exitCode, 0) << dry.err;
    EXPECT_NE(dry.out.find(" ********\\r\n"), std::string::npos) << dry.out;

    const KvxctlRun set =
        run("config set", {"--json", "config", "set", field + "=" + (bband ? "New-Bband-pw" : "New-Dial-pw"),
                           "mail.mail-account[0].password=New-Mail-pw"});
    EXPECT_EQ(set.exitCode, 0) << set.out;
    const nlohmann::json report = nlohmann::json::parse(set.out);
    EXPECT_EQ(report["diff"]["after"][field], "(secret changed)") << set.out;

    write("apply.json", "{\"" + field.substr(0, field.find('.')) + "\": {\"" +
                            field.substr(field.find('.') + 1) +
                            "\": \"New-Apply-pw\"}, \"mail\": {\"mail-account[1].password\": \"********\"}}");
    const KvxctlRun apply = run("config apply", {"config", "apply", "apply.json"});
    EXPECT_EQ(apply.exitCode, 0) << apply.err;
    EXPECT_NE(apply.out.find(" ********\\r\n"), std::string::npos) << apply.out;
    // The mask in a config apply file leaves that secret as it is.
    for (const std::string& command : sim->receivedCommands())
        EXPECT_FALSE(command.starts_with("mail password 2 ")) << command;

    const KvxctlRun save = run("save", {"--json", "save", "kvxdata.sav"}, true);
    EXPECT_EQ(save.exitCode, 0) << save.out;
    const KvxctlRun restore = run("restore", {"--json", "restore", "kvxdata.sav"}, true);
    EXPECT_EQ(restore.exitCode, 0) << restore.out;
}

TEST_P(SecretsTest, SendMasksUnlessSecretsAreAskedFor) {
    const Lines shows = {"show router",
                         "show wireless",
                         "show mail 1",
                         "show network",
                         "show dialup 4",
                         "show bband",
                         "bband password New-Send-pw"};
    Lines masked = {"send"};
    masked.insert(masked.end(), shows.begin(), shows.end());
    const KvxctlRun text = run("send", masked);
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("admin_password: ********\r\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("bband password ********\r\n"), std::string::npos) << text.out;
    masked.insert(masked.begin(), "--json");
    const KvxctlRun json = run("send --json", masked);
    ASSERT_EQ(json.exitCode, 0) << json.err;

    const KvxctlRun shown =
        RunKvxctl(dir.path(), {"--settle", "0", "--lan", sim->lanAddress(), "send", "--show-secrets",
                               "show router", "show wireless", "show network"});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_NE(shown.out.find("admin_password: Adm-S3c\r\n"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("Wep3-S3cret"), std::string::npos) << shown.out;
    EXPECT_NE(shown.out.find("  send: NetSend-S3cret\r\n"), std::string::npos) << shown.out;
}

// config set takes no mask for a secret: it would store nothing while saying a password was set. Refused
// before the device is reached; the same text for a field that is no secret is a value like any other.
TEST(MaskRefusalTest, TheMaskIsNoPassword) {
    platform::testing::TempDir dir;
    kvx::testing::SimProcess sim({"--no-serial"});
    const Lines connection = {"--settle", "0", "--lan", sim.lanAddress(), "config", "set"};
    Lines secret = connection, plain = connection;
    secret.push_back("broadband.bband.password=********");
    plain.push_back("router.router-name=********");

    const KvxctlRun refused = RunKvxctl(dir.path(), secret);
    const std::size_t before = sim.receivedCommands().size();
    const KvxctlRun stored = RunKvxctl(dir.path(), plain);

    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(
        refused.err,
        "kvxctl: broadband.bband.password: \"********\" is the mask config show prints for a secret; it "
        "cannot be stored as a password\n");
    EXPECT_EQ(before, 0u) << "refused before connecting";
    EXPECT_EQ(stored.exitCode, 0) << stored.err;
    const Lines received = sim.receivedCommands();
    EXPECT_NE(std::find(received.begin(), received.end(), "router name ********\\r"), received.end());
}

// Every layout a device may give its reply lines: the secret key after a TAB, two spaces, a NUL, telnet
// IAC NOP or IAC GA, lines ending in CR alone or CR NUL. Over both transports (send's text over the serial
// line, its --json over telnet: both print the same masked replies) and in the session log, the secret
// lines are masked and no secret shows, the echo of the commands that set them included.
TEST(SecretLayoutsTest, NoReplyLayoutShowsASecret) {
    const Lines texts = {"mail password 1 Lay-Mail-S3c", "network password send Lay-Net-S3c", "show mail 1",
                         "show network"};
    const std::vector<std::string> secrets = {"Lay-Mail-S3c", "Lay-Net-S3c"};
    for (const char* layout : {"plain", "tab", "indent", "nul", "nop", "ga", "cr", "cr-nul"}) {
        kvx::testing::SimProcess sim({"--reply-layout", layout});
        for (const Via via : {Via::Serial, Via::Lan}) {
            SCOPED_TRACE(std::string(layout) + " " + kvx::testing::TransportName(via));
            platform::testing::TempDir dir;
            Lines args = via == Via::Lan ? Lines{"--json", "send"} : Lines{"send"};
            args.insert(args.end(), texts.begin(), texts.end());
            const auto [run, log] = RunLogged(dir.path(), sim, via, args);
            EXPECT_EQ(run.exitCode, 0) << run.err;
            ExpectNoneHolds(run, log, secrets);
            for (const std::string& shown : {run.out, Payload(log)}) {
                EXPECT_NE(shown.find("mail password 1 ********"), std::string::npos) << shown;
                EXPECT_NE(shown.find("password: ********"), std::string::npos) << shown;
                EXPECT_NE(shown.find("send: ********"), std::string::npos) << shown;
            }
        }
    }
}

// Short and common secrets are masked where they stand and nowhere else: the text around them, the commands
// reported and what a dry run would send read as they are.
TEST(SecretLayoutsTest, ShortAndCommonSecretsNeitherShowNorCorruptOtherText) {
    kvx::testing::SimProcess sim;
    for (const char* secret : {"e", "1", "admin", "enable", "start"}) {
        for (const Via via : {Via::Serial, Via::Lan}) {
            SCOPED_TRACE(std::string(secret) + " " + kvx::testing::TransportName(via));
            platform::testing::TempDir dir;
            const std::string set = std::string("mail password 1 ") + secret;
            const auto [run, log] = RunLogged(dir.path(), sim, via,
                                              {"--json", "send", set, "show mail 1", "router name admin-enable-start-1e",
                                               "show router"});
            ASSERT_EQ(run.exitCode, 0) << run.err;
            const nlohmann::json report = nlohmann::json::parse(run.out);
            EXPECT_EQ(report["commands"], nlohmann::json::parse(
                                              R"(["mail password 1 ********", "show mail 1", "router name admin-enable-start-1e",
                                                   "show router"])"))
                << run.out;
            std::string replies;
            for (const auto& reply : report["replies"]) replies += reply.get<std::string>();
            for (const std::string& shown : {replies, Payload(log)}) {
                EXPECT_NE(shown.find("mail password 1 ********"), std::string::npos) << shown;
                EXPECT_NE(shown.find("password: ********"), std::string::npos) << shown;
                EXPECT_NE(shown.find("name: admin-enable-start-1e"), std::string::npos) << shown;
                EXPECT_EQ(shown.find(set), std::string::npos) << shown;
                EXPECT_EQ(shown.find(std::string("password: ") + secret), std::string::npos) << shown;
            }
            EXPECT_NE(log.find("> router name admin-enable-start-1e\\r\n"), std::string::npos) << log;
            if (via == Via::Serial) continue;  // the dry run's commands are the same over either transport

            const auto [dry, dryLog] =
                RunLogged(dir.path(), sim, via,
                          {"--json", "config", "set", "--dry-run", std::string("mail.mail-account[0].password=") + secret,
                           "router.router-name=savedata-restart"});
            ASSERT_EQ(dry.exitCode, 0) << dry.err;
            // The commands a change would send read as they are, the commit's too.
            const nlohmann::json wouldSend = nlohmann::json::parse(dry.out)["would_send"];
            for (const char* command : {"router name savedata-restart", "savedata"}) {
                EXPECT_NE(std::find(wouldSend.begin(), wouldSend.end(), command), wouldSend.end())
                    << command << ": " << dry.out;
            }
        }
    }
}

// A secret reply cut where it stands: by send's time-out (the logout's "exit" goes out in the middle of the
// secret's line), by a retry written into it, or by SIGINT while the device is still sending. Over both
// transports no output holds the secret, and the device read the logout's "exit" (over telnet the run
// half-closes and reads to the end, so no reset throws it away).
TEST(SecretCutTest, AReplyCutByATimeOutARetryOrAnInterruptionHoldsNoSecret) {
    struct Case {
        const char* name;
        const char* retry;
        const char* timeoutMs;
        const char* usPerByte;  // the pace of the reply; the password line is its 45th to 65th byte
        int signal;             // 0: none
    } const cases[] = {
        {"time-out, then the logout", "1", "1000", "20000", 0},
        // A retry goes out once the line has been drained for up to 2 s: a reply slower than that.
        {"a retry into the line", "2", "500", "50000", 0},
        {"SIGINT while the device sends", "1", "20000", "20000", SIGINT},
    };
    const std::string secret = "Cut-Mail-S3c";
    for (const Case& c : cases) {
        kvx::testing::SimProcess sim({"--slow", std::string("show mail 1=") + c.usPerByte});
        for (const Via via : {Via::Serial, Via::Lan}) {
            SCOPED_TRACE(std::string(c.name) + " " + kvx::testing::TransportName(via));
            platform::testing::TempDir dir;
            const auto [planted, plantLog] =
                RunLogged(dir.path(), sim, via, {"send", "mail password 1 " + secret});
            ASSERT_EQ(planted.exitCode, 0) << planted.err;
            Lines args = {"--settle", "0", "--retry", c.retry, "--session-log", "cut.log"};
            if (via == Via::Lan) args.insert(args.end(), {"--lan", sim.lanAddress()});
            else args.insert(args.end(), {"--serial", sim.serialPath()});
            args.insert(args.end(), {"--json", "send", "--timeout", c.timeoutMs, "show mail 1"});
            const std::size_t before = sim.receivedCommands().size();
            KvxctlRun run;
            if (c.signal == 0) {
                run = RunKvxctl(dir.path(), args);
                EXPECT_EQ(run.exitCode, 1) << run.err;
            } else {
                // The signal comes once the line before the password's has reached the log.
                run = RunKvxctlInterrupted(
                    dir.path(), args,
                    [&] {
                        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                        while (platform::testing::fileBytes(dir.path() / "cut.log").find("< user_id:") ==
                                   std::string::npos &&
                               std::chrono::steady_clock::now() < limit)
                            std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    },
                    c.signal);
                EXPECT_EQ(run.exitCode, 128 + c.signal) << run.err;
            }
            const std::string log = platform::testing::fileBytes(dir.path() / "cut.log");
            ExpectNoneHolds(run, log, {secret, "Cut-", "S3c"});
            // The rest of the line reached the log, masked (after SIGINT the run does not wait for it).
            if (c.signal == 0) {
                EXPECT_NE(log.find("< password: ********"), std::string::npos) << log;
            }
            const Lines received = sim.receivedCommands();
            ASSERT_GT(received.size(), before);
            EXPECT_EQ(received.back(), "exit\\r") << "the device read the logout";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Transports, SecretsTest,
                         ::testing::Values(Row{Via::Serial, 2, false}, Row{Via::Lan, 2, true},
                                           Row{Via::Serial, 1, true}, Row{Via::Lan, 1, false}),
                         [](const auto& info) {
                             return std::string(info.param.via == Via::Serial ? "Serial" : "Lan") +
                                    (info.param.mode == 2 ? "Broadband" : "Dialup") +
                                    (info.param.slow ? "Slow" : "");
                         });

}  // namespace
}  // namespace kvx::cli::testing
