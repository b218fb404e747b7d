// The echoed exchange: the reply starts at the command's own echo, whichever line end the device gives it, and
// nothing that arrives before that echo (a stray prompt, the rest of an earlier answer) is taken as the reply.
#include <chrono>
#include <string>

#include "link/expect_code.h"
#include "link_fixtures.h"

namespace kvx::testing {
namespace {

using namespace std::chrono_literals;
using link::kResultDeviceError;
using link::kResultOk;
using link::kResultTimeout;

const std::string kError = "\x83\x47\x83\x89\x81\x5B";  // the CP932 error word

struct EchoCase {
    const char* what;
    std::string sent;   // what the device sends after "show x\r" arrived (the prompt "<P>" is filled in)
    int expected;
    std::string reply;  // the reply the link keeps (the prompt filled in likewise)
};

// The cases for a console whose prompt is `prompt`.
std::vector<EchoCase> Cases(const std::string& prompt) {
    return {
        {"echo ending in CR LF", "show x\r\nkey: v" + prompt, kResultOk, "show x\r\nkey: v" + prompt},
        {"echoed CR, then the answer's CR LF", "show x\r\r\nkey: v" + prompt, kResultOk,
         "show x\r\nkey: v" + prompt},
        {"echoed CR, then only the prompt", "show x\r" + prompt, kResultOk, "show x\r\n" + prompt.substr(2)},
        {"stray prompt before the echo", prompt + "show x\r\r\nkey: v" + prompt, kResultOk,
         "show x\r\nkey: v" + prompt},
        {"an earlier answer before the echo", "show y\r\nkey: w" + prompt + "show x\r\nkey: v" + prompt, kResultOk,
         "show x\r\nkey: v" + prompt},
        {"refusal after an echoed CR", "show x\r\r\n" + kError + prompt, kResultDeviceError,
         "show x\r\n" + kError + prompt},
        {"a refusal before the echo is not this command's", kError + prompt + "show x\r\nkey: v" + prompt, kResultOk,
         "show x\r\nkey: v" + prompt},
        {"answered twice at once", "show x\r\nkey: v" + prompt + "show x\r\nkey: v" + prompt, kResultOk,
         "show x\r\nkey: v" + prompt},
        {"more lines behind the prompt", "show x\r\nkey: v" + prompt + "key: w\r\n", kResultOk,
         "show x\r\nkey: v" + prompt},
        {"no echo at all", "key: v" + prompt, kResultTimeout, ""},
    };
}

template <class Fixture>
void RunCases(Fixture& test, const std::string& prompt) {
    for (const auto& c : Cases(prompt)) {
        auto result = test.start([&] { return test.link.SendEchoedCommand("show x\r", 300, link::kExpectPrompt); });
        test.peer.readUntil("show x\r");
        test.peer.write(c.sent);
        EXPECT_EQ(result.get(), c.expected) << c.what;
        if (c.expected != kResultTimeout) {
            EXPECT_EQ(test.link.reply(), c.reply) << c.what;
        }
    }
}

class SerialEchoTest : public SerialLinkTest {
  public:
    using SerialLinkTest::link;
    using SerialLinkTest::peer;
    using SerialLinkTest::start;
};
class TelnetEchoTest : public TelnetLinkTest {
  public:
    using TelnetLinkTest::link;
    using TelnetLinkTest::peer;
    using TelnetLinkTest::start;
};

TEST_F(SerialEchoTest, ReplyStartsAtItsOwnEchoWhateverItEndsWith) { RunCases(*this, "\r\n# "); }

TEST_F(TelnetEchoTest, ReplyStartsAtItsOwnEchoWhateverItEndsWith) { RunCases(*this, "\r\n#"); }

// An answer that comes after the attempt timed out and the line fell quiet is the retry's reply only when it
// carries the retry's echo; the retry's own answer then arrives behind it and is not taken by the next command.
TEST_F(SerialEchoTest, LateAnswerNeverBecomesTheNextCommandsReply) {
    link.setRetryCount(2);
    auto first = start([&] { return link.SendEchoedCommand("show a\r", 200, link::kExpectPrompt); });
    peer.readUntil("show a\r");
    peer.readUntil("show a\r");  // the retry, after the time-out and the quiet line
    peer.write("show a\r\r\na: 1\r\n# ");
    EXPECT_EQ(first.get(), kResultOk);
    EXPECT_EQ(link.reply(), "show a\r\na: 1\r\n# ");

    auto second = start([&] { return link.SendEchoedCommand("show b\r", 2000, link::kExpectPrompt); });
    peer.readUntil("show b\r");
    peer.write("show a\r\r\na: 1\r\n# ");  // the retry's own answer, queued behind the late one
    peer.write("show b\r\r\nb: 2\r\n# ");
    EXPECT_EQ(second.get(), kResultOk);
    EXPECT_EQ(link.reply(), "show b\r\nb: 2\r\n# ");
}

}  // namespace
}  // namespace kvx::testing
