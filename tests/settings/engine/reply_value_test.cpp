// The reply value rule and the conversions a load applies to each value.
#include "settings/engine/reply_value.h"

#include <gtest/gtest.h>

#include "settings/areas/record_parts.h"
#include "settings/areas/router_fields.h"
#include "settings/engine/area_table.h"
#include "settings/engine/load_store.h"

namespace kvx::settings {
namespace {

const std::string kRouterReply =
    "show router\r\n"
    "router:\r\n"
    "  lan0: 192.168.0.1/24\r\n"
    "name: Home Router\r\n"
    "ip_masq:\r\n"
    "  active: 1\r\n"
    "  address: 0.0.0.0\r\n"
    "active: 0\r\n"
    "EMPTY:\r\n"
    "Blank: \r\n"
    "last: tail";

TEST(ReplyValue, FindsKeysAndCutsTheValueAtTheLineEnd) {
    const struct {
        std::string key;
        std::string expected;
    } cases[] = {
        {"  lan0:", "192.168.0.1/24"},
        {"name:", "Home Router"},
        {"NAME:", "Home Router"},  // keys match ignoring case
        {"  active:", "1"},        // the indented sub-key
        {"active:", "0"},          // a key matches only at a line's start, never inside an indented key
        {"  address:", "0.0.0.0"},
        {"EMPTY:", ""},  // an empty value never takes the next line
        {"Blank:", ""},
        {"last:", "tail"},  // the value may end the reply
        {"missing:", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ReplyValue(kRouterReply, c.key), c.expected);
    }
}

TEST(ReplyValue, KeepsAtMostTheGivenLengthWithoutSplittingACharacter) {
    const std::string long60(60, 'x');
    EXPECT_EQ(ReplyValue("name: " + long60 + "\r\n", "name:"), std::string(54, 'x'));
    EXPECT_EQ(ReplyValue("name: " + long60 + "\r\n", "name:", 64), long60);
    // 53 ASCII bytes and then a double-byte character: the 54-byte cut keeps 53.
    const std::string value = std::string(53, 'a') + "\x83\x47" + "b";
    EXPECT_EQ(ReplyValue("name: " + value + "\r\n", "name:"), std::string(53, 'a'));
    EXPECT_EQ(ReplyValue("Eth0 Mac Address 00:11:22:33:44:55:66:77:88:99:aa\r\n", "Eth0 Mac Address", 31),
              "00:11:22:33:44:55:66:77:88:99:a");
}

TEST(DecimalValue, ReadsLikeTheDeviceNumbers) {
    const struct {
        std::string text;
        std::int64_t expected;
    } cases[] = {{"24", 24},    {"  7", 7}, {"-3", -3}, {"+5", 5},
                 {"12abc", 12}, {"abc", 0}, {"", 0},    {"0x10", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DecimalValue(c.text), c.expected);
    }
    EXPECT_GT(DecimalValue(std::string(40, '9')), 999999) << "saturates instead of overflowing";
}

TEST(ReadRow, ConvertsAddressesNumbersAndPrefixes) {
    const RouterFieldSet& f = AllRouterFields();
    const LoadRow prefix = ReadAddressWithPrefix("  lan0:", f.lan0Address, f.lan0Mask);
    const struct {
        std::string reply;
        std::string address, mask;
    } cases[] = {
        {"  lan0: 192.168.0.1/24\r\n", "192.168.0.1", "24"},
        {"  lan0: 0.0.0.0/16\r\n", "", "16"},      // "0.0.0.0" held empty, the prefix kept
        {"  lan0: 10.0.0.1\r\n", "10.0.0.1", ""},  // no "/": no mask
        {"other: 1\r\n", "172.16.0.1", "12"},      // missing key: the split leaves both unchanged
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        SettingsRecord record;
        record.main.router.lan0Address = "172.16.0.1";
        record.main.router.lan0Mask = "12";
        ReadRow(prefix, c.reply, record);
        EXPECT_EQ(record.main.router.lan0Address, c.address);
        EXPECT_EQ(record.main.router.lan0Mask, c.mask);
    }

    SettingsRecord record;
    ReadRow(ReadAddress("address:", f.syslogAddress), "address: 0.0.0.0\r\n", record);
    EXPECT_EQ(record.main.router.syslogAddress, "");
    ReadRow(Read("address:", f.syslogAddress), "address: 0.0.0.0\r\n", record);
    EXPECT_EQ(record.main.router.syslogAddress, "0.0.0.0") << "a text row keeps the value as it is";
    ReadRow(ReadNumber("chanel:", f.channel), "chanel: 300\r\n", record);
    EXPECT_EQ(record.main.router.channel, 300) << "an 8-bit field holds a number beyond its width as read";
    ReadRow(ReadNumber("chanel:", f.channel), "chanel: auto\r\n", record);
    EXPECT_EQ(record.main.router.channel, 0);
}

}  // namespace
}  // namespace kvx::settings
