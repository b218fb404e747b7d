// The locale-independent decimal rule used for version numbers.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/profile_file.h"

namespace kvx::platform {
namespace {

// Each case expects the longest decimal prefix that follows leading whitespace, with 0.0 when no
// digit starts it. For example, "1e+" stops before the incomplete exponent and gives 1.0, "1,5"
// stops at the comma in any locale, and "0x10", "inf" and "nan" read as 0.0.
TEST(ParseDecimal, FollowsTheCLibraryRule) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {"1.05", 1.05},  {"  2.1abc", 2.1}, {"", 0.0},    {"x", 0.0},      {"-3.5", -3.5}, {"+4", 4.0},
        {".5", 0.5},     {"5.", 5.0},       {"1e3", 1e3}, {"2E-2", 0.02},  {"1e", 1.0},    {"1e+", 1.0},
        {"\t\n 7", 7.0}, {"1,5", 1.0},      {"-", 0.0},   {".", 0.0},      {"+.e1", 0.0},  {"0x10", 0.0},
        {"inf", 0.0},    {"nan", 0.0},      {"- 1", 0.0}, {"007.50", 7.5}, {"1.2.3", 1.2}, {"2.10a", 2.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(parseDecimal(c.text), c.expected);
    }
    // Out-of-range values are compared exactly, outside the table: overflow gives HUGE_VAL with
    // its sign and underflow gives zero.
    EXPECT_EQ(parseDecimal("1e999"), HUGE_VAL);
    EXPECT_EQ(parseDecimal("-1e999"), -HUGE_VAL);
    EXPECT_EQ(parseDecimal("1e-999"), 0.0);
}

TEST(ParseDecimal, StopsAtTheEndOfTheView) {
    constexpr std::string_view text = "1.2345";
    // The view holds "1.2", but the digits after it sit in the same buffer, so the parser must
    // stop at the view's end rather than at a terminating NUL.
    EXPECT_DOUBLE_EQ(parseDecimal(text.substr(0, 3)), 1.2);
}

}  // namespace
}  // namespace kvx::platform
