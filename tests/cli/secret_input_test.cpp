// Settings and command texts given on standard input or in a file (config set --from, config apply -, send
// --from) instead of on kvxctl's command line, where every local user can read them while the run lasts; and
// the one warning a run gives when a secret stands there all the same.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/cli/kvxctl_process.h"
#include "tests/platform/temp_dir.h"
#include "tests/support/sim_process.h"

namespace kvx::cli::testing {
namespace {

using Lines = std::vector<std::string>;
using nlohmann::json;

// Every warning starts with this prefix, so counting it in stderr counts the warnings a run gave.
constexpr const char* kWarning = "kvxctl: warning: ";

// Counts occurrences of `part` in `text`, overlapping ones included, because each search resumes
// one character after the last match: "aaa" holds "aa" twice.
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class SecretInputTest : public ::testing::Test {
  protected:
    // The simulated device is started with "--no-serial", so these tests reach it only over LAN.
    SecretInputTest() : sim(Lines{"--no-serial"}) {}

    // Puts the connection options in front of the subcommand: {"send", "x"} becomes {"--settle",
    // "0", "--lan", address, "send", "x"}.
    Lines withDevice(Lines args) const {
        args.insert(args.begin(), {"--settle", "0", "--lan", sim.lanAddress()});
        return args;
    }
    KvxctlRun run(const Lines& args) { return RunKvxctl(dir.path(), withDevice(args)); }
    KvxctlRun runWithInput(const Lines& args, const std::string& input) {
        return RunKvxctlWithInput(dir.path(), withDevice(args), input);
    }
    // Filters everything the device received, across all runs of the test and in arrival order, so
    // an expectation that spans two runs lists the first run's commands first.
    Lines received(const std::string& prefix) const {
        Lines found;
        for (const auto& line : sim.receivedCommands())
            if (line.starts_with(prefix)) found.push_back(line);
        return found;
    }

    platform::testing::TempDir dir;
    kvx::testing::SimProcess sim;
};

TEST_F(SecretInputTest, SettingsFromStandardInputOrAFileAreSetAsOnTheCommandLineAndNotWarnedOf) {
    // Blank lines and comments are skipped, a CR LF line end is a line end, and the command line's
    // assignments come first.
    const KvxctlRun fromInput = runWithInput(
        {"--json", "config", "set", "router.nat=disable", "--from", "-"},
        "# the shop's router\n\nrouter.router-name=office\r\nmail.mail-account[0].password=Stdin-pw-1\n");
    {
        // The inner scope closes the stream, so the file is complete on disk before kvxctl reads
        // it.
        std::ofstream file(dir.path() / "settings.txt");
        file << "mail.mail-account[0].password=File-pw-2\nrouter.router-name=office2";  // no final line end
    }
    const KvxctlRun fromFile = run({"config", "set", "--from", "settings.txt"});

    ASSERT_EQ(fromInput.exitCode, 0) << fromInput.err;
    ASSERT_EQ(fromFile.exitCode, 0) << fromFile.err;
    EXPECT_EQ(received("router name"), (Lines{"router name office\\r", "router name office2\\r"}));
    EXPECT_EQ(received("router nat"), Lines{"router nat disable\\r"});
    EXPECT_EQ(received("mail password"),
              (Lines{"mail password 1 Stdin-pw-1\\r", "mail password 1 File-pw-2\\r"}));
    const json report = json::parse(fromInput.out);
    // The JSON diff reports a changed secret with this placeholder instead of the value.
    EXPECT_EQ(report["diff"]["after"]["mail.mail-account[0].password"], "(secret changed)");
    for (const KvxctlRun& result : {fromInput, fromFile}) {
        EXPECT_EQ(result.err.find(kWarning), std::string::npos) << result.err;
        // "-pw-" is part of both passwords, so this one search covers both of them.
        EXPECT_EQ(result.out.find("-pw-"), std::string::npos) << result.out;
    }
}

TEST_F(SecretInputTest, ApplyReadsItsFileAndSendItsTextsFromStandardInput) {
    // "-" as the file name makes config apply read its JSON from standard input.
    const KvxctlRun applied = runWithInput({"config", "apply", "-"}, R"({"router": {"router-name": "fromstdin"}})");
    const KvxctlRun sent = runWithInput({"--json", "send", "show version", "--from", "-"},
                                        "show router\nmail password 2 Send-pw-3\n");

    ASSERT_EQ(applied.exitCode, 0) << applied.err;
    EXPECT_EQ(received("router name"), Lines{"router name fromstdin\\r"});
    ASSERT_EQ(sent.exitCode, 0) << sent.err;
    const json report = json::parse(sent.out);
    // The report lists the command-line text first, then the lines read from stdin, with the
    // password masked; the next check shows the device still received the real password.
    EXPECT_EQ(report["commands"], json({"show version", "show router", "mail password 2 ********"}));
    EXPECT_EQ(received("mail password"), Lines{"mail password 2 Send-pw-3\\r"});
    EXPECT_EQ(sent.err.find(kWarning), std::string::npos) << sent.err;
}

// `warnings` is the number of warning prefixes expected on stderr; the refusal test leaves it at 0
// and does not check it.
struct ArgvCase {
    const char* name;
    Lines args;
    std::size_t warnings;
};

TEST_F(SecretInputTest, ASecretOnTheCommandLineIsWarnedOfOncePerRun) {
    // Two secret fields still give one warning, since the count is per run and not per field;
    // "********" is the mask, so it counts as no secret.
    const ArgvCase cases[] = {
        {"two secret fields", {"config", "set", "--dry-run", "mail.mail-account[0].password=a",
                               "mail.mail-account[1].password=b", "router.router-name=x"}, 1},
        {"a wep key", {"config", "set", "--dry-run", "router.wep-key[0]=abcde"}, 1},
        {"no secret field", {"config", "set", "--dry-run", "router.router-name=x"}, 0},
        {"the mask, which is no secret", {"config", "set", "--dry-run", "router.wep-key[0]=********"}, 0},
        {"password commands", {"send", "mail password 1 Argv-pw-4", "bband password Argv-pw-5"}, 1},
        {"no password command", {"send", "show router"}, 0},
    };
    for (const ArgvCase& c : cases) {
        const KvxctlRun result = run(c.args);
        EXPECT_EQ(Count(result.err, kWarning), c.warnings) << c.name << "\n" << result.err;
        // The wording is checked only for cases that warn.
        if (c.warnings != 0) {
            EXPECT_NE(result.err.find("other users of this machine can read it"), std::string::npos) << c.name;
            EXPECT_NE(result.err.find("--from -"), std::string::npos) << c.name;
            // The warning names no secret.
            EXPECT_EQ(result.err.find("Argv-pw"), std::string::npos) << c.name << "\n" << result.err;
        }
    }
}

TEST_F(SecretInputTest, NoAssignmentsOrTextsOrAnUnreadableOrMalformedFileAreRefusedBeforeConnecting) {
    const ArgvCase cases[] = {
        {"config set without assignments", {"config", "set"}, 0},
        {"config set with only comments", {"config", "set", "--from", "comments.txt"}, 0},
        {"config set from no file", {"config", "set", "--from", "missing.txt"}, 0},
        {"send without texts", {"send"}, 0},
        {"send from a folder", {"send", "--from", "."}, 0},
        {"a line without =", {"config", "set", "--from", "malformed.txt"}, 0},
        {"a name without its area", {"config", "set", "--from", "nameless.txt"}, 0},
    };
    {
        std::ofstream file(dir.path() / "comments.txt");
        file << "# nothing\n\n";
    }
    {
        // Lines that are no assignment: quoted by their name, never with the password they may carry.
        std::ofstream file(dir.path() / "malformed.txt");
        // This line has no "=", and the password follows a space, so an error that quoted the
        // whole line would leak it.
        file << "mail.mail-account[0].password Leak-pw-6\n";
        std::ofstream other(dir.path() / "nameless.txt");
        // The name lacks the "area." part before the field.
        other << "bbandpassword=Leak-pw-7\n";
    }
    for (const ArgvCase& c : cases) {
        // --json goes first so that each refusal's reason can be parsed from stdout; withDevice
        // then puts the connection options ahead of it.
        Lines args = {"--json"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const KvxctlRun result = run(args);
        EXPECT_EQ(result.exitCode, 2) << c.name << "\n" << result.err;
        // Parsing with exceptions off returns a discarded value on bad JSON, so the ASSERT below
        // reports the output instead of throwing.
        const json report = json::parse(result.out, nullptr, false);
        ASSERT_TRUE(report.is_object()) << c.name << "\n" << result.out;
        EXPECT_FALSE(report["reason"].get<std::string>().empty()) << c.name;
        EXPECT_EQ(result.err.find("Leak-pw"), std::string::npos) << c.name << "\n" << result.err;
    }
    // The device received nothing across all seven cases, which shows each one was refused before
    // connecting.
    EXPECT_TRUE(sim.receivedCommands().empty());
}

}  // namespace
}  // namespace kvx::cli::testing
