// The validation functions of the pages, each as a table of texts with the verdict (0 acceptable, 1 not).
#include "settings/engine/validators.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvx::settings {
namespace {

struct Verdict {
    std::string text;
    int expected;
};

template <class Check>
void ExpectVerdicts(const std::vector<Verdict>& cases, Check check) {
    for (const Verdict& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(check(c.text), c.expected);
    }
}

// The three forms an address edit takes, each against the same texts: a plain address (requireMask 0),
// address and mask (requireMask 1) and a network (an address, "/" and mask bits may follow).
TEST(IsValidIpAddress, EachFormRefusesWhatDoesNotBelongToIt) {
    const struct {
        std::string text;
        int plain, withMask, network;
    } cases[] = {
        {"", 0, 0, 0},
        {"192.168.0.1", 0, 1, 0},
        {"0.0.0.0", 0, 1, 0},
        {"255.255.255.255", 0, 1, 0},
        {"1.2.3.4/24", 1, 0, 0},  // a mask in a plain address edit
        {"10.0.0.0/0", 1, 0, 0},
        {"10.0.0.0/32", 1, 0, 0},
        {"10.0.0.0/33", 1, 1, 1},
        {"10.0.0.0/", 1, 0, 1},   // an empty mask reads 0 where a mask is required, and is no network
        {"10.0.0.0/8/9", 1, 1, 1},
        {"10.0.0.0/008", 1, 0, 1},
        {"/24", 1, 0, 1},         // an empty address before the mask
        {"1.2.3.4.5", 1, 1, 1},   // a fifth octet
        {"1.2.3.4.5/24", 1, 1, 1},
        {"1.2.3.4.", 1, 1, 1},    // a trailing dot
        {"10.0.0.1./8", 1, 1, 1},
        {"1.2.3.4.999", 1, 1, 1},
        {"1.2.3", 1, 1, 1},       // three octets
        {"1..2.3", 1, 1, 1},      // an empty octet between two dots
        {"1.2.3.", 1, 1, 1},
        {".1.2.3", 1, 1, 1},
        {"256.1.1.1", 1, 1, 1},
        {"1.2.3.256", 1, 1, 1},
        {"1.2.3.0001", 1, 1, 1},  // four digits in an octet
        {"1.2.3.99999999999999999999", 1, 1, 1},
        {"1.2.3.a", 1, 1, 1},
        {"1.2.3.4 ", 1, 1, 1},
        {"-1.2.3.4", 1, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsValidIpAddress(c.text, 0), c.plain) << "plain address";
        EXPECT_EQ(IsValidIpAddress(c.text, 1), c.withMask) << "address and mask";
        EXPECT_EQ(IsValidNetworkAddress(c.text), c.network) << "network";
    }
}

TEST(SplitAddressMask, SplitsAtTheFirstSeparator) {
    const struct {
        std::string text, address, mask;
    } cases[] = {
        {"192.168.0.1/24", "192.168.0.1", "24"},
        {"192.168.0.1", "192.168.0.1", ""},
        {"/8", "", "8"},
        {"1.2.3.4/8/9", "1.2.3.4", "8/9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string mask = "old", address = "old";
        SplitAddressMask(c.text, mask, address, '/');
        EXPECT_EQ(address, c.address);
        EXPECT_EQ(mask, c.mask);
    }
    std::string mask = "16", address = "10.0.0.1";
    SplitAddressMask("", mask, address, '/');
    EXPECT_EQ(address, "10.0.0.1") << "an empty text leaves both outputs unchanged";
    EXPECT_EQ(mask, "16");
}

TEST(IsNumberInRange, DigitsWithinInclusiveBounds) {
    const struct {
        std::string text;
        std::int64_t min, max;
        int expected;
    } cases[] = {
        {"", 0, 23, 0},  // empty counts as 0
        {"", 1, 999999, 1},
        {"0", 0, 3000, 0},
        {"3000", 0, 3000, 0},
        {"3001", 0, 3000, 1},
        {"256", 256, 2346, 0},
        {"2346", 256, 2346, 0},
        {"255", 256, 2346, 1},
        {"2347", 256, 2346, 1},
        {"007", 1, 23, 0},
        {"-1", 0, 23, 1},
        {"1 ", 0, 23, 1},
        {"+1", 0, 23, 1},
        {"99999999999999999999999", 0, 999999, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " in " + std::to_string(c.min) + ".." + std::to_string(c.max));
        EXPECT_EQ(IsNumberInRange(c.text, c.min, c.max), c.expected);
    }
}

TEST(IsValidPhoneNumber, NumberAndSubAddressLengths) {
    ExpectVerdicts(
        {
            {"", 0},
            {"0312345678*123", 0},  // ten digits, "*" and a three-digit sub-address
            {"(03)1234-5678#", 0},
            {std::string(32, '1'), 0},
            {std::string(33, '1'), 1},
            {std::string(32, '1') + "*" + std::string(19, '2'), 0},  // 52 characters
            {"1*" + std::string(19, '2'), 0},
            {"1*" + std::string(20, '2'), 1},  // sub-address of 20
            {std::string(33, '1') + "*1", 1},
            {"1*2*3", 0},
            {"03-1234-567a", 1},
            {"03 1234", 1},
        },
        [](const std::string& text) { return IsValidPhoneNumber(text); });
}

TEST(IsAllDigits, OnlyDecimalDigits) {
    ExpectVerdicts({{"", 0}, {"0123456789", 0}, {"12a", 1}, {"-1", 1}, {" 1", 1}, {"1.5", 1}},
                   [](const std::string& text) { return IsAllDigits(text); });
}

TEST(IsValidWepKey, TextOrHexadecimalFortyBitKey) {
    ExpectVerdicts(
        {
            {"", 0},
            {"abcde", 0},  // five characters as text
            {"0x0123456789", 0},
            {"0XabcdefABCD", 0},
            {"0x012", 0},   // five characters again, even with "0x"
            {"abcdef", 1},  // six characters
            {"abcd", 1},
            {"0x012345678", 1},    // nine hexadecimal digits
            {"0x0123456789a", 1},  // eleven
            {"0x012345678g", 1},
            {"1x0123456789", 1},
        },
        [](const std::string& text) { return IsValidWepKey(text); });
}

}  // namespace
}  // namespace kvx::settings
