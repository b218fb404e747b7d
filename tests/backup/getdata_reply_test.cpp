// ParseGetdataReply: the items of one group out of the device's answer, serial and telnet prompts alike.
#include "backup/getdata_reply.h"

#include <gtest/gtest.h>

namespace kvx::backup {
namespace {

using Items = std::vector<std::string>;

struct ReplyCase {
    const char* name;
    std::string reply;
    int count;
    std::optional<Items> items;
};

TEST(GetdataReplyTest, TakesEachLineWithoutItsMarker) {
    const ReplyCase cases[] = {
        {"serial prompt", "getdata 1\r\n a=1\r\n \x83\x5c\x83\x74\r\n\r\n# ", 2,
         Items{"a=1", "\x83\x5c\x83\x74"}},
        {"telnet prompt", "getdata 1\r\n a=1\r\n b\r\n\r\n#", 2, Items{"a=1", "b"}},
        {"marker only and empty line give empty items", "getdata 2\r\n \r\n\r\n c\r\n\r\n# ", 3,
         Items{"", "", "c"}},
        {"lines beyond the count are ignored", "getdata 1\r\n a\r\n b\r\n c\r\n\r\n# ", 2, Items{"a", "b"}},
        {"count 0 ignores the answer", "garbage without line ends", 0, Items{}},
        {"count 0 with an empty group", "getdata 3\r\n\r\n# ", 0, Items{}},
        {"one line short: the prompt is no item", "getdata 1\r\n a\r\n\r\n# ", 2, std::nullopt},
        {"no item lines at all", "getdata 1\r\n\r\n# ", 1, std::nullopt},
        {"no line end at all", "getdata 1", 1, std::nullopt},
        {"echo line only", "getdata 1\r\n", 1, std::nullopt},
        {"a lone CR", "\r", 1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseGetdataReply(c.reply, c.count), c.items);
    }
}

}  // namespace
}  // namespace kvx::backup
