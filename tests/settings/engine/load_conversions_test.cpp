// The load conversions and key searches beyond text/number/address, on a small fixture table whose fields
// stand in any record members: number pairs, trimming, words, the reply text after the echo, keys without
// their separator, keys at the start of a line and searches bounded to a block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_exchange.h"
#include "settings/areas/record_parts.h"
#include "settings/engine/area_table.h"
#include "settings/engine/load_store.h"
#include "settings/engine/reply_search.h"

namespace kvx::settings {
namespace {

// Fixture fields: three texts and three numbers of different widths.
const Field kTextA = MemberField("textA", &SettingsRecord::main, &MainPart::router, &RouterRecord::routerName);
const Field kTextB = MemberField("textB", &SettingsRecord::main, &MainPart::router, &RouterRecord::essId);
const Field kTextC = MemberField("textC", &SettingsRecord::main, &MainPart::router, &RouterRecord::masqAddress);
// kNumberA and kNumberB take the two halves of each number pair, and all three take the block and
// line-start number reads at the end of the file.
const Field kNumberA =
    MemberField("numberA", &SettingsRecord::main, &MainPart::router, &RouterRecord::rtsThreshold);
const Field kNumberB =
    MemberField("numberB", &SettingsRecord::main, &MainPart::router, &RouterRecord::fragmentThreshold);
const Field kNumberC =
    MemberField("numberC", &SettingsRecord::main, &MainPart::router, &RouterRecord::syslogFacility);

// The row runs on the reply, then field is the one read back; in every case here it is the field
// the row was built with.
struct TextCase {
    const char* what;
    LoadRow row;
    const char* reply;
    Field field;
    const char* expected;
};

TEST(LoadConversions, TextValuesFoundAndConverted) {
    // The first four cases trace the separator rule: one character after the key is skipped, so
    // "name:   edge 7  " keeps two of its three leading blanks when untrimmed, and "dial_number
    // 1:0312345678" loses its leading 0 unless noSeparator() keeps every character after the key.
    const TextCase cases[] = {
        {"trimmed", Read("name:", kTextA).trimmed(), "name:   edge 7  \r\n", kTextA, "edge 7"},
        {"untrimmed keeps blanks", Read("name:", kTextA), "name:   edge 7  \r\n", kTextA, "  edge 7  "},
        {"no separator", Read("dial_number 1:", kTextA).noSeparator(), "dial_number 1:0312345678\r\n", kTextA,
         "0312345678"},
        {"separator skipped", Read("dial_number 1:", kTextA), "dial_number 1:0312345678\r\n", kTextA,
         "312345678"},
        {"line start, short key after the long one", Read("active:", kTextA),
         "pppoe_active: 2\r\nactive: 1\r\n", kTextA, "1"},
        {"line start, short key first", Read("active:", kTextA), "active: 1\r\npppoe_active: 2\r\n",
         kTextA, "1"},
        {"indented key inside another", Read("address:", kTextA),
         "dns\r\n  pri_address: 10.0.0.1\r\naddress: 192.168.1.1/24\r\n", kTextA, "192.168.1.1/24"},
        {"line start ignores case", Read("ACTIVE:", kTextA), "x_active: 0\r\nActive: 1\r\n", kTextA,
         "1"},
        {"key missing at line start", Read("active:", kTextA), "pppoe_active: 2\r\n", kTextA, ""},
        {"block: key of the block", Read("  key:", kTextA).inBlock("lan1"),
         "lan0\r\n  control: 1\r\n  key: zero\r\nlan1\r\n  control: 2\r\n  key: one\r\nwan0\r\n  key: two\r\n",
         kTextA, "one"},
        {"block: a key missing in the block never reads the next block", Read("  key:", kTextA).inBlock("lan1"),
         "lan0\r\n  key: zero\r\nlan1\r\n  control: 2\r\nwan0\r\n  key: two\r\n", kTextA, ""},
        {"block: heading missing", Read("  key:", kTextA).inBlock("lan1"), "lan0\r\n  key: zero\r\n", kTextA,
         ""},
        {"block: heading must start a line", Read("  key:", kTextA).inBlock("lan1"),
         "lan0\r\n  via lan1\r\n  key: zero\r\n", kTextA, ""},
        {"block: send under password", Read("  send:", kTextA).inBlock("password"),
         "user_id\r\n  send: alice\r\n  recv: bob\r\npassword\r\n  send: s3cret\r\n  recv: other\r\n", kTextA,
         "s3cret"},
        {"block: recv under user_id", Read("  recv:", kTextA).inBlock("user_id"),
         "user_id\r\n  send: alice\r\n  recv: bob\r\npassword\r\n  send: s3cret\r\n  recv: other\r\n", kTextA,
         "bob"},
    };
    for (const TextCase& c : cases) {
        // A fresh record per case, so an expected empty value can only come from this case's read,
        // not from text left by an earlier one.
        SettingsRecord record;
        ReadRow(c.row, c.reply, record);
        EXPECT_EQ(c.field.text(record), c.expected) << c.what;
    }
}

// Missing halves read as 0: "7" gives 7 and 0, "/9" gives 0 and 9, an empty value gives 0 and 0,
// and "12/45" split at ':' gives 12 and 0 because '/' is not its separator.
TEST(LoadConversions, NumberPairsSplitAtTheirSeparator) {
    const struct {
        const char* reply;
        char separator;
        std::int64_t first, second;
    } cases[] = {
        {"limit: 5/30\r\n", '/', 5, 30},  {"clear: 12:45\r\n", ':', 12, 45}, {"limit: 7\r\n", '/', 7, 0},
        {"limit: /9\r\n", '/', 0, 9},     {"limit: \r\n", '/', 0, 0},        {"clear: 12/45\r\n", ':', 12, 0},
    };
    for (const auto& c : cases) {
        SettingsRecord record;
        // The key follows the separator; the ':' pairs use "clear:", whose own colon is not taken
        // as the split, since "clear: 12:45" still gives 12 and 45.
        const char* key = c.separator == '/' ? "limit:" : "clear:";
        ReadRow(ReadNumberPair(key, c.separator, kNumberA, kNumberB), c.reply, record);
        EXPECT_EQ(kNumberA.number(record), c.first) << c.reply;
        EXPECT_EQ(kNumberB.number(record), c.second) << c.reply;
    }
}

TEST(LoadConversions, WordsFillTheirFieldsInOrderAndMissingWordsAreEmpty) {
    SettingsRecord record;
    const LoadRow row = ReadWords("entry:", {kTextA, kTextB, kTextC});
    // Runs of blanks and the tab both separate words, giving three words for three fields.
    ReadRow(row, "entry: 10.0.0.1   www\ttcp\r\n", record);
    EXPECT_EQ(kTextA.text(record), "10.0.0.1");
    EXPECT_EQ(kTextB.text(record), "www");
    EXPECT_EQ(kTextC.text(record), "tcp");
    // The same record is read again: the shorter reply empties kTextB and kTextC, so a missing
    // word overwrites what an earlier read left there.
    ReadRow(row, "entry: only\r\n", record);
    EXPECT_EQ(kTextA.text(record), "only");
    EXPECT_EQ(kTextB.text(record), "");
    EXPECT_EQ(kTextC.text(record), "");
}

TEST(LoadConversions, TheDevicesTextForNothingIsHeldEmpty) {
    SettingsRecord record;
    // The word list mixes a text with two numbers; "---" is matched per word, so it empties kTextA
    // while 3 and 1 still land in the numbers.
    const LoadRow words = ReadWords("07:", {kTextA, kNumberA, kNumberB}).emptyWhen("---");
    ReadRow(words, "07: --- 3 1\r\n", record);
    EXPECT_EQ(kTextA.text(record), "");
    EXPECT_EQ(kNumberA.number(record), 3);
    ReadRow(words, "07: 0312---4 2 0\r\n", record);
    EXPECT_EQ(kTextA.text(record), "0312---4") << "only the whole word stands for nothing";

    // The same marker on a whole-value read: only a value equal to "---" empties the field, and
    // "----" is kept as it came.
    const LoadRow text = Read("name:", kTextB).emptyWhen("---");
    ReadRow(text, "name: ---\r\n", record);
    EXPECT_EQ(kTextB.text(record), "");
    ReadRow(text, "name: ----\r\n", record);
    EXPECT_EQ(kTextB.text(record), "----");
}

TEST(LoadConversions, ReplyTextIsEverythingAfterTheEchoLessThePromptEnd) {
    // The table starts with CR LF, so each expected text shows that the line break after the
    // echoed command stays at the front.
    const std::string table = "\r\n 1 192.168.1.10 www tcp *\r\n 2 192.168.1.11 ftp tcp *\r\n";
    const struct {
        const char* what;
        std::string reply;
        std::string expected;
    } cases[] = {
        {"echo and prompt", "show nat" + table + "# ", table},
        {"no echo", table + "> ", table},
        {"only the prompt", "show nat\r\n# ", "\r\n"},
        {"shorter than the prompt", "x", ""},
    };
    for (const auto& c : cases) {
        // The echo is matched as "show nat" before its CR: the CR LF stays, the two-character
        // prompt end "# " or "> " is dropped, and a reply shorter than that end, such as "x",
        // gives an empty text.
        EXPECT_EQ(ReplyTextAfterEcho(c.reply, "show nat\r", kReplyTextLength), c.expected) << c.what;
    }
    // A longer reply is cut to kReplyTextLength characters.
    EXPECT_EQ(ReplyTextAfterEcho("show nat" + std::string(5000, 'x') + "# ", "show nat\r", kReplyTextLength).size(),
              kReplyTextLength);

    // Through the engine: the step's own command is the echo.
    testing::ScriptedExchange exchange;
    // The scripted answer is only the echo and the table; the prompt the exchange adds is what
    // shows up at the end of the expected text below.
    exchange.answer("show nat\r", "show nat" + table);
    const AreaTable area{"fixture", RecordPart::kMain, {{"show nat\r", {ReadReplyText(kTextA)}}}, {}};
    ASSERT_EQ(LoadFromDevice(area, 0, exchange), 1);
    // The scripted prompt "KVX-907> " loses its last two characters, as the device's prompt does.
    EXPECT_EQ(kTextA.text(deviceRecord()), table + "KVX-907");
    // The loaded text is expected in both the device record and the work record.
    EXPECT_EQ(kTextA.text(workRecord()), table + "KVX-907");
}

TEST(LoadConversions, NumbersReadThroughBlocksAndLineStarts) {
    // lan1 holds only a control line, while the wan0 block after it has a security line, so a
    // search that ran past lan1's end would read 1.
    const std::string rip =
        "lan0\r\n  control: 1\r\n  security: 1\r\nlan1\r\n  control: 4\r\nwan0\r\n  control: 2\r\n"
        "  security: 1\r\n";
    SettingsRecord record;
    ReadRow(ReadNumber("  security:", kNumberA).inBlock("lan1"), rip, record);
    EXPECT_EQ(kNumberA.number(record), 0) << "lan1 has no security line; wan0's must not be taken";
    ReadRow(ReadNumber("  control:", kNumberB).inBlock("wan0"), rip, record);
    EXPECT_EQ(kNumberB.number(record), 2);
    // "pppoe_active: 3" ends in the key but does not start with it, so only the second line is
    // read.
    ReadRow(ReadNumber("active:", kNumberC), "pppoe_active: 3\r\nactive: 1\r\n", record);
    EXPECT_EQ(kNumberC.number(record), 1);
}

}  // namespace
}  // namespace kvx::settings
