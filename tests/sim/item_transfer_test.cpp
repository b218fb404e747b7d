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

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from << " in " << text;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The small layout's five items hold the first sections: group 1 item 1 starts with the router section
// (name, LAN addresses, ...).
TEST_F(SmallLayout, SettingItemsFollowSetCommandsAndTheirRevert) {
    SimProcess sim({"--no-serial", "--layout", layout_});
    Peer telnet = loginAsAdministrator(sim);
    const auto factory1 = getData(telnet, 1, 2);
    const auto factory3 = getData(telnet, 3, 3);
    EXPECT_THAT(factory1[0], ::testing::StartsWith("router 1-12=kvx907;192.168.0.1/24;0.0.0.0/24;"));

    telnet.exchange("router name branch\r", kAdminPrompt);
    telnet.exchange("router address lan0 10.1.2.3/16\r", kAdminPrompt);
    EXPECT_EQ(getData(telnet, 1, 2),
              (std::vector<std::string>{
                  replaced(factory1[0], "=kvx907;192.168.0.1/24;", "=branch;10.1.2.3/16;"), factory1[1]}));
    EXPECT_EQ(getData(telnet, 3, 3), factory3);

    telnet.exchange("savedata cancel\r", kAdminPrompt);
    EXPECT_EQ(getData(telnet, 1, 2), factory1);
    EXPECT_EQ(getData(telnet, 3, 3), factory3);
}

// A putdata sets what its text names when the whole text reads as setting runs; any other text is kept as the
// item's own and sets nothing.
TEST_F(SmallLayout, PutdataOfASettingItemSetsWhatItNamesOnlyWhenItReadsWhole) {
    const struct {
        std::string text;
        std::string nameShown;  // the router name "show router" gives afterwards
        std::string natShown;   // and its NAT switch (field 7 of the router section)
    } cases[] = {
        // 東京本社
        {"router 1-1=\x93\x8c\x8b\x9e\x96\x7b\x8e\xd0", "\x93\x8c\x8b\x9e\x96\x7b\x8e\xd0", "1"},
        {"router 1-1=with  inner blanks ", "with  inner blanks ", "1"},
        {"router 1-1=", "", "1"},
        {R"(router 1-1=a\;b\|c\\d)", R"(a;b|c\d)", "1"},  // escaped separators and escape
        {"router 1-1=two|router 7-7=0", "two", "0"},      // two runs in one item
        {"router 6-7=1;0", "kvx907", "0"},                // a range inside the section
        {"router 1-1=a;b", "kvx907", "1"},                // more values than the range
        {"router 1-2=x", "kvx907", "1"},                  // fewer
        {"router 13-13=x", "kvx907", "1"},                // beyond the section
        {"router 1-1=two|bogus", "kvx907", "1"},          // one run unreadable: nothing is set
        {R"(router 1-1=stray\e)", "kvx907", "1"},         // an escape of nothing
        {"nosuch 1-1=x", "kvx907", "1"},
        {"g1i1 router=on", "kvx907", "1"},  // an archive of other items restores item for item
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SimProcess sim({"--no-serial", "--layout", layout_});
        Peer telnet = loginAsAdministrator(sim);
        telnet.exchange("putdata 1 1 " + c.text + "\r", kAdminPrompt);
        EXPECT_EQ(getData(telnet, 1, 2)[0], c.text);
        const std::string router = telnet.exchange("show router\r", kAdminPrompt);
        EXPECT_THAT(router, ::testing::HasSubstr("\r\nname: " + c.nameShown + "\r\n"));
        EXPECT_THAT(router, ::testing::HasSubstr("\r\nnat: " + c.natShown + "\r\n"));
    }
}

// A table run holds exactly the entries of its range: a putdata replaces them all and leaves the entries
// outside the range; a run with an entry the table refuses sets nothing.
TEST_F(SmallLayout, PutdataOfATableRunReplacesTheEntriesOfItsRange) {
    const struct {
        std::string text;
        std::vector<std::string> numbersShown;  // the entry numbers "show nat" lists afterwards
    } cases[] = {
        {"nat 1-10=3 10.0.0.3 80 tcp *", {"3", "20"}},
        {"nat 1-32=", {}},
        {"nat 5-5=5 10.0.0.9 www udp 203.0.113.1", {"1", "5", "20"}},
        {"nat 1-10=3 10.0.0.3 80 bogus *", {"1", "5", "20"}},  // a protocol the table refuses
        {"nat 1-2=3 10.0.0.3 80 tcp *", {"1", "5", "20"}},     // an entry outside the range
        {"nat 1-10=4 10.0.0.4 80 tcp *;3 10.0.0.3 80 tcp *", {"1", "5", "20"}},  // out of order
        {"nat 1-33=", {"1", "5", "20"}},                                         // beyond the table
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SimProcess sim({"--no-serial", "--layout", layout_});
        Peer telnet = loginAsAdministrator(sim);
        for (const char* add : {"nat add 1 10.0.0.1 21 tcp *", "nat add 5 10.0.0.5 25 tcp *",
                                "nat add 20 10.0.0.20 110 tcp *"}) {
            telnet.exchange(std::string(add) + "\r", kAdminPrompt);
        }
        telnet.exchange("putdata 3 3 " + c.text + "\r", kAdminPrompt);
        const std::string listing = telnet.exchange("show nat\r", kAdminPrompt);
        std::vector<std::string> numbers;
        for (auto at = listing.find("\r\n"); at != std::string::npos; at = listing.find("\r\n", at + 2)) {
            const auto start = listing.find_first_not_of(' ', at + 2);
            const auto end = listing.find(' ', start);
            if (start == std::string::npos || end == std::string::npos) break;
            const std::string word = listing.substr(start, end - start);
            if (std::all_of(word.begin(), word.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
                numbers.push_back(word);
        }
        EXPECT_EQ(numbers, c.numbersShown) << listing;
    }
}

std::vector<std::string> allItems(Peer& telnet, int groups) {
    std::vector<std::string> items;
    for (int group = 1; group <= groups; ++group) {
        const auto reply = telnet.exchange("getdata " + std::to_string(group) + "\r", kAdminPrompt);
        const auto lines =
            itemsOf(reply, static_cast<std::size_t>(std::count(reply.begin(), reply.end(), '\r') - 2));
        items.insert(items.end(), lines.begin(), lines.end());
    }
    return items;
}

// Archives hold the whole device, passwords and keys too, but not what makes it this device.
TEST(SampleLayout, SettingItemsHoldSecretsButNoIdentity) {
    SimProcess sim({"--no-serial", "--firmware", "7.77", "--mac", "02:11:22:33:44:55"});
    Peer telnet = loginAsAdministrator(sim);
    const char* const sets[] = {
        "administrator password s3cr3t",
        "wireless security key 0 wepKEY7731",
        "wireless ess_id OFFICE-WLAN",
        "host add 7 192.168.0.77 printer",
    };
    for (const char* command : sets) telnet.exchange(std::string(command) + "\r", kAdminPrompt);
    std::string joined;
    for (const auto& item : allItems(telnet, 8)) joined += item + "\n";
    for (const char* held : {"s3cr3t", "wepKEY7731", "OFFICE-WLAN", "7 192.168.0.77 printer"})
        EXPECT_THAT(joined, ::testing::HasSubstr(held));
    for (const char* identity : {"7.77", "02:11:22:33:44:55", "Version", "Mac"})
        EXPECT_THAT(joined, ::testing::Not(::testing::HasSubstr(identity)));
}

// Full tables at the lengths they usually have: every item still fits the putdata command a restore sends.
// Where the layout runs out, kvx-sim says so once.
TEST(SampleLayout, ItemsFitThePutdataCommandAndARunOutIsReported) {
    SimProcess sim({"--no-serial"});
    Peer telnet = loginAsAdministrator(sim);
    const auto accepted = [&](const std::string& command) {
        return telnet.exchange(command + "\r", kAdminPrompt) == command + "\r\n\r\n#";
    };
    for (int n = 1; n <= 64; ++n) {
        const std::string number = std::to_string(n);
        ASSERT_TRUE(accepted("ipfilter add " + number + " restrict lan0 inout 192.168.100." + number +
                             "/32 * established 203.0.113." + number + "/32 80"));
        ASSERT_TRUE(
            accepted("routing add " + number + " 10." + number + ".0.0/16 192.168.0." + number + " lan0"));
    }
    const int counts[] = {12, 30, 0, 64, 8, 20, 5, 16};
    const auto items = allItems(telnet, 8);
    for (std::size_t i = 0, g = 0, n = 1; i < items.size(); ++i, ++n) {
        while (n > static_cast<std::size_t>(counts[g])) ++g, n = 1;
        const std::string command =
            "putdata " + std::to_string(g + 1) + " " + std::to_string(n) + " " + items[i];
        EXPECT_LE(command.size() + 1, 127u) << command;
    }
    EXPECT_THAT(sim.errorOutput(), ::testing::Not(::testing::HasSubstr("no longer hold")));

    for (int n = 1; n <= 64; ++n) {
        const std::string number = std::to_string(n);
        const char* const hex = "0123456789abcdef";
        ASSERT_TRUE(accepted("macfilter add " + number + " 00-80-6d-aa-bb-" + hex[n / 16] + hex[n % 16]));
    }
    for (int n = 1; n <= 32; ++n) {
        const std::string number = std::to_string(n);
        ASSERT_TRUE(accepted("host add " + number + " 192.168.0." + number + " " + std::string(60, 'h')));
    }
    // Written before the answer to the command that ran out.
    EXPECT_THAT(sim.errorOutput(), ::testing::HasSubstr("no longer hold"));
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
