// The settings fault matrix: kvxctl config show --json, config set and config apply against kvx-sim with each
// fault the simulator can inject, over both transports, with one attempt and with three. Every run ends one of
// two ways: exit 0 with the device's exact values shown (show) or exactly the intended change committed
// (set, apply); or an exit other than 0, nothing committed, and the failed command named. What the device
// committed is read from its state file after the run, byte for byte.
//
// The runs work on the router area: its loads cover the page commands that matter here ("show wireless",
// "show syslog", "show dhcps ..."). The set of the LAN0 mask sends the address read along with it and is
// committed with "savedata restart"; the apply changes the router name, committed with "savedata" and followed
// by the logout. (Silence after "savedata restart" counts as the device restarting, so the faults of the
// commit itself are tried with the apply.)
//
// Each run prints one row ("matrix row | transport retries command fault | exit N ...") so that the matrix can
// be read from the test log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tests/cli/kvxctl_process.h"
#include "tests/platform/temp_dir.h"
#include "tests/support/sim_process.h"
#include "tests/support/via.h"

namespace kvx::cli::testing {
namespace {

using kvx::testing::Via;
using platform::testing::fileBytes;
using Lines = std::vector<std::string>;

enum class Kind { Show, Set, Apply };

const char* const kSetAssignment = "router.lan0-mask=16";
const std::string kShownName = "\"router-name\": \"kvx907\"";
const std::string kAppliedName = "\"router-name\": \"applied\"";

std::string ViaName(Via via) { return via == Via::Serial ? "serial" : "lan"; }
std::string KindName(Kind kind) {
    switch (kind) {
        case Kind::Show: return "show";
        case Kind::Set: return "set";
        case Kind::Apply: return "apply";
    }
    return {};
}

// One run: a fresh device (with the fault) keeping its committed configuration in a state file, kvxctl config
// in a fresh directory, then the device stopped and its state read.
class SettingsRun {
  public:
    SettingsRun(Via via, int retry, Kind kind, const Lines& simArgs, const std::string& applyFile = {},
                const Lines& options = {})
        : kind_(kind) {
        Lines args{"--state", (dir_.path() / "device.state").string()};
        args.insert(args.end(), simArgs.begin(), simArgs.end());
        kvx::testing::SimProcess sim(args);
        Lines run{"--settle", "0", "--retry", std::to_string(retry)};
        if (via == Via::Serial) {
            run.insert(run.end(), {"--serial", sim.serialPath()});
        } else {
            run.insert(run.end(), {"--lan", sim.lanAddress()});
        }
        switch (kind) {
            case Kind::Show: run.insert(run.end(), {"config", "show", "--json", "router"}); break;
            case Kind::Set:
                run.insert(run.end(), {"config", "set"});
                run.insert(run.end(), options.begin(), options.end());
                run.push_back(kSetAssignment);
                break;
            case Kind::Apply:
                dir_.write("settings.json", applyFile);
                run.insert(run.end(), {"config", "apply"});
                run.insert(run.end(), options.begin(), options.end());
                run.push_back("settings.json");
                break;
        }
        result_ = RunKvxctl(dir_.path(), run);
        received_ = sim.receivedCommands();
        sim.stop();
        state_ = fileBytes(dir_.path() / "device.state");
    }

    const KvxctlRun& result() const { return result_; }
    const std::string& state() const { return state_; }
    const Lines& received() const { return received_; }

  private:
    Kind kind_;
    platform::testing::TempDir dir_;
    KvxctlRun result_;
    Lines received_;
    std::string state_;
};

// What healthy runs give, each made once per test process when first needed: the state of a device nothing was
// committed to, the values shown, the state after the set, the file applied (the shown values with another
// router name) and the state after the apply.
const std::string& Untouched() {
    static const std::string state = [] {
        platform::testing::TempDir dir;
        kvx::testing::SimProcess sim({"--state", (dir.path() / "device.state").string()});
        sim.stop();
        return fileBytes(dir.path() / "device.state");
    }();
    return state;
}

const std::string& Shown() {
    static const std::string shown = SettingsRun(Via::Lan, 1, Kind::Show, {}).result().out;
    return shown;
}

const std::string& AfterSet() {
    static const std::string state = SettingsRun(Via::Lan, 1, Kind::Set, {}).state();
    return state;
}

const std::string& ApplyFile() {
    static const std::string file = [] {
        std::string text = Shown();
        const std::size_t at = text.find(kShownName);
        if (at != std::string::npos) text.replace(at, kShownName.size(), kAppliedName);
        return text;
    }();
    return file;
}

const std::string& AfterApply() {
    static const std::string state = SettingsRun(Via::Lan, 1, Kind::Apply, {}, ApplyFile()).state();
    return state;
}

TEST(SettingsFaultMatrixReference, HealthyRunsShowTheValuesAndCommitTheirChange) {
    EXPECT_NE(Shown().find(kShownName), std::string::npos) << Shown();
    EXPECT_NE(Shown().find("\"lan0-mask\": \"24\""), std::string::npos) << Shown();
    EXPECT_NE(ApplyFile(), Shown());
    EXPECT_NE(AfterSet(), Untouched());
    EXPECT_NE(AfterApply(), Untouched());
    EXPECT_NE(AfterApply(), AfterSet());
}

// How a run is to end: success, or failure with a text that names what failed; or not tried, where the other
// number of attempts shows what the row is about and each attempt costs a time-out (the retries of a time-out
// against a device that never answers add nothing but time).
struct Expect {
    bool ok;
    const char* named;
    bool tried = true;
};
const Expect kOk{true, ""};
const Expect kNotTried{true, "", false};
constexpr Expect Failed(const char* named) { return {false, named}; }

// The row's checks: the expected ending, and in any case the rule of the matrix (success only with the exact
// values or the exact change; failure only with nothing committed).
void CheckRow(const SettingsRun& run, Kind kind, const Expect& expected, const std::string& label) {
    SCOPED_TRACE(label);
    const KvxctlRun& result = run.result();
    std::printf("matrix row | %s | exit %d (expected %s) | %s\n", label.c_str(), result.exitCode,
                expected.ok ? "0" : "not 0", expected.ok ? "exact values or change" : expected.named);
    if (expected.ok) {
        EXPECT_EQ(result.exitCode, 0) << result.err;
    } else {
        EXPECT_NE(result.exitCode, 0);
        EXPECT_NE(result.err.find(expected.named), std::string::npos) << result.err;
    }
    if (result.exitCode != 0) {
        EXPECT_EQ(run.state(), Untouched()) << "a failed run committed something";
        return;
    }
    switch (kind) {
        case Kind::Show: EXPECT_EQ(result.out, Shown()); break;
        case Kind::Set: EXPECT_EQ(run.state(), AfterSet()); break;
        case Kind::Apply: EXPECT_EQ(run.state(), AfterApply()); break;
    }
}

// A fault, the commands it is tried with, and how a run with one attempt and with three must end; options are
// given to config set or apply.
struct Row {
    const char* name;
    Lines simArgs;
    std::vector<Kind> kinds;
    Expect oneAttempt;
    Expect threeAttempts;
    Lines options = {};
    std::optional<Via> only = std::nullopt;  // a fault that only one transport's console has
};

// A fault on "savedata" also meets the "savedata cancel" a run starts with; --keep-pending leaves that out, so
// the fault meets the commit.
const Lines kCommitOnly{"--keep-pending"};

const Row kRows[] = {
    {"none", {}, {Kind::Show, Kind::Set, Kind::Apply}, kOk, kOk},
    {"echo ending in CR", {"--echo", "cr"}, {Kind::Show, Kind::Set, Kind::Apply}, kOk, kOk},
    // A stray prompt before an answer: read one command late, every later value would be a neighbour's.
    {"stray prompt before show syslog",
     {"--stray-prompt", "show syslog"},
     {Kind::Show, Kind::Apply},
     kOk,
     kOk},
    {"stray prompt before router address", {"--stray-prompt", "router address"}, {Kind::Set}, kOk, kOk},
    {"stray prompt before savedata", {"--stray-prompt", "savedata"}, {Kind::Set}, kOk, kOk},
    // The close's own commands: what comes before the echo of "action_mode select" (the set and the apply
    // both select the mode before the commit) or of "timeout enable" (the apply's logout) is not their
    // answer, a stray prompt no more than an earlier command's late refusal.
    {"stray prompt before action_mode select",
     {"--stray-prompt", "action_mode select"},
     {Kind::Set, Kind::Apply},
     kOk,
     kOk},
    {"late refusal before action_mode select",
     {"--late-refusal", "action_mode select"},
     {Kind::Set, Kind::Apply},
     kOk,
     kOk},
    {"stray prompt before timeout enable", {"--stray-prompt", "timeout enable"}, {Kind::Apply}, kOk, kOk},
    {"late refusal before timeout enable", {"--late-refusal", "timeout enable"}, {Kind::Apply}, kOk, kOk},
    // The refusal is blamed on the command the device refused, not on the next one.
    {"refused router address behind a stray prompt",
     {"--stray-prompt", "router address", "--error", "router address"},
     {Kind::Set},
     Failed("\"router address lan0 "),
     Failed("\"router address lan0 ")},
    {"show wireless answered twice", {"--duplicate", "show wireless"}, {Kind::Show}, kOk, kOk},
    {"timeout disable answered twice", {"--duplicate", "timeout disable"}, {Kind::Set}, kOk, kOk},
    // One time-out (3 s) and the quiet line after it pass before the answer: the retry takes it.
    {"timeout disable answered 3.2 s late",
     {"--late", "timeout disable=3200"},
     {Kind::Set},
     Failed("timeout disable"),
     kOk},
    {"show wireless answered 10.5 s late", {"--late", "show wireless=10500"}, {Kind::Show}, kNotTried, kOk},
    // Longer than the time-out and than the quiet line the link waits for: no attempt gets a whole answer.
    {"show version at 85 ms a byte",
     {"--slow", "show version=85000"},
     {Kind::Show},
     kNotTried,
     Failed("show version")},
    {"silence on timeout disable",
     {"--silent", "timeout disable"},
     {Kind::Set},
     Failed("timeout disable"),
     kNotTried},
    {"silence on savedata cancel",
     {"--silent", "savedata cancel"},
     {Kind::Set, Kind::Apply},
     Failed("\"savedata cancel"),
     kNotTried},
    {"silence on savedata",
     {"--silent", "savedata"},
     {Kind::Apply},
     Failed("設定情報を反映できませんでした。(04)"),
     kNotTried,
     kCommitOnly},
    {"error word on show wireless",
     {"--error", "show wireless"},
     {Kind::Set},
     Failed("show wireless"),
     Failed("show wireless")},
    {"error word on router address",
     {"--error", "router address"},
     {Kind::Set},
     Failed("\"router address lan0 "),
     Failed("\"router address lan0 ")},
    {"error word on savedata cancel",
     {"--error", "savedata cancel"},
     {Kind::Set},
     Failed("\"savedata cancel"),
     kNotTried},
    {"error word on savedata",
     {"--error", "savedata"},
     {Kind::Apply},
     Failed("設定情報を反映できませんでした。(04)"),
     kNotTried,
     kCommitOnly},
    // The set is committed with "savedata restart": its refusal is a failed commit, not a restart.
    {"error word on savedata restart",
     {"--error", "savedata restart"},
     {Kind::Set},
     Failed("設定情報を反映できませんでした。(04)"),
     kNotTried},
    {"error word without prompt on timeout disable",
     {"--error-only", "timeout disable"},
     {Kind::Set},
     Failed("timeout disable"),
     kNotTried},
    {"no prompt on show version",
     {"--no-prompt", "show version"},
     {Kind::Show},
     Failed("show version"),
     kNotTried},
    // A refusal is the error word anywhere behind the echo of a set or commit command, whatever precedes it.
    {"refusal behind a percent sign on router address",
     {"--refuse-with", "router address=\\r\\n% エラー: name too long"},
     {Kind::Set},
     Failed("\"router address lan0 "),
     Failed("\"router address lan0 ")},
    {"refusal inside a word on router name",
     {"--refuse-with", "router name=\\r\\nコマンドエラー"},
     {Kind::Apply},
     Failed("\"router name "),
     Failed("\"router name ")},
    {"refusal behind blanks on router address",
     {"--refuse-with", "router address=\\r\\n  エラー"},
     {Kind::Set},
     Failed("\"router address lan0 "),
     kNotTried},
    {"refusal text on savedata restart",
     {"--refuse-with", "savedata restart=\\r\\n% エラー: busy"},
     {Kind::Set},
     Failed("設定情報を反映できませんでした。(04)"),
     kNotTried},
    {"refusal text on savedata",
     {"--refuse-with", "savedata=\\r\\n% エラー: busy"},
     {Kind::Apply},
     Failed("設定情報を反映できませんでした。(04)"),
     kNotTried,
     kCommitOnly},
    // The serial console's "ERROR!" in any case, anywhere in the answer.
    {"lower-case error! behind text on router address",
     {"--refuse-with", "router address=\\r\\n% error! bad value"},
     {Kind::Set},
     Failed("\"router address lan0 "),
     kNotTried,
     {},
     Via::Serial},
    {"ERROR! behind text on savedata",
     {"--refuse-with", "savedata=\\r\\nWrite ERROR!"},
     {Kind::Apply},
     Failed("設定情報を反映できませんでした。(04)"),
     kNotTried,
     kCommitOnly,
     Via::Serial},
    {"oversize on show dhcps",
     {"--oversize", "show dhcps"},
     {Kind::Set},
     Failed("show dhcps"),
     Failed("show dhcps")},
};

struct Case {
    const Row* row;
    Kind kind;
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const Row& row : kRows)
        for (const Kind kind : row.kinds) cases.push_back({&row, kind});
    return cases;
}

std::string TestName(const std::string& text) {
    std::string name = text;
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

class SettingsFaultMatrixTest : public ::testing::TestWithParam<std::tuple<Case, Via>> {};

TEST_P(SettingsFaultMatrixTest, SucceedsOnlyWithTheDevicesValuesOrChangeAndFailsWithNothingCommitted) {
    const auto& [c, via] = GetParam();
    if (c.row->only && *c.row->only != via) GTEST_SKIP() << "a fault of the other transport's console";
    for (const int retry : {1, 3}) {
        const Expect& expected = retry == 1 ? c.row->oneAttempt : c.row->threeAttempts;
        if (!expected.tried) continue;
        const SettingsRun run(via, retry, c.kind, c.row->simArgs, c.kind == Kind::Apply ? ApplyFile() : "",
                              c.row->options);
        CheckRow(run, c.kind, expected,
                 ViaName(via) + " retry " + std::to_string(retry) + " " + KindName(c.kind) + " " + c.row->name);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, SettingsFaultMatrixTest,
                         ::testing::Combine(::testing::ValuesIn(Cases()), ::testing::Values(Via::Serial, Via::Lan)),
                         [](const auto& info) {
                             const Case& c = std::get<0>(info.param);
                             return TestName(ViaName(std::get<1>(info.param)) + " " + KindName(c.kind) + " " +
                                             c.row->name);
                         });

// The device hangs up as the Nth line arrives, for every N of a clean config apply. Up to the connection's last
// line the run cannot connect (exit 2); a line cut up to the commit fails the run with nothing committed; once
// "savedata" was answered the change is committed whatever happens to the logout after it. With three attempts
// the connection's lines are left out: a hang-up there ends the connection set-up the same way.
class SettingsDropAfterTest : public ::testing::TestWithParam<std::tuple<Via, int>> {};

TEST_P(SettingsDropAfterTest, EveryLineOfACleanApply) {
    const auto& [via, retry] = GetParam();
    Lines lines;
    {
        const SettingsRun clean(via, retry, Kind::Apply, {}, ApplyFile());
        ASSERT_EQ(clean.result().exitCode, 0) << clean.result().err;
        for (const auto& command : clean.received())
            if (command.find("\\r") != std::string::npos) lines.push_back(command);
    }
    const auto startup = std::find(lines.begin(), lines.end(), "show action_mode\\r");
    ASSERT_NE(startup, lines.end());
    const auto committed = std::find(lines.begin(), lines.end(), "savedata\\r");
    ASSERT_NE(committed, lines.end());
    const std::size_t connectionLines = static_cast<std::size_t>(startup - lines.begin());
    const std::size_t commitLine = static_cast<std::size_t>(committed - lines.begin()) + 1;

    for (std::size_t n = retry == 1 ? 1 : connectionLines + 1; n <= lines.size(); ++n) {
        const std::string label = ViaName(via) + " retry " + std::to_string(retry) + " apply drop at line " +
                                  std::to_string(n) + " (" + lines[n - 1] + ")";
        const SettingsRun run(via, retry, Kind::Apply, {"--drop-after", std::to_string(n)}, ApplyFile());
        if (n <= connectionLines) {
            std::printf("matrix row | %s | exit %d (expected 2) | no connection\n", label.c_str(),
                        run.result().exitCode);
            EXPECT_EQ(run.result().exitCode, 2) << label << "\n" << run.result().err;
            EXPECT_EQ(run.state(), Untouched()) << label;
        } else if (n > commitLine) {
            // Committed: the logout after it may fail, but the change is the intended one.
            std::printf("matrix row | %s | exit %d | committed, logout cut\n", label.c_str(), run.result().exitCode);
            EXPECT_EQ(run.state(), AfterApply()) << label;
        } else {
            CheckRow(run, Kind::Apply, Failed("kvxctl: "), label);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, SettingsDropAfterTest,
                         ::testing::Combine(::testing::Values(Via::Serial, Via::Lan), ::testing::Values(1, 3)),
                         [](const auto& info) {
                             return std::string(kvx::testing::TransportName(std::get<0>(info.param))) + "Retry" +
                                    std::to_string(std::get<1>(info.param));
                         });

// Several kvxctl runs against one device with its faults, over one transport; then the device's state.
class DeviceRuns {
  public:
    // retry: the attempts kvxctl makes per command (--retry).
    DeviceRuns(Via via, const Lines& simArgs, int retry = 1) : via_(via), retry_(retry) {
        Lines args{"--state", (dir_.path() / "device.state").string()};
        args.insert(args.end(), simArgs.begin(), simArgs.end());
        sim_.emplace(args);
    }
    KvxctlRun run(const Lines& command) { return RunKvxctl(dir_.path(), arguments(command)); }
    // The run is sent SIGINT once the device has received `line`.
    KvxctlRun runInterruptedAt(const Lines& command, const std::string& line) {
        const auto received = [&] {
            const Lines lines = sim_->receivedCommands();
            return std::find(lines.begin(), lines.end(), line) != lines.end();
        };
        return RunKvxctlInterrupted(
            dir_.path(), arguments(command),
            [&] {
                while (!received())
                    if (!sim_->waitForCommands(sim_->receivedCommands().size() + 1, std::chrono::seconds(30)))
                        return;
            },
            SIGINT);
    }
    void write(const std::string& name, const std::string& text) { dir_.write(name, text); }
    Lines received() const { return sim_->receivedCommands(); }
    const std::string& stop() {
        sim_->stop();
        state_ = fileBytes(dir_.path() / "device.state");
        return state_;
    }

  private:
    Lines arguments(const Lines& command) const {
        Lines args{"--settle", "0", "--retry", std::to_string(retry_)};
        if (via_ == Via::Serial) {
            args.insert(args.end(), {"--serial", sim_->serialPath()});
        } else {
            args.insert(args.end(), {"--lan", sim_->lanAddress()});
        }
        args.insert(args.end(), command.begin(), command.end());
        return args;
    }

    Via via_;
    int retry_;
    platform::testing::TempDir dir_;
    std::optional<kvx::testing::SimProcess> sim_;
    std::string state_;
};

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

Lines Starting(const Lines& commands, const std::string& prefix) {
    Lines found;
    for (const auto& command : commands)
        if (command.starts_with(prefix)) found.push_back(command);
    return found;
}

class SettingsOutcomeTest : public ::testing::TestWithParam<Via> {};

// A late second answer to "show router" whose router name ends in "show ether" arrives while "show ether" is
// awaited: the line ending in those words is no echo, so the Ethernet mode is read from "show ether"'s own
// answer.
TEST_P(SettingsOutcomeTest, EchoIsAWholeLine) {
    DeviceRuns device(GetParam(), {"--duplicate", "show router"});
    const KvxctlRun set = device.run({"config", "set", "router.router-name=x show ether"});
    ASSERT_EQ(set.exitCode, 0) << set.err;
    const KvxctlRun shown = device.run({"config", "show", "--json", "router"});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    const auto json = nlohmann::json::parse(shown.out);
    const auto reference = nlohmann::json::parse(Shown());
    EXPECT_EQ(json["router"]["router-name"], "x show ether");
    EXPECT_EQ(json["router"]["ether-mode"], reference["router"]["ether-mode"]) << shown.out;
}

// A key the device leaves out of its reply is no value: null in JSON, "(not reported)" in the lines, one
// stderr line naming it; a set of that field always sends its command and reports the change; an apply file
// made from such a show (null) sets nothing there.
TEST_P(SettingsOutcomeTest, MissingKeyIsNoValue) {
    DeviceRuns device(GetParam(), {"--omit-key", "nat:"});
    const KvxctlRun json = device.run({"config", "show", "--json", "router"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const auto shown = nlohmann::json::parse(json.out);
    EXPECT_TRUE(shown["router"]["nat"].is_null()) << json.out;
    EXPECT_EQ(shown["router"]["router-name"], "kvx907");
    EXPECT_TRUE(Holds(json.err, "router.nat: not reported by the device")) << json.err;

    const KvxctlRun lines = device.run({"config", "show", "router"});
    EXPECT_TRUE(Holds(lines.out, "router.nat = (not reported)\n")) << lines.out;

    // The device holds NAT on: a set to "enable" is still sent, since nothing said it is on.
    const KvxctlRun set = device.run({"--json", "config", "set", "router.nat=enable"});
    EXPECT_EQ(set.exitCode, 0) << set.err;
    EXPECT_EQ(Starting(device.received(), "router nat").size(), 1u);
    const auto report = nlohmann::json::parse(set.out);
    EXPECT_TRUE(report["changed"].get<bool>()) << set.out;
    EXPECT_TRUE(report["diff"]["before"]["router.nat"].is_null()) << set.out;

    device.write("null.json", json.out);
    const KvxctlRun apply = device.run({"config", "apply", "null.json"});
    EXPECT_EQ(apply.exitCode, 0) << apply.err;
    EXPECT_EQ(Starting(device.received(), "router nat").size(), 1u) << "the null value was set";

    const KvxctlRun disable = device.run({"config", "set", "router.nat=disable"});
    EXPECT_EQ(disable.exitCode, 0) << disable.err;
    EXPECT_TRUE(Holds(device.stop(), "field\trouter\tnat:\t0")) << "NAT stayed on";
}

// The cause of a failure is the first failure: a key the firmware leaves out is a warning on the way, not the
// reason, which names the refused command.
TEST_P(SettingsOutcomeTest, AnOmittedKeyIsAWarningAndNeverTheCause) {
    DeviceRuns device(GetParam(), {"--omit-key", "ip_filter:", "--error", "router name"});
    const KvxctlRun run = device.run({"--json", "config", "set", "router.router-name=branch"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_TRUE(Holds(run.err, "kvxctl: warning: router.ip-filter: not reported by the device")) << run.err;
    const auto report = nlohmann::json::parse(run.out);
    const std::string reason = report["reason"].get<std::string>();
    EXPECT_TRUE(Holds(reason, "\"router name branch")) << run.out;
    EXPECT_FALSE(Holds(reason, "not reported")) << run.out;
}

// The report's flags say what went out and was not refused: a refused mode command still leaves the commit
// and the restart that followed it, and the message says the settings were stored.
TEST_P(SettingsOutcomeTest, ReportFlagsFollowWhatWasSent) {
    struct Case {
        const char* name;
        Lines simArgs;
        bool apply;
        bool committed;
        bool restarted;
        const char* note;  // in msg beside the close's message
        const std::string& state;
    } const cases[] = {
        {"mode refused before savedata restart",
         {"--error", "action_mode select"},
         false,
         true,
         true,
         "設定内容は反映されました。装置はリブートします。",
         AfterSet()},
        {"savedata restart refused",
         {"--refuse-with", "savedata restart=\\r\\n% エラー: busy"},
         false,
         false,
         false,
         "",
         Untouched()},
        {"mode refused before savedata",
         {"--error", "action_mode select"},
         true,
         true,
         false,
         "設定内容は反映されました。",
         AfterApply()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceRuns device(GetParam(), c.simArgs);
        device.write("settings.json", ApplyFile());
        const KvxctlRun run = device.run(c.apply ? Lines{"--json", "config", "apply", "settings.json"}
                                                 : Lines{"--json", "config", "set", kSetAssignment});
        EXPECT_EQ(run.exitCode, 1) << run.err;
        const auto report = nlohmann::json::parse(run.out);
        EXPECT_EQ(report["committed"].get<bool>(), c.committed) << run.out;
        EXPECT_EQ(report["restarted"].get<bool>(), c.restarted) << run.out;
        EXPECT_TRUE(Holds(report["msg"].get<std::string>(), c.note)) << run.out;
        EXPECT_EQ(device.stop(), c.state);
    }
}

// --await-restart reads back every field the run set once the device is back: one the device lost in its
// restart fails the run naming it (and only it); a clean restart reports "verified"; --no-verify only waits.
TEST_P(SettingsOutcomeTest, ReadsBackWhatWasSetAfterTheRestart) {
    const Lines set{
        "--json", "config", "set", "--await-restart=60", kSetAssignment, "router.router-name=branch"};
    {
        DeviceRuns device(GetParam(), {"--restart-ms", "300", "--forget-on-restart", "router/name:"});
        const KvxctlRun run = device.run(set);
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_TRUE(Holds(run.err, "kvxctl: router.router-name: the device holds another value than the one set"))
            << run.err;
        EXPECT_FALSE(Holds(run.err, "router.lan0-mask:")) << run.err;
        const auto report = nlohmann::json::parse(run.out);
        EXPECT_TRUE(report["restarted"].get<bool>()) << run.out;
        EXPECT_FALSE(report["verified"].get<bool>()) << run.out;
        EXPECT_TRUE(Holds(report["reason"].get<std::string>(), "router.router-name")) << run.out;
    }
    {
        DeviceRuns device(GetParam(), {"--restart-ms", "300"});
        const KvxctlRun run = device.run(set);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(nlohmann::json::parse(run.out)["verified"].get<bool>()) << run.out;
        const KvxctlRun unverified = device.run(
            {"--json", "config", "set", "--await-restart=60", "--no-verify", "router.lan0-mask=24"});
        EXPECT_EQ(unverified.exitCode, 0) << unverified.err;
        EXPECT_FALSE(nlohmann::json::parse(unverified.out)["verified"].get<bool>()) << unverified.out;
    }
}

// An apply file with a key twice is refused before anything connects, naming the key.
TEST(SettingsApplyFile, AKeyGivenTwiceIsRefusedBeforeConnecting) {
    platform::testing::TempDir dir;
    dir.write("twice.json",
              R"({"mode": "bband", "router": {"nat": "enable", "router-name": "a", "nat": "disable"}})");
    const KvxctlRun run = RunKvxctl(dir.path(), {"--lan", "127.0.0.1:9", "config", "apply", "twice.json"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(Holds(run.err, "twice.json: router.nat is given twice")) << run.err;
    dir.write("mode.json", R"({"mode": "bband", "mode": "access"})");
    EXPECT_TRUE(Holds(RunKvxctl(dir.path(), {"--lan", "127.0.0.1:9", "config", "apply", "mode.json"}).err,
                      "mode.json: mode is given twice"));
}

INSTANTIATE_TEST_SUITE_P(Transports, SettingsOutcomeTest, ::testing::Values(Via::Serial, Via::Lan),
                         [](const auto& info) {
                             return std::string(kvx::testing::TransportName(info.param));
                         });

// Every point where the line can fail during the commit itself. The commit goes out once whatever happens;
// its answer, or else a read-back of the stored configuration (on the same line, or after logging in again),
// decides "committed": true only when the device stored the change, false only when it did not, and null
// ("sent, not confirmed") when nothing could tell. The report is checked against the device's state file.
// The apply commits with "savedata", the set with "savedata restart"; --keep-pending leaves out the revert a
// run starts with, so each fault meets the commit. kvxctl makes three attempts per command.
namespace commit_cut {

enum class Outcome { True, False, Null };

struct Expected {
    int exitCode;
    Outcome committed;
    Outcome restarted;
    const char* how;  // "commit_check", or nullptr for null
};

struct Row {
    const char* name;
    Lines simArgs;
    Kind kind;
    bool interrupt;  // SIGINT once the device received the commit
    Expected serial;
    Expected lan;
};

const char* const kAnswer = "answer";
const char* const kSameLine = "read back on the same line";
const char* const kNewLogin = "read back after logging in again";

const Row kRows[] = {
    // The answer comes after the commit's wait: the read-back over the same line waits for it.
    {"savedata answered 12 s late",
     {"--late", "savedata=12000"},
     Kind::Apply,
     false,
     {0, Outcome::True, Outcome::False, kSameLine},
     {0, Outcome::True, Outcome::False, kSameLine}},
    {"SIGINT while savedata is awaited",
     {"--late", "savedata=60000"},
     Kind::Apply,
     true,
     {130, Outcome::Null, Outcome::False, nullptr},
     {130, Outcome::Null, Outcome::False, nullptr}},
    // Stored, then the line is gone: telnet logs in again; the serial console is gone for good.
    {"hang-up after savedata",
     {"--hang-up-after", "savedata"},
     Kind::Apply,
     false,
     {1, Outcome::Null, Outcome::False, nullptr},
     {0, Outcome::True, Outcome::False, kNewLogin}},
    // The echo behind a notice is no echo line: unanswered, then read back.
    {"savedata echoed behind a notice",
     {"--notice", "savedata=notice: "},
     Kind::Apply,
     false,
     {0, Outcome::True, Outcome::False, kSameLine},
     {0, Outcome::True, Outcome::False, kSameLine}},
    {"error word right after the echo's CR of savedata",
     {"--error-after-cr", "savedata"},
     Kind::Apply,
     false,
     {1, Outcome::False, Outcome::False, kAnswer},
     {1, Outcome::False, Outcome::False, kAnswer}},
    {"error word right after the echo's CR of savedata restart",
     {"--error-after-cr", "savedata restart"},
     Kind::Set,
     false,
     {1, Outcome::False, Outcome::False, kAnswer},
     {1, Outcome::False, Outcome::False, kAnswer}},
    // A restarting commit found stored after logging in again: whether it restarted is not known.
    {"hang-up after savedata restart",
     {"--hang-up-after", "savedata restart"},
     Kind::Set,
     false,
     {1, Outcome::Null, Outcome::Null, nullptr},
     {0, Outcome::True, Outcome::Null, kNewLogin}},
    {"savedata restart silent",
     {"--silent", "savedata restart"},
     Kind::Set,
     false,
     {1, Outcome::False, Outcome::False, kSameLine},
     {1, Outcome::False, Outcome::False, kSameLine}},
};

void ExpectFlag(const nlohmann::json& value, Outcome expected, const char* name) {
    switch (expected) {
        case Outcome::Null:
            EXPECT_TRUE(value.is_null()) << name << ": " << value;
            break;
        case Outcome::True:
            EXPECT_EQ(value, true) << name;
            break;
        case Outcome::False:
            EXPECT_EQ(value, false) << name;
            break;
    }
}

class SettingsCommitCutTest : public ::testing::TestWithParam<std::tuple<std::size_t, Via>> {};

TEST_P(SettingsCommitCutTest, ReportsWhatTheDeviceStoredAndCommitsOnce) {
    const auto& [index, via] = GetParam();
    const Row& row = kRows[index];
    const Expected& expected = via == Via::Serial ? row.serial : row.lan;
    // Three attempts per command: a commit that were retried would go out more than once.
    DeviceRuns device(via, row.simArgs, 3);
    device.write("settings.json", ApplyFile());
    const Lines command = row.kind == Kind::Apply
                              ? Lines{"--json", "config", "apply", "--keep-pending", "settings.json"}
                              : Lines{"--json", "config", "set", "--keep-pending", kSetAssignment};
    const std::string commit = row.kind == Kind::Apply ? "savedata\\r" : "savedata restart\\r";
    const KvxctlRun run = row.interrupt ? device.runInterruptedAt(command, commit) : device.run(command);
    const Lines received = device.received();
    const std::string& state = device.stop();
    std::printf("matrix row | %s %s | exit %d | %s\n", ViaName(via).c_str(), row.name, run.exitCode,
                run.out.c_str());
    EXPECT_EQ(run.exitCode, expected.exitCode) << run.err;
    EXPECT_EQ(std::count(received.begin(), received.end(), commit), 1)
        << "the commit went out more than once";
    const auto report = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_TRUE(report.is_object()) << run.out;
    ExpectFlag(report["committed"], expected.committed, "committed");
    ExpectFlag(report["restarted"], expected.restarted, "restarted");
    EXPECT_TRUE(report["changed"].get<bool>()) << "the set commands reached the device";
    if (expected.how == nullptr) {
        EXPECT_TRUE(report["commit_check"].is_null()) << run.out;
        EXPECT_TRUE(Holds(run.err, "the device may hold the change (sent, not confirmed)")) << run.err;
    } else {
        EXPECT_EQ(report["commit_check"], expected.how) << run.out;
    }
    // What the device stored is what the report says, where it says anything; a commit the device carried
    // out before the line failed is stored whatever the report could learn.
    const bool stored = expected.committed != Outcome::False;
    EXPECT_EQ(state, stored ? (row.kind == Kind::Apply ? AfterApply() : AfterSet()) : Untouched());
    // A refused commit leaves the device logged in: the run logs out.
    if (expected.committed == Outcome::False) {
        ASSERT_FALSE(received.empty());
        EXPECT_EQ(received.back(), "exit\\r") << "the run did not log out";
    }
}

INSTANTIATE_TEST_SUITE_P(Cuts, SettingsCommitCutTest,
                         ::testing::Combine(::testing::Range<std::size_t>(0, std::size(kRows)),
                                            ::testing::Values(Via::Serial, Via::Lan)),
                         [](const auto& info) {
                             return TestName(ViaName(std::get<1>(info.param)) + " " +
                                             kRows[std::get<0>(info.param)].name);
                         });

}  // namespace commit_cut

}  // namespace
}  // namespace kvx::cli::testing
