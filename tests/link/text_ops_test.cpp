#include "link/text_ops.h"

#include <gtest/gtest.h>

namespace kvx::link {
namespace {

struct FindCase {
    const char* text;
    const char* pattern;
    int mode;
    int expected;
};

TEST(FindText, ModesAsTheRepliesAreRead) {
    const FindCase cases[] = {
        {"show router", "SHOW", kFindAnywhere, 1},
        {"xx\r\n# ", "\r\n# ", kFindAnywhere, 3},
        {"abc", "abcd", kFindAnywhere, 0},           // pattern longer than text
        {"", "", kFindAnywhere, 1},
        {"name: KVX", "name:", kFindFirstWord, 1},   // the first word is the key
        {"xname: KVX", "name:", kFindFirstWord, 0},  // the pattern must start at the first character
        {"name:KVX", "name:", kFindFirstWord, 0},    // first word is "name:KVX", not the key
        {"Name: x", "name:", kFindFirstWord, 1},
        {"bridge", "BRIDGE", kFindWhole, 1},
        {"bridge mode", "bridge", kFindWhole, 0},    // only part of the text
        {"Router", "router", 3, 0},                   // exact modes compare bytes
        {"router", "router", 3, 1},
        // Folding is byte-wise: a CP932 trail byte in the ASCII letter range folds too; lead bytes never do.
        {"\x83\x47\x83\x89\x81\x5B", "\x83\x67", kFindAnywhere, 1},
        {"\x83\x47", "\xA3\x47", kFindAnywhere, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindText(c.text, c.pattern, c.mode), c.expected) << c.text << " / " << c.pattern << " mode " << c.mode;
    // The text ends at its first NUL, as replies are NUL-terminated copies.
    EXPECT_EQ(FindText(std::string_view("ab\0cd", 5), "cd", kFindAnywhere), 0);
}

TEST(ExtractToken, DelimitersAndMandatoryIndices) {
    struct Case {
        const char* source;
        int index;
        int length;
        const char* token;
    } const cases[] = {
        {"192.168.0.1", kTokDot, 3, "192"},
        {"no dot here", kTokDot, 11, "no dot here"},
        {"no dot here", kTokDot + kTokMandatory, -1, ""},
        {"192.168.0.1/24", kTokSlash + kTokMandatory, 11, "192.168.0.1"},
        {"value\r\nnext", kTokCr, 5, "value"},
        {"a b", kTokSpace, 1, "a"},
        {"a,b", kTokComma, 1, "a"},
        {"a-b", kTokDash, 1, "a"},
        {"key:v", kTokColon, 3, "key"},
        {"12*34", kTokStar + kTokMandatory, 2, "12"},
        {"to the end", kTokEnd, 10, "to the end"},
        {"", kTokCr, 0, ""},
        {"x", 9, -1, ""},
        {"x", -1, -1, ""},
    };
    for (const auto& c : cases) {
        std::string token = "stale";
        EXPECT_EQ(ExtractToken(c.source, token, c.index), c.length) << c.source << " index " << c.index;
        if (c.length >= 0) {
            EXPECT_EQ(token, c.token) << c.source;
        }
    }
}

TEST(ExtractToken, LongTokensAreCutSafely) {
    for (const std::size_t size : {126u, 127u, 128u, 255u, 256u, 70000u}) {
        const std::string source = std::string(size, 'x') + "\rrest";
        std::string token;
        const int length = ExtractToken(source, token, kTokCr);
        EXPECT_EQ(length, static_cast<int>(std::min<std::size_t>(size, kMaxTokenLength)));
        EXPECT_EQ(token.size(), static_cast<std::size_t>(length));
    }
}

TEST(CompareNoCase, FoldsAsciiOnly) {
    EXPECT_EQ(CompareNoCase("Router", "rOUTER"), 0);
    EXPECT_EQ(CompareNoCase("", ""), 0);
    EXPECT_LT(CompareNoCase("abc", "abd"), 0);
    EXPECT_EQ(CompareNoCase("abd", "abc"), 1);
    EXPECT_EQ(CompareNoCase("ab", "abc"), -'c');
    EXPECT_EQ(CompareNoCase("abc", "ab"), 'c');
    EXPECT_EQ(CompareNoCase("\x83\x47", "\x83\x67"), 0);    // byte-wise: a trail byte 'G' folds to 'g'
    EXPECT_EQ(CompareNoCase("\x83\x47", "\xA3\x47"), 0x83 - 0xA3);  // bytes above 0x7F are compared as they are
    EXPECT_EQ(CompareNoCase("\xFF", "a"), 0xFF - 'a');              // bytes are taken as 0-255
}

TEST(HasPasswordPrompt, ExactTenCharacters) {
    EXPECT_EQ(HasPasswordPrompt("Password: ", 10), 1);
    EXPECT_EQ(HasPasswordPrompt("\r\nPassword: ", 12), 1);
    EXPECT_EQ(HasPasswordPrompt("Password:", 9), 0);        // without the space
    EXPECT_EQ(HasPasswordPrompt("password: ", 10), 0);      // exact case
    EXPECT_EQ(HasPasswordPrompt("xxPassword: ", 11), 0);    // only the first length bytes count
    EXPECT_EQ(HasPasswordPrompt("Password: ", 9), 0);
    EXPECT_EQ(HasPasswordPrompt("Password: ", 500), 1);     // a length past the text is safe
}

}  // namespace
}  // namespace kvx::link
