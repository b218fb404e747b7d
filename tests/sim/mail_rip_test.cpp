// The mail-arrival check and RIP settings of the simulated device: their show layouts, set commands and the
// per-interface RIP blocks (the same sub-keys under each heading, each its own field).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/temp_dir.h"
#include "tests/sim/peer.h"
#include "tests/support/sim_process.h"

namespace kvx::sim::test {
namespace {

using kvx::testing::SimProcess;
using ::testing::HasSubstr;

// Appends the carriage return that ends a command line and reads through the administrator prompt,
// so the reply holds the echoed command, its output and the trailing "\r\n#".
std::string send(Peer& telnet, const std::string& command) {
    return telnet.exchange(command + "\r", kAdminPrompt);
}

TEST(MailAndRip, FactoryLayouts) {
    SimProcess sim({"--no-serial"});
    Peer telnet = loginAsAdministrator(sim);
    EXPECT_EQ(send(telnet, "show mail"), "show mail\r\nactive: 0\r\ninterval: 10\r\nunit: 0\r\n\r\n#");
    // Accounts 1 to 4 share one empty layout, and "show mail 5" is refused, so the account range
    // ends at 4.
    for (const char* n : {"1", "2", "3", "4"}) {
        EXPECT_EQ(send(telnet, std::string("show mail ") + n),
                  std::string("show mail ") + n +
                      "\r\nacount: \r\nserver: \r\nuser_id: \r\npassword: \r\napop: 0\r\n\r\n#");
    }
    EXPECT_EQ(send(telnet, "show mail 5"), "show mail 5\r\n" + std::string(kTelnetError) + "\r\n#");
    // Each interface heading is followed by the same three indented sub-keys, and only lan0 starts
    // with control 1.
    EXPECT_EQ(send(telnet, "show rip"),
              "show rip\r\n"
              "lan0\r\n  control: 1\r\n  security: 0\r\n  key: \r\n"
              "lan1\r\n  control: 0\r\n  security: 0\r\n  key: \r\n"
              "wan0\r\n  control: 0\r\n  security: 0\r\n  key: \r\n"
              "\r\n#");
}

TEST(MailAndRip, SetCommandsWriteTheirOwnField) {
    const struct {
        const char* command;
        const char* show;
        const char* line;
    } cases[] = {
        {"mail active enable", "mail", "active: 1"},
        {"mail interval 999", "mail", "interval: 999"},
        {"mail unit day", "mail", "unit: 2"},
        {"mail acount 3 office mail", "mail 3", "acount: office mail"},
        {"mail server 2 pop.example.jp", "mail 2", "server: pop.example.jp"},
        {"mail user_id 4 taro", "mail 4", "user_id: taro"},
        {"mail password 4 s3cret", "mail 4", "password: s3cret"},
        {"mail apop 1 enable", "mail 1", "apop: 1"},
        {"rip control wan0 cmprip2", "rip", "wan0\r\n  control: 3"},
        {"rip security lan1 enable", "rip", "lan1\r\n  control: 0\r\n  security: 1"},
        {"rip key lan0 0123456789abcdef", "rip", "  key: 0123456789abcdef\r\nlan1"},
    };
    SimProcess sim({"--no-serial"});
    Peer telnet = loginAsAdministrator(sim);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(send(telnet, c.command), std::string(c.command) + "\r\n\r\n#");
        // The RIP expectations include a neighbouring heading so they pin the block: "lan1\r\n
        // control: 0\r\n  security: 1" can only match lan1's block, and a key line followed by
        // "lan1" can only be the last line of lan0's.
        EXPECT_THAT(send(telnet, std::string("show ") + c.show), HasSubstr(c.line));
    }
    // Each bad command lies just past an accepted form: interval 1000 against 999, account 5,
    // interface lan2, a 17-character key against the 16 accepted, and a 33-byte password.
    for (const char* bad : {"mail interval 1000", "mail unit week", "mail acount 5 x", "rip control lan2 rip",
                            "rip key wan0 0123456789abcdefg",
                            "mail password 1 " /* 33 bytes */
                            "0123456789abcdef0123456789abcdefX"}) {
        EXPECT_EQ(send(telnet, bad), std::string(bad) + "\r\n" + std::string(kTelnetError) + "\r\n#");
    }
}

TEST(MailAndRip, BlockFieldsSurviveARestartThroughTheStateFile) {
    kvx::platform::testing::TempDir directory;
    const std::string path = (directory.path() / "state.txt").string();
    {
        SimProcess sim({"--no-serial", "--state", path});
        Peer telnet = loginAsAdministrator(sim);
        // Only this key differs from the factory values; savedata commits it before the braces end
        // the first simulator and its peer.
        send(telnet, "rip key wan0 secret");
        send(telnet, "savedata");
    }
    // A second simulator is started on the same state file, so anything shown from here on comes
    // from what the first one saved.
    SimProcess sim({"--no-serial", "--state", path});
    Peer telnet = loginAsAdministrator(sim);
    EXPECT_THAT(send(telnet, "show rip"),
                HasSubstr("wan0\r\n  control: 0\r\n  security: 0\r\n  key: secret\r\n"));
    // The untouched lan0 block comes back with its factory values, so restoring wan0's key does
    // not spill into another block.
    EXPECT_THAT(send(telnet, "show rip"), HasSubstr("lan0\r\n  control: 1\r\n  security: 0\r\n  key: \r\n"));
}

}  // namespace
}  // namespace kvx::sim::test
