// --state: the committed configuration and items survive a restart of the simulator; a missing or damaged
// file starts from the factory settings with a message.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "tests/platform/temp_dir.h"
#include "tests/sim/peer.h"
#include "tests/support/sim_process.h"

namespace kvx::sim::test {
namespace {

using kvx::testing::SimProcess;
using ::testing::HasSubstr;

class StateFile : public ::testing::Test {
  protected:
    std::string contents() const {
        std::ifstream file(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    kvx::platform::testing::TempDir directory_;
    const std::string path_ = (directory_.path() / "state.txt").string();
};

TEST_F(StateFile, CommittedStateSurvivesARestartOfTheSimulator) {
    const std::string item = "\x90\xdd\x92\xe8 kept";
    {
        SimProcess sim({"--no-serial", "--state", path_});
        Peer telnet = loginAsAdministrator(sim);
        telnet.exchange("router name kept\r", kAdminPrompt);
        telnet.exchange("putdata 1 2 " + item + "\r", kAdminPrompt);
        telnet.exchange("savedata\r", kAdminPrompt);
        EXPECT_THAT(contents(), HasSubstr("field\trouter\tname:\tkept\n"));  // written at the commit
        EXPECT_THAT(contents(), HasSubstr("item\t1\t2\t\\x90\\xdd\\x92\\xe8 kept\n"));
        telnet.exchange("router name uncommitted\r", kAdminPrompt);
        telnet.close();
        const int status = sim.stop();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    SimProcess sim({"--no-serial", "--state", path_});
    Peer telnet = loginAsAdministrator(sim);
    EXPECT_THAT(telnet.exchange("show router\r", kAdminPrompt), HasSubstr("\r\nname: kept\r\n"));
    EXPECT_THAT(telnet.exchange("getdata 1\r", kAdminPrompt), HasSubstr("\r\n " + item + "\r\n"));
}

// A state whose items do not hold its fields and entries (written before the items held them) shows them
// in its items (also where the file's own item for the field holds it as "router name: older", one field an
// item, as such a simulator wrote it); an item the settings do not need keeps the text of its own.
TEST_F(StateFile, SettingItemsFollowTheFieldsOfALoadedState) {
    const std::string fields =
        "kvx-sim state 1\n"
        "field\trouter\tname:\tolder\n"
        "field\trouter\t  lan0:\t10.0.0.1/8\n"
        "item\t1\t1\trouter name: older\n"
        "item\t8\t16\town text\n";
    for (const bool withEntry : {false, true}) {
        SCOPED_TRACE(withEntry ? "with a host entry" : "fields only");
        std::ofstream(path_, std::ios::binary)
            << fields << (withEntry ? "entry\thost\t3\t192.168.0.3 printer\n" : "");
        SimProcess sim({"--no-serial", "--state", path_});
        Peer telnet = loginAsAdministrator(sim);
        std::string items;
        for (const char* group : {"1", "2", "8"})
            items += telnet.exchange("getdata " + std::string(group) + "\r", kAdminPrompt);
        EXPECT_THAT(items, HasSubstr("\r\n router 1-12=older;10.0.0.1/8;"));
        EXPECT_THAT(items, HasSubstr(withEntry ? "host 1-32=3 192.168.0.3 printer" : "host 1-32=\r\n"));
        EXPECT_THAT(items, HasSubstr("\r\n own text\r\n"));
        EXPECT_THAT(telnet.exchange("show router\r", kAdminPrompt), HasSubstr("\r\n  lan0: 10.0.0.1/8\r\n"));
    }
}

TEST_F(StateFile, MissingOrDamagedFileStartsFromTheFactorySettings) {
    const struct {
        const char* name;
        std::optional<std::string> contents;
        const char* message;
        const char* routerName;
    } cases[] = {
        {"missing", std::nullopt, "not found", "kvx907"},
        {"not a state file", "garbage\n", "line 1: first line", "kvx907"},
        {"record with three parts", "kvx-sim state 1\nfield\trouter\tname:\n", "line 2: expected 4",
         "kvx907"},
        {"bad number", "kvx-sim state 1\nfield\trouter\tname:\tx\nitem\t1\tx\ty\n", "line 3: bad number",
         "kvx907"},
        {"bad escape", "kvx-sim state 1\nfield\trouter\tname:\tx\\q\n", "bad escape", "kvx907"},
        {"unknown field and item are skipped",
         "kvx-sim state 1\nfield\trouter\tnope:\tx\nitem\t99\t1\tx\nfield\trouter\tname:\tyes\n", "skipped",
         "yes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(path_);
        if (c.contents) std::ofstream(path_, std::ios::binary) << *c.contents;
        SimProcess sim({"--no-serial", "--state", path_});
        EXPECT_THAT(sim.errorOutput(), HasSubstr(c.message));
        Peer telnet = loginAsAdministrator(sim);
        EXPECT_THAT(telnet.exchange("show router\r", kAdminPrompt),
                    HasSubstr("\r\nname: " + std::string(c.routerName) + "\r\n"));
        telnet.close();
        sim.stop();
        EXPECT_TRUE(contents().starts_with("kvx-sim state 1\n")) << contents();  // rewritten at exit
    }
}

}  // namespace
}  // namespace kvx::sim::test
