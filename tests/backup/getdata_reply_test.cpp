// ParseGetdataReply: the items of one group out of the device's answer, serial and telnet prompts alike, in
// both layouts a device may use between the last item and the prompt.
#include "backup/getdata_reply.h"

#include <gtest/gtest.h>

namespace kvx::backup {
namespace {

using Items = std::vector<std::string>;

struct ReplyCase {
    const char* name;
    std::string reply;
    int group;
    int count;
    std::optional<Items> items;  // nullopt: refused
};

TEST(GetdataReplyTest, TakesEachLineWithoutItsMarker) {
    const ReplyCase cases[] = {
        {"serial prompt", "getdata 1\r\n a=1\r\n \x83\x5c\x83\x74\r\n\r\n# ", 1, 2,
         Items{"a=1", "\x83\x5c\x83\x74"}},
        {"telnet prompt", "getdata 1\r\n a=1\r\n b\r\n\r\n#", 1, 2, Items{"a=1", "b"}},
        {"marker only and empty line give empty items", "getdata 2\r\n \r\n\r\n c\r\n\r\n# ", 2, 3,
         Items{"", "", "c"}},
        {"count 0 ignores the answer", "garbage without line ends", 1, 0, Items{}},
        {"count 0 with an empty group", "getdata 3\r\n\r\n# ", 3, 0, Items{}},
        // The prompt's own CR LF ends the last item line: no blank line before the prompt.
        {"tight layout, serial", "getdata 1\r\n=abc\r\n \r\n# ", 1, 2, Items{"abc", ""}},
        {"tight layout, telnet", "getdata 4\r\n a\r\n b\r\n#", 4, 2, Items{"a", "b"}},
        {"tight layout, one item", "getdata 1\r\n only\r\n# ", 1, 1, Items{"only"}},
        {"one line short: the prompt is no item", "getdata 1\r\n a\r\n\r\n# ", 1, 2, std::nullopt},
        {"tight layout one line short", "getdata 1\r\n a\r\n# ", 1, 2, std::nullopt},
        // Items beyond the count would be missing from the archive without a word.
        {"one line beyond the count", "getdata 1\r\n a\r\n b\r\n c\r\n\r\n# ", 1, 2, std::nullopt},
        {"tight layout one line beyond", "getdata 1\r\n a\r\n b\r\n c\r\n# ", 1, 2, std::nullopt},
        {"an empty line beyond the count", "getdata 1\r\n a\r\n\r\n\r\n# ", 1, 1, std::nullopt},
        {"no item lines at all", "getdata 1\r\n\r\n# ", 1, 1, std::nullopt},
        {"no line end at all", "getdata 1", 1, 1, std::nullopt},
        {"echo line only", "getdata 1\r\n", 1, 1, std::nullopt},
        {"a lone CR", "\r", 1, 1, std::nullopt},
        // The answer of another command, or stale text before the echo, is never taken for the group.
        {"echo of another group", "getdata 5\r\n a\r\n\r\n# ", 4, 1, std::nullopt},
        {"text before the echo", " x\r\ngetdata 4\r\n a\r\n\r\n# ", 4, 1, std::nullopt},
        // A lost LF would drop the next line's first character (its marker is taken for text).
        {"CR-only line ends", "getdata 1\r\n a\r b\r\r\n# ", 1, 2, std::nullopt},
        {"CR-only echo", "getdata 1\r a\r\n\r\n# ", 1, 1, std::nullopt},
        {"a lone LF inside an item", "getdata 1\r\n a\nb\r\n\r\n# ", 1, 1, std::nullopt},
        {"a NUL inside an item", std::string("getdata 1\r\n a\0b\r\n\r\n# ", 20), 1, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GetdataItems parsed = ParseGetdataReply(c.reply, c.group, c.count);
        if (c.items) {
            EXPECT_TRUE(parsed.ok()) << parsed.problem;
            EXPECT_EQ(parsed.items, *c.items);
        } else {
            EXPECT_FALSE(parsed.ok());
        }
    }
}

TEST(GetdataReplyTest, RefusalSaysWhatIsWrong) {
    EXPECT_EQ(ParseGetdataReply("getdata 1\r\n a\r\n\r\n# ", 1, 3).problem,
              "the answer holds 1 item lines, the configuration asks for 3");
    // Both layouts count the lines beyond the count alike.
    EXPECT_EQ(ParseGetdataReply("getdata 1\r\n a\r\n b\r\n c\r\n\r\n# ", 1, 1).problem,
              "the answer holds 3 item lines, the configuration asks for 1");
    EXPECT_EQ(ParseGetdataReply("getdata 1\r\n a\r\n b\r\n c\r\n# ", 1, 1).problem,
              "the answer holds 3 item lines, the configuration asks for 1");
    EXPECT_EQ(ParseGetdataReply("getdata 2\r\n a\r\n\r\n# ", 1, 1).problem,
              "the answer does not start with the echo of \"getdata 1\"");
    EXPECT_EQ(ParseGetdataReply("getdata 1\r\n a\r b\r\r\n# ", 1, 2).problem,
              "item 1: its line ends in CR without LF");
}

}  // namespace
}  // namespace kvx::backup
