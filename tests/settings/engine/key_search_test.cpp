// Where a key's value is found in a reply: only on a line that starts with the key (its own leading blanks
// included), the first such line, inside the block a row names. A value a user typed can hold any key and
// never supplies another field.
#include <gtest/gtest.h>

#include <string>

#include "settings/engine/reply_search.h"
#include "settings/engine/reply_value.h"

namespace kvx::settings {
namespace {

TEST(KeySearch, KeysAreFoundOnlyAtTheStartOfTheirLine) {
    const struct {
        const char* what;
        std::string reply;
        const char* key;
        const char* block;
        const char* expected;
    } cases[] = {
        // Values that hold other keys.
        {"a name holding the next key", "show router\r\nname: gw nat: 0\r\nnat: 1\r\n", "nat:", "", "1"},
        {"a name holding a key the reply lacks", "show router\r\nname: gw nat: 0\r\n", "nat:", "", ""},
        {"a value holding an indented key", "name: x  active: 0\r\nip_masq\r\n  active: 1\r\n", "  active:", "",
         "1"},
        {"a value holding a line's start", "server: time: 5 unit: 0\r\ntime: 24\r\nunit: 1\r\n", "time:", "",
         "24"},
        {"the value itself is read whole", "name: gw nat: 0\r\nnat: 1\r\n", "name:", "", "gw nat: 0"},
        // Indented keys and the keys they end with.
        {"an indented key is not the plain one", "dns\r\n  pri_address: 10.0.0.1\r\naddress: 1.2.3.4/24\r\n",
         "address:", "", "1.2.3.4/24"},
        {"the plain key is not an indented one", "address: 1.2.3.4/24\r\nip_masq\r\n  address: 10.0.0.9\r\n",
         "  address:", "", "10.0.0.9"},
        {"a key that ends another key", "pppoe_active: 2\r\nactive: 1\r\n", "active:", "", "1"},
        {"keys ignore case", "x_active: 0\r\nActive: 1\r\n", "ACTIVE:", "", "1"},
        // First line wins.
        {"first of two lines", "nat: 1\r\nnat: 0\r\n", "nat:", "", "1"},
        {"first line even when empty", "nat:\r\nnat: 0\r\n", "nat:", "", ""},
        // Where the reply starts.
        {"key right after the echo", "show ether\r\nmode: 3\r\n# ", "mode:", "", "3"},
        {"key right after an echo ending CR CR LF", "show ether\r\r\nmode: 3\r\n# ", "mode:", "", "3"},
        {"key at the very start", "mode: 3\r\n", "mode:", "", "3"},
        {"the echo is no key line", "show mode: 7\r\nmode: 3\r\n", "mode:", "", "3"},
        // Blocks.
        {"key of the named block", "lan0\r\n  key: zero\r\nlan1\r\n  key: one\r\n", "  key:", "lan1", "one"},
        {"block with a colon after its heading", "security:\r\n  active: 1\r\n", "  active:", "security", "1"},
        {"a value naming the block is no heading",
         "name: lan1\r\nlan0\r\n  key: zero\r\nlan1\r\n  key: one\r\n", "  key:", "lan1", "one"},
        {"a key line with a value is no heading",
         "user_id: lan\r\n  send: wrong\r\nuser_id\r\n  send: right\r\n", "  send:", "user_id", "right"},
        {"a heading that starts another word is no heading", "lan10\r\n  key: ten\r\nlan1\r\n  key: one\r\n",
         "  key:", "lan1", "one"},
        {"a key missing from its block is empty", "lan1\r\n  control: 2\r\nwan0\r\n  key: two\r\n", "  key:",
         "lan1", ""},
        {"a value holding the key inside the block", "lan1\r\n  control: 2  key: x\r\n  key: one\r\n", "  key:",
         "lan1", "one"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindReplyValue(c.reply, c.key, {true, c.block}, 64), c.expected) << c.what;
        if (*c.block == '\0') {
            EXPECT_EQ(ReplyValue(c.reply, c.key), c.expected) << c.what << " (reply value rule)";
        }
    }
}

}  // namespace
}  // namespace kvx::settings
