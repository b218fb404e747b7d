// Device text cannot drive the terminal: a router name, a table entry and archive items holding ESC, BEL, BS
// and DEL are printed by config show, config table, send and diff with those characters escaped ("\x1b"),
// so the terminal is neither retitled nor cleared and what is shown is what the device holds; send --raw and
// the JSON forms keep the text itself.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/terminal_text.h"
#include "tests/backup/backup_test_support.h"
#include "tests/cli/kvxctl_process.h"
#include "tests/platform/temp_dir.h"
#include "tests/support/sim_process.h"

namespace kvx::cli::testing {
namespace {

// Each case feeds a byte string to TerminalText and expects the exact result. A control byte
// becomes "\x" plus two lowercase hex digits. A UTF-8 C1 control such as C2 9B is shown as the one
// escape of its code point, "\x9b", while C2 A0, the CJK text and the tab pass through unchanged.
TEST(TerminalTextTest, EscapesEveryControlCharacterButTabAndLineEnds) {
    struct Case {
        const char* name;
        std::string text;
        // kEscaped escapes CR and LF like any other control. kKept leaves CRLF and a lone LF as
        // they are but still escapes a CR that no LF follows, so "c\rd\r" is shown as
        // "c\x0dd\x0d".
        LineEnds lineEnds;
        std::string shown;
    } const cases[] = {
        {"retitle and clear", "\x1b]0;x\x07\x1b[2J", LineEnds::kEscaped, "\\x1b]0;x\\x07\\x1b[2J"},
        {"backspace and DEL", "ab\x08\x08zz\x7f", LineEnds::kEscaped, "ab\\x08\\x08zz\\x7f"},
        {"C1 controls (CSI, NEL)",
         "a\xc2\x9b"
         "2J\xc2\x85",
         LineEnds::kEscaped, "a\\x9b2J\\x85"},
        {"tab and text stay", "東京\tx\xc2\xa0y", LineEnds::kEscaped, "東京\tx\xc2\xa0y"},
        {"line ends in one value", "a\r\nb\n", LineEnds::kEscaped, "a\\x0d\\x0ab\\x0a"},
        {"line ends between lines", "a\r\nb\nc\rd\r", LineEnds::kKept, "a\r\nb\nc\\x0dd\\x0d"},
    };
    for (const Case& c : cases) {
        // Names the case in any failure message, because the loop runs every row inside one test.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TerminalText(c.text, c.lineEnds), c.shown);
    }
}

// Every test gets a fresh temporary directory and a kvx-sim that starts from the state file
// written there, so the device text under test is known before each command runs.
class TerminalEscapeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The state file spells the bytes as backslash escapes. The send --raw check below shows
        // the device then answers with real ESC, BEL and BS bytes: a retitle sequence, a screen
        // clear, a backspace and "z" in the router name, and a screen clear in host entry 3.
        dir.write("device.state",
                  "kvx-sim state 1\n"
                  "field\trouter\tname:\t\\x1b]0;x\\x07\\x1b[2J\\x08z\n"
                  "entry\thost\t3\t192.168.0.9 \\x1b[2Jpc\n");
        // The sim is held in an optional so it can be built here, after the state file it is
        // pointed at exists.
        sim.emplace(
            std::vector<std::string>{"--no-serial", "--state", (dir.path() / "device.state").string()});
    }
    KvxctlRun run(std::vector<std::string> args) {
        // Puts --settle 0 and this sim's LAN address before the caller's arguments, so every run
        // talks to the fixture's device. The arguments are taken by value, so the insert changes
        // only the copy.
        args.insert(args.begin(), {"--settle", "0", "--lan", sim->lanAddress()});
        return RunKvxctl(dir.path(), args);
    }

    platform::testing::TempDir dir;
    std::optional<kvx::testing::SimProcess> sim;
};

// True if a raw ESC, BEL or BS byte appears anywhere in the text. These are the bytes the device
// text in the state file contains.
bool HasEscapeByte(const std::string& text) {
    return text.find_first_of("\x1b\x07\x08") != std::string::npos;
}

TEST_F(TerminalEscapeTest, EveryTextOutputEscapesDeviceText) {
    // How the router name must look once printed: the same backslash spelling the state file uses.
    const std::string name = "\\x1b]0;x\\x07\\x1b[2J\\x08z";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        // A substring expected on stdout. The send row ends in CRLF because the device's line ends
        // are kept between lines.
        std::string shown;
    } const cases[] = {
        {"config show", {"config", "show", "router"}, "router.router-name = " + name + "\n"},
        {"config table", {"config", "table", "host"}, " \\x1b[2Jpc\n"},
        {"send", {"send", "show router"}, "name: " + name + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KvxctlRun shown = run(c.args);
        EXPECT_EQ(shown.exitCode, 0) << shown.err;
        EXPECT_NE(shown.out.find(c.shown), std::string::npos) << shown.out;
        // Checks stdout and stderr together, so a raw control that leaks into a message also fails
        // the case.
        EXPECT_FALSE(HasEscapeByte(shown.out + shown.err)) << shown.out;
    }

    // The scripts' forms keep the device's text.
    const KvxctlRun raw = run({"send", "--raw", "show router"});
    EXPECT_NE(raw.out.find("name: \x1b]0;x\x07\x1b[2J\x08z\r\n"), std::string::npos) << raw.out;
    const KvxctlRun json = run({"config", "show", "--json", "router"});
    // Parsing turns the JSON escapes back into bytes, so the value compared is the raw name the
    // device holds.
    EXPECT_EQ(nlohmann::json::parse(json.out)["router"]["router-name"], "\x1b]0;x\x07\x1b[2J\x08z");
}

// A name or value that the messages quote from the command line or from an input file is escaped the same
// way: a file of config apply or of --ensure, kept in a repository, cannot drive the terminal through an
// error.
TEST_F(TerminalEscapeTest, MessagesEscapeWhatTheUserGave) {
    dir.write("apply.json", R"({"router": {"x\u001b[2J": "1"}})");
    dir.write("apply-area.json", R"({"ro\u001b[2Jute": {}})");
    dir.write("apply-number.json", R"({"router": {"x\u001b[2J": 1}})");
    dir.write("apply-flat.json", R"({"ro\u001b[2Jute": "x"})");
    dir.write("entries.json", R"({"entries": [{"number": 1, "n\u001b[2J": "x"}]})");
    dir.write("listing.json", R"({"entries": ["1 \u001b[2J"]})");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string shown;  // on stderr
    } const cases[] = {
        {"config show, area", {"config", "show", "ro\x1b[2Jute"}, "no settings area \"ro\\x1b[2Jute\""},
        {"config fields",
         {"config", "fields", "x\x1b]0;t\x07"},
         "no settings area or table \"x\\x1b]0;t\\x07\""},
        {"config table, name", {"config", "table", "h\x1bost"}, "no table \"h\\x1bost\""},
        {"config table, field",
         {"config", "table", "host", "add", "na\x1bme=x"},
         "\"na\\x1bme=x\" is not FIELD"},
        {"config set, form", {"config", "set", "rou\x1bter"}, "\"rou\\x1bter\" is not AREA.FIELD=VALUE"},
        {"config set, mode", {"config", "set", "mode=d\x1b[2J"}, ", not \"d\\x1b[2J\""},
        {"config set, field", {"config", "set", "router.x\x1b[2J=1"}, "has no field \"x\\x1b[2J\""},
        {"config apply, field", {"config", "apply", "apply.json"}, "has no field \"x\\x1b[2J\""},
        {"config apply, area", {"config", "apply", "apply-area.json"}, "no settings area \"ro\\x1b[2Jute\""},
        {"config apply, value not a text",
         {"config", "apply", "apply-number.json"},
         "\"router.x\\x1b[2J\" is not a text"},
        {"config apply, area not an object",
         {"config", "apply", "apply-flat.json"},
         "\"ro\\x1b[2Jute\" is not an object of fields"},
        {"--ensure, field",
         {"config", "table", "host", "--ensure", "entries.json"},
         "\"n\\x1b[2J\" is no field"},
        {"--ensure, line",
         {"config", "table", "host", "--ensure", "listing.json"},
         "\"1 \\x1b[2J\" is not a listing"},
        {"send, line end", {"send", "a\x1b[2J\rb"}, "\"a\\x1b[2J\\x0db\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KvxctlRun refused = run(c.args);
        // Every row is refused as a usage error with exit 2.
        EXPECT_EQ(refused.exitCode, 2) << refused.err;
        EXPECT_NE(refused.err.find(c.shown), std::string::npos) << refused.err;
        EXPECT_FALSE(HasEscapeByte(refused.out + refused.err)) << refused.err;
    }
}

// Two archives with the same title that differ in one item, compared by diff with no device
// involved.
TEST(TerminalEscapeDiffTest, DiffEscapesTheItems) {
    platform::testing::TempDir dir;
    const backup::testing::SaveInfo saveInfo;
    backup::testing::WriteConfig(dir.path(), saveInfo);
    backup::ItemTable older = backup::testing::SampleItems(saveInfo.counts);
    backup::ItemTable newer = older;
    // Changes the second item of the first group to a screen-clear sequence followed by a lone
    // 0x9b byte.
    newer.groups[0][1] = "router name \x1b[2J\x9b";
    dir.write("a.sav", backup::testing::ArchiveOf(backup::testing::TitleOf(saveInfo), older));
    dir.write("b.sav", backup::testing::ArchiveOf(backup::testing::TitleOf(saveInfo), newer));

    const KvxctlRun diff = RunKvxctl(dir.path(), {"diff", "a.sav", "b.sav"});

    // Exit 1 is expected here because the archives differ, and the change itself is printed on
    // stdout.
    EXPECT_EQ(diff.exitCode, 1) << diff.err;
    // "-> " introduces the item's new value, and it must appear with its ESC spelled out.
    EXPECT_NE(diff.out.find("-> router name \\x1b[2J"), std::string::npos) << diff.out;
    EXPECT_FALSE(HasEscapeByte(diff.out)) << diff.out;
}

}  // namespace
}  // namespace kvx::cli::testing
