// CP932 <-> UTF-8 conversion and the CP932 byte helpers.
#include "platform/cp932.h"

#include <gtest/gtest.h>

namespace kvx::platform {
namespace {

using namespace std::string_view_literals;

// Pairs one text as UTF-8 and as CP932 bytes.
struct Pair {
    const char* utf8;
    const char* cp932;
};

// Each pair is converted both ways, and the lossy decoder must give the same result as the strict
// one on valid input. The cases include a second byte 0x5C, the same value as a backslash, and
// half-width katakana, which take one byte each.
TEST(Cp932, RoundTripsWindowsJapaneseText) {
    const Pair cases[] = {
        {"エラー", "\x83\x47\x83\x89\x81\x5B"},
        {"しばらくお待ちください！",
         "\x82\xB5\x82\xCE\x82\xE7\x82\xAD\x82\xA8\x91\xD2\x82\xBF\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81\x49"},
        {"\u3000", "\x81\x40"},        // ideographic space
        {"ｿｹｯﾄ", "\xBF\xB9\xAF\xC4"},  // half-width katakana, one byte each
        {"～", "\x81\x60"},            // U+FF5E, the Windows mapping of 81 60
        {"－", "\x81\x7C"},            // U+FF0D, the Windows mapping of 81 7C
        {"表示", "\x95\x5C\x8E\xA6"},  // second byte 0x5C
        {"ab\\~|[]\r\n", "ab\\~|[]\r\n"},
        {"", ""},
    };
    for (const Pair& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(utf8ToCp932(c.utf8), c.cp932);
        EXPECT_EQ(cp932ToUtf8(c.cp932), c.utf8);
        EXPECT_EQ(cp932ToUtf8Lossy(c.cp932), c.utf8);
    }
}

// These code points encode to the same bytes as U+FF5E and U+FF0D. Decoding those bytes yields the
// fullwidth forms, so these conversions only go one way.
TEST(Cp932, AcceptsTheJisFormsOfCharactersWindowsMapsDifferently) {
    EXPECT_EQ(utf8ToCp932("\u301C"), "\x81\x60");  // wave dash, as Linux input methods type it
    EXPECT_EQ(utf8ToCp932("\u2212"), "\x81\x7C");  // minus sign
}

// The strict decoder rejects a lone lead byte, a lead byte followed by a line feed, an unmapped
// pair, and the single bytes 0x80 and 0xFD. The encoder rejects characters with no CP932 form and
// malformed UTF-8.
TEST(Cp932, RejectsWhatCannotBeConverted) {
    for (const std::string_view bad : {"\x83"sv, "A\x83"sv, "\x83\x0A"sv, "\x85\x40"sv, "\x80"sv, "\xFD"sv}) {
        SCOPED_TRACE(testing::PrintToString(bad));
        EXPECT_EQ(cp932ToUtf8(bad), std::nullopt);
    }
    for (const std::string_view bad : {"\U0001F600"sv, "\u00E9"sv, "\xC3"sv, "ok\xFF"sv}) {
        SCOPED_TRACE(testing::PrintToString(bad));
        EXPECT_EQ(utf8ToCp932(bad), std::nullopt);
    }
}

TEST(Cp932, LossyShowsEachBadCharacterAsOneReplacement) {
    const Pair cases[] = {
        {"A\uFFFD", "A\x83"},
        {"\uFFFDB",
         "\x85\x40"
         "B"},                     // an unmapped pair is one character
        {"\uFFFD\nX", "\x83\nX"},  // a lead byte never swallows the line end
        {"\uFFFD\uFFFDエ", "\x80\xFD\x83\x47"},
    };
    for (const Pair& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(cp932ToUtf8Lossy(c.cp932), c.utf8);
    }
}

// The result is the longest prefix of at most max bytes that ends on a character boundary. For
// example, a limit of 3 on two double-byte characters keeps 2 bytes.
TEST(Cp932, PrefixNeverSplitsADoubleByteCharacter) {
    const struct {
        std::string_view text;
        std::size_t max;
        std::string_view expected;
    } cases[] = {
        {"\x83\x47\x83\x89", 4, "\x83\x47\x83\x89"},
        {"\x83\x47\x83\x89", 3, "\x83\x47"},
        {"\x83\x47\x83\x89", 1, ""},
        {"A\x83\x47"
         "B",
         2, "A"},
        {"A\x83\x47"
         "B",
         3, "A\x83\x47"},
        {"\xBF\xB9\xAF", 2, "\xBF\xB9"},
        {"AB\x83", 2, "AB"},
        {"abc", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(cp932Prefix(c.text, c.max), c.expected);
    }
}

// Only bytes at a character start are compared. In 83 5D, the 5D is a trail byte, so the first ']'
// is found at index 2; the optional third argument sets where the search starts.
TEST(Cp932, FindSkipsSecondBytes) {
    EXPECT_EQ(cp932Find("\x83\x5D]", ']'), 2u);
    EXPECT_EQ(cp932Find("\x95\x5C", '\\'), std::string_view::npos);
    EXPECT_EQ(cp932Find("a]b]", ']', 2), 3u);
}

}  // namespace
}  // namespace kvx::platform
