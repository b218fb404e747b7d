// getdata and putdata: the item groups of the layout, the reply the backup program parses, refusals, and the
// items that hold settings (a set command shows in them, a putdata of them sets the setting).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "tests/platform/temp_dir.h"
#include "tests/sim/peer.h"
#include "tests/support/sim_process.h"

namespace kvx::sim::test {
namespace {

using kvx::testing::SimProcess;

// The items of a getdata reply read the way the backup program reads them: after the first CR and the LF
// behind it, `count` lines up to their CR, each without its first character (the marker).
std::vector<std::string> itemsOf(const std::string& reply, std::size_t count) {
    std::vector<std::string> items;
    std::size_t cursor = reply.find('\r') + 2;
    for (std::size_t i = 0; i < count; ++i) {
        const auto end = reply.find('\r', cursor);
        const std::string line = reply.substr(cursor, end - cursor);
        EXPECT_EQ(line.substr(0, 1), " ") << "item " << i + 1 << " has no marker";
        items.push_back(line.substr(std::min<std::size_t>(1, line.size())));
        cursor = end + 2;
    }
    return items;
}

std::vector<std::string> getData(Peer& telnet, int group, std::size_t count) {
    return itemsOf(telnet.exchange("getdata " + std::to_string(group) + "\r", kAdminPrompt), count);
}

class SmallLayout : public ::testing::Test {
  protected:
    SmallLayout() { std::ofstream(layout_, std::ios::binary) << "[SAVE]\r\nNUM=3\r\n1=2\r\n2=0\r\n3=3\r\n"; }

    kvx::platform::testing::TempDir directory_;
    const std::string layout_ = (directory_.path() / "saveinfo.dat").string();
};

TEST_F(SmallLayout, GetdataAnswersOneMarkedLinePerItem) {
    SimProcess sim({"--no-serial", "--layout", layout_});
    Peer telnet = loginAsAdministrator(sim);
    const std::string reply = telnet.exchange("getdata 3\r", kAdminPrompt);
    EXPECT_TRUE(reply.starts_with("getdata 3\r\n")) << reply;
    EXPECT_EQ(std::count(reply.begin(), reply.end(), '\r'), 1 + 3 + 1);  // echo, three items, prompt
    EXPECT_EQ(telnet.exchange("getdata 2\r", kAdminPrompt), "getdata 2\r\n\r\n#");
}

TEST_F(SmallLayout, PutdataRoundTripsEveryKindOfText) {
    const struct {
        int group;
        int item;
        std::string text;
    } writes[] = {
        {1, 1, "plain ascii=1"},
        {1, 2, ""},
        {3, 1, "\x90\xdd\x92\xe8 \x83\x5c\x83\x74\x83\x67"},  // CP932 with a '\' as second byte
        {3, 2, std::string(127, 'x')},
        {3, 3, "  blanks around  "},
    };
    SimProcess sim({"--no-serial", "--layout", layout_});
    Peer telnet = loginAsAdministrator(sim);
    for (const auto& w : writes) {
        const std::string command =
            "putdata " + std::to_string(w.group) + " " + std::to_string(w.item) + " " + w.text;
        EXPECT_EQ(telnet.exchange(command + "\r", kAdminPrompt), command + "\r\n\r\n#");
    }
    EXPECT_EQ(getData(telnet, 1, 2), (std::vector<std::string>{writes[0].text, writes[1].text}));
    EXPECT_EQ(getData(telnet, 3, 3),
              (std::vector<std::string>{writes[2].text, writes[3].text, writes[4].text}));
}

TEST_F(SmallLayout, RefusesNumbersOutsideTheLayoutAndMalformedCommands) {
    const char* const refused[] = {
        "getdata 0",   "getdata 4",     "getdata x",     "getdata -1",    "getdata 1 2",
        "getdata",     "putdata 1 3 x", "putdata 2 1 x", "putdata 4 1 x", "putdata 0 1 x",
        "putdata 1 1", "putdata 1 x y", "putdata 1",
    };
    SimProcess sim({"--no-serial", "--layout", layout_});
    Peer telnet = loginAsAdministrator(sim);
    const auto before = getData(telnet, 1, 2);
    for (const char* command : refused) {
        SCOPED_TRACE(command);
        EXPECT_EQ(telnet.exchange(std::string(command) + "\r", kAdminPrompt),
                  std::string(command) + "\r\n" + std::string(kTelnetError) + "\r\n#");
    }
    const std::string tooLong = "putdata 1 1 " + std::string(128, 'x');
    EXPECT_THAT(telnet.exchange(tooLong + "\r", kAdminPrompt),
                ::testing::HasSubstr(std::string(kTelnetError)));
    EXPECT_EQ(getData(telnet, 1, 2), before);
}

// The small layout's setting items: group 1 item 1 holds the router name, group 3 item 1 the LAN address (the
// first half of each group, fields in show order).
TEST_F(SmallLayout, SettingItemsFollowSetCommandsAndTheirRevert) {
    SimProcess sim({"--no-serial", "--layout", layout_});
    Peer telnet = loginAsAdministrator(sim);
    const auto factory1 = getData(telnet, 1, 2);
    const auto factory3 = getData(telnet, 3, 3);
    EXPECT_EQ(factory1[0], "router name: kvx907");
    EXPECT_EQ(factory3[0], "router address lan0: 192.168.0.1/24");

    telnet.exchange("router name branch\r", kAdminPrompt);
    telnet.exchange("router address lan0 10.1.2.3/16\r", kAdminPrompt);
    EXPECT_EQ(getData(telnet, 1, 2), (std::vector<std::string>{"router name: branch", factory1[1]}));
    EXPECT_EQ(getData(telnet, 3, 3),
              (std::vector<std::string>{"router address lan0: 10.1.2.3/16", factory3[1], factory3[2]}));

    telnet.exchange("savedata cancel\r", kAdminPrompt);
    EXPECT_EQ(getData(telnet, 1, 2), factory1);
    EXPECT_EQ(getData(telnet, 3, 3), factory3);
}

TEST_F(SmallLayout, PutdataOfASettingItemSetsTheSettingOnlyWhenItCarriesTheLabel) {
    const struct {
        std::string text;
        std::string nameShown;  // the router name "show router" gives afterwards
    } cases[] = {
        // 東京本社
        {"router name: \x93\x8c\x8b\x9e\x96\x7b\x8e\xd0", "\x93\x8c\x8b\x9e\x96\x7b\x8e\xd0"},
        {"router name: with  inner blanks ", "with  inner blanks "},
        {"router name:", ""},          // the label alone: an editor dropped the trailing blank
        {"router name:x", "kvx907"},   // no blank behind the label: not the field's text
        {"g1i1 router=on", "kvx907"},  // an archive of other items restores item for item
        {"router nat: 0", "kvx907"},   // another field's label in this item
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SimProcess sim({"--no-serial", "--layout", layout_});
        Peer telnet = loginAsAdministrator(sim);
        telnet.exchange("putdata 1 1 " + c.text + "\r", kAdminPrompt);
        EXPECT_EQ(getData(telnet, 1, 2)[0], c.text);
        EXPECT_THAT(telnet.exchange("show router\r", kAdminPrompt),
                    ::testing::HasSubstr("\r\nname: " + c.nameShown + "\r\n"));
        EXPECT_THAT(telnet.exchange("show router\r", kAdminPrompt), ::testing::HasSubstr("\r\nnat: 1\r\n"));
    }
}

TEST(SampleLayout, SettingItemsHoldNoSecretAndNoIdentity) {
    SimProcess sim({"--no-serial"});
    Peer telnet = loginAsAdministrator(sim);
    const char* const sets[] = {
        "administrator password s3cr3t",
        "wireless security key 0 wepKEY7731",
        "wireless ess_id OFFICE-WLAN",
        "dhcps lease_time lan1 48",
    };
    for (const char* command : sets) telnet.exchange(std::string(command) + "\r", kAdminPrompt);
    std::vector<std::string> items;
    for (int group = 1; group <= 8; ++group) {
        const auto reply = telnet.exchange("getdata " + std::to_string(group) + "\r", kAdminPrompt);
        const auto lines =
            itemsOf(reply, static_cast<std::size_t>(std::count(reply.begin(), reply.end(), '\r') - 2));
        items.insert(items.end(), lines.begin(), lines.end());
    }
    EXPECT_THAT(items, ::testing::Contains("wireless ess_id: OFFICE-WLAN"));
    EXPECT_THAT(items, ::testing::Contains("dhcps lan1 lease_time: 48"));
    for (const auto& item : items) {
        EXPECT_EQ(item.find("s3cr3t"), std::string::npos) << item;
        EXPECT_EQ(item.find("wepKEY7731"), std::string::npos) << item;
        EXPECT_EQ(item.find("password"), std::string::npos) << item;
        EXPECT_EQ(item.find("Mac Address"), std::string::npos) << item;
        EXPECT_EQ(item.find("Farmware"), std::string::npos) << item;
    }
}

TEST(SampleLayout, FactoryItemsFollowTheSampleConfiguration) {
    const std::size_t counts[] = {12, 30, 0, 64, 8, 20, 5, 16};  // resources/saveinfo.dat
    SimProcess sim({"--no-serial"});
    Peer telnet = loginAsAdministrator(sim);
    bool sawEmpty = false;
    bool sawCp932 = false;
    for (int group = 1; group <= 8; ++group) {
        const std::string reply = telnet.exchange("getdata " + std::to_string(group) + "\r", kAdminPrompt);
        EXPECT_EQ(static_cast<std::size_t>(std::count(reply.begin(), reply.end(), '\r')),
                  counts[group - 1] + 2);
        for (const auto& item : itemsOf(reply, counts[group - 1])) {
            EXPECT_LE(item.size(), 100u);
            EXPECT_EQ(item.find("ERROR!"), std::string::npos);
            EXPECT_EQ(item.find(kTelnetError), std::string::npos);
            sawEmpty |= item.empty();
            sawCp932 |= std::any_of(item.begin(), item.end(), [](char c) { return c & 0x80; });
        }
    }
    EXPECT_TRUE(sawEmpty);
    EXPECT_TRUE(sawCp932);
    EXPECT_EQ(telnet.exchange("getdata 9\r", kAdminPrompt),
              "getdata 9\r\n" + std::string(kTelnetError) + "\r\n#");
}

}  // namespace
}  // namespace kvx::sim::test
