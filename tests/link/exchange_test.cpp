// The send-and-wait exchange over a real pseudo-terminal and a real loopback socket.
#include <chrono>

#include "link/expect_code.h"
#include "link_fixtures.h"

namespace kvx::testing {
namespace {

using namespace std::chrono_literals;
using link::kResultDeviceError;
using link::kResultNoAttempt;
using link::kResultOk;
using link::kResultOverflow;
using link::kResultTimeout;

// Used both alone and followed by the prompt, so the cases show that the error word decides only
// once the prompt has arrived.
const std::string kError = "\x83\x47\x83\x89\x81\x5B";  // the CP932 error word

// One exchange: the expect code given to the command, the bytes the peer writes once the command
// arrived, and the result code wanted.
struct ReplyCase {
    unsigned code;
    std::string reply;
    int expected;
    std::string kept = {};  // the reply the link keeps, when it is not the whole of what was sent
};

// A serial link keeps every byte it read as the reply, whatever the outcome; the code picks the
// terminator that ends the wait, so code 9, with none, times out even though a prompt and "OK"
// arrive.
TEST_F(SerialLinkTest, TerminatorsAndErrorWords) {
    const ReplyCase cases[] = {
        {link::kSerialOk, "ati\r\r\nKVX\r\n\r\nOK\r\n", kResultOk},
        {link::kSerialOk, "\r\nok\r\n", kResultOk},  // ignoring case
        {link::kSerialLoader, "FROM\r\nF-ROM>", kResultOk},
        {link::kSerialPrompt, "show x\r\nkey: v\r\n# ", kResultOk},
        {link::kSerialWriteOk, "\r\nWrite OK", kResultOk},
        {link::kSerialPrompt, "key: v\r\n#", kResultTimeout},  // the serial prompt has its space
        {link::kSerialPrompt, "ERROR!", kResultDeviceError},   // at once, before any prompt
        {link::kSerialPrompt, "bad\r\nerror!", kResultDeviceError},
        {link::kSerialPrompt, kError + "\r\n# ", kResultDeviceError},
        {link::kSerialPrompt, kError, kResultTimeout},  // the error word alone waits for the prompt
        {9, "\r\n# \r\nOK\r\n", kResultTimeout},       // a code with no terminator
    };
    for (const auto& c : cases) {
        // The command is begun through start so that the peer side can read and answer while it
        // waits; result.get() gives its return value.
        auto result = start([&] { return link.SerialCommand("cmd\r", 300, c.code); });
        peer.readUntil("cmd\r");
        peer.write(c.reply);
        EXPECT_EQ(result.get(), c.expected) << "code " << c.code << " reply " << c.reply;
        // The whole of what was sent, also for the refused and timed-out cases.
        EXPECT_EQ(link.reply(), c.reply);
    }
}

// Codes are written in the kExpect form and turned into the telnet ones by TranslateExpectCode;
// the reply is cut at its terminator, so "\r\nWrite OK\r\n#" keeps "\r\nWrite OK".
TEST_F(TelnetLinkTest, TerminatorsAndErrorWords) {
    const ReplyCase cases[] = {
        {link::kExpectPrompt, "show x\r\nkey: v\r\n#", kResultOk},
        {link::kExpectPrompt, "show x\r\n>", kResultOk},
        {link::kExpectOk, "exit\r\n#", kResultOk},
        // The reply ends at its terminator; the prompt behind it is no part of it.
        {link::kExpectWriteOk, "\r\nWrite OK\r\n#", kResultOk, "\r\nWrite OK"},
        {link::kExpectPrompt, "ERROR!\r\n#", kResultOk},  // only serial knows "ERROR!"
        {link::kExpectPrompt, kError + "\r\n#", kResultDeviceError},
        {link::kExpectPrompt, kError, kResultTimeout},
        {link::kExpectWriteOk, "\r\n#", kResultTimeout},
    };
    for (const auto& c : cases) {
        const unsigned code = link::TranslateExpectCode(c.code, link::Transport::Telnet);
        auto result = start([&] { return link.TelnetCommand("cmd\r", 300, code); });
        peer.readUntil("cmd\r");
        peer.write(c.reply);
        EXPECT_EQ(result.get(), c.expected) << "code " << c.code << " reply " << c.reply;
        // An empty kept means the reply is everything the peer wrote.
        EXPECT_EQ(link.reply(), c.kept.empty() ? c.reply : c.kept);
    }
}

// SendCommand folds the result codes into 1 for a prompt-ended answer and 0 for a refusal.
TEST_F(SerialLinkTest, SendCommandReportsOnlySuccessOrFailure) {
    auto ok = start([&] { return link.SendCommand("show router\r", 2000, link::kExpectPrompt); });
    peer.readUntil("show router\r");
    peer.write("show router\r\nname: KVX\r\n# ");
    EXPECT_EQ(ok.get(), 1);
    auto failed = start([&] { return link.SendCommand("bad\r", 2000, link::kExpectPrompt); });
    peer.readUntil("bad\r");
    peer.write("ERROR!");
    EXPECT_EQ(failed.get(), 0);
}

TEST_F(SerialLinkTest, ReplyInAwkwardChunksIsMatchedAtTheCompletingByte) {
    const std::string reply = "show router\r\nname: KVX-907\r\n  lan0: 192.168.0.1/24\r\n# ";
    auto result = start([&] { return link.SerialCommand("show router\r", 5000, link::kSerialPrompt); });
    peer.readUntil("show router\r");
    // One byte per write: the serial prompt "\r\n# " is only complete at its final space, so the
    // match must be made across chunk boundaries.
    for (const char byte : reply) peer.write(std::string(1, byte));
    EXPECT_EQ(result.get(), kResultOk);
    EXPECT_EQ(link.reply(), reply);
}

TEST_F(SerialLinkTest, BytesBetweenCommandsAreDiscardedByTheNextWrite) {
    auto first = start([&] { return link.SerialCommand("a\r", 2000, link::kSerialPrompt); });
    peer.readUntil("a\r");
    // The first prompt ends this reply; "late garbage\r\n# " is left unread behind it.
    peer.write("a\r\n# late garbage\r\n# ");
    EXPECT_EQ(first.get(), kResultOk);
    auto second = start([&] { return link.SerialCommand("b\r", 2000, link::kSerialPrompt); });
    peer.readUntil("b\r");
    peer.write("b\r\n# ");
    EXPECT_EQ(second.get(), kResultOk);
    // The leftover bytes did not become part of the second reply.
    EXPECT_EQ(link.reply(), "b\r\n# ");
}

// With three retries an unanswered command is written three times; OR-ing kSingleAttempt into the
// code limits it to one write.
TEST_F(SerialLinkTest, RetriesUnlessTheSingleAttemptMarkIsSet) {
    link.setRetryCount(3);
    struct Case {
        unsigned code;
        int writes;
    } const cases[] = {{link::kSerialWriteOk, 3}, {link::kSingleAttempt | link::kSerialWriteOk, 1}};
    for (const auto& c : cases) {
        // Called directly: nobody answers, so every attempt runs to its 100 ms time-out.
        EXPECT_EQ(link.SerialCommand("savedata\r", 100, c.code), kResultTimeout);
        const std::string written = peer.readFor(100ms);
        int count = 0;
        // Searching again from at + 1 counts each written copy once.
        for (auto at = written.find("savedata\r"); at != std::string::npos; at = written.find("savedata\r", at + 1))
            ++count;
        EXPECT_EQ(count, c.writes) << "code " << std::hex << c.code;
    }
}

// The first answer is a refusal; the retry is written, read by the peer and answered with the
// prompt, and that answer decides.
TEST_F(SerialLinkTest, RetryAfterADeviceErrorCanSucceed) {
    link.setRetryCount(3);
    auto result = start([&] { return link.SerialCommand("x\r", 2000, link::kSerialPrompt); });
    peer.readUntil("x\r");
    peer.write("ERROR!");
    peer.readUntil("x\r");
    peer.write("x\r\n# ");
    EXPECT_EQ(result.get(), kResultOk);
}

// The program was told to stop: the wait under way ends at once, and each later command is written once and
// not waited for, so that the way out ("exit") still reaches the device; the faults say what was cut short.
TEST_F(SerialLinkTest, AnInterruptionEndsTheWaitAndStillWritesTheWayOut) {
    link.setRetryCount(3);
    auto waiting = start([&] { return link.SendCommand("show router\r", 60000, link::kExpectPrompt); });
    peer.readUntil("show router\r");
    // Called from the test thread while the command is waiting on the other one.
    link.interrupt();
    EXPECT_EQ(waiting.get(), 0);
    EXPECT_TRUE(link.interrupted());
    EXPECT_EQ(link.fault().cause, "interrupted while \"show router\" waited for its answer");
    EXPECT_EQ(link.fault().outcome, "interrupted");

    // Later commands return 0 at once but are each still written.
    EXPECT_EQ(link.SendCommand("exit\r", 60000, link::kExpectOk), 0);
    EXPECT_EQ(link.SendCommand("savedata\r", 60000, link::kExpectWriteOk), 0);
    // Both commands arrive back to back, with no retried copies between them.
    EXPECT_EQ(peer.readUntil("savedata\r"), "exit\rsavedata\r") << "one attempt each, in order";
    // The fault names the last command that was cut short.
    EXPECT_EQ(link.fault().cause, "interrupted while \"savedata\" waited for its answer");
}

// A retry count of zero: SerialCommand answers kResultNoAttempt, SendCommand 0, and nothing
// reaches the peer.
TEST_F(SerialLinkTest, NoRetriesConfiguredWritesNothing) {
    link.setRetryCount(0);
    EXPECT_EQ(link.SerialCommand("x\r", 100, link::kSerialPrompt), kResultNoAttempt);
    EXPECT_EQ(link.SendCommand("x\r", 100, link::kExpectPrompt), 0);
    EXPECT_EQ(peer.readFor(50ms), "");
}

// Worked sizes: kCapacity - 4 filler bytes plus the four-byte prompt "\r\n# " fill the buffer
// exactly; kCapacity - 3 plus four is one byte over and gives kResultOverflow.
TEST_F(SerialLinkTest, ReplyUpToTheBufferSizeSucceedsAndALongerOneFailsWithoutOverrun) {
    constexpr std::size_t kCapacity = link::ReceiveBuffer::kCapacity;
    const struct {
        const char* what;
        std::string reply;
        int expected;
    } cases[] = {
        {"exactly the buffer", std::string(kCapacity - 4, 'y') + "\r\n# ", kResultOk},
        {"one byte over", std::string(kCapacity - 3, 'w') + "\r\n# ", kResultOverflow},
        {"far over", std::string(kCapacity + 5000, 'z') + "\r\n# ", kResultOverflow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto result = start([&] { return link.SerialCommand("big\r", 10000, link::kSerialPrompt); });
        peer.readUntil("big\r");
        peer.write(c.reply);
        EXPECT_EQ(result.get(), c.expected);
        // The reply holds what fits, and nothing was stored past the buffer.
        const std::string kept = c.reply.substr(0, kCapacity);
        EXPECT_EQ(link.reply().size(), kept.size());
        EXPECT_TRUE(link.reply() == kept);
        // The link stays usable.
        auto next = start([&] { return link.SerialCommand("small\r", 5000, link::kSerialPrompt); });
        peer.readUntil("small\r");
        peer.write("small\r\n# ");
        EXPECT_EQ(next.get(), kResultOk);
    }
}

// The peer hanging up half-way through a reply, over either transport.
template <class Fixture>
class HangUpMidReplyTest : public Fixture {
  protected:
    // A command that waits for the transport's prompt.
    int command(const std::string& text, unsigned timeoutMs);
    // Whether the part that came before the hang-up is certain to be read: a pseudo-terminal may drop what
    // its other side wrote just before closing.
    static const bool kPartIsKept;
};

// The serial fixture checks only that the kept reply is a prefix of the part.
template <>
const bool HangUpMidReplyTest<SerialLinkTest>::kPartIsKept = false;
template <>
const bool HangUpMidReplyTest<TelnetLinkTest>::kPartIsKept = true;

// Each transport's command waits for its own prompt code; telnet uses kTelnetAnyPrompt.
template <>
int HangUpMidReplyTest<SerialLinkTest>::command(const std::string& text, unsigned timeoutMs) {
    return link.SerialCommand(text, timeoutMs, link::kSerialPrompt);
}

template <>
int HangUpMidReplyTest<TelnetLinkTest>::command(const std::string& text, unsigned timeoutMs) {
    return link.TelnetCommand(text, timeoutMs, link::kTelnetAnyPrompt);
}

using Transports = ::testing::Types<SerialLinkTest, TelnetLinkTest>;
// Runs the hang-up test once with each fixture.
TYPED_TEST_SUITE(HangUpMidReplyTest, Transports);

TYPED_TEST(HangUpMidReplyTest, EndsTheWaitKeepsThePartAndLeavesNothingToWriteTo) {
    const auto started = std::chrono::steady_clock::now();
    // The 30 s time-out is far beyond the 20 s bound checked below, so only the hang-up can end
    // the wait that soon.
    auto result = this->start([this] { return this->command("show\r", 30000); });
    this->peer.readUntil("show\r");
    this->peer.write("show\r\nname: half");
    this->peer.close();
    // A hang-up is reported as a time-out.
    EXPECT_EQ(result.get(), kResultTimeout);
    const std::string part = "show\r\nname: half";
    if (this->kPartIsKept)
        EXPECT_EQ(this->link.reply(), part);
    else
        EXPECT_TRUE(part.starts_with(this->link.reply())) << this->link.reply();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 20s) << "the wait must not run to its time-out";
    // Once the peer is gone the next command has nothing to write to and returns
    // kResultNotWritten, while Close still returns 1.
    EXPECT_EQ(this->command("next\r", 1000), link::kResultNotWritten);
    EXPECT_EQ(this->link.Close(), 1);
}

TEST_F(SerialLinkTest, CloseWhileTheDeviceIsStillSending) {
    // 20000 bytes arrive against a 200 ms wait; the result is not checked, only that closing works
    // afterwards.
    auto result = start([&] { return link.SerialCommand("flood\r", 200, link::kSerialPrompt); });
    peer.readUntil("flood\r");
    for (int i = 0; i < 20; ++i) peer.write(std::string(1000, 'q'));
    result.get();
    // More bytes are still pending when the port is closed.
    for (int i = 0; i < 20; ++i) peer.write(std::string(1000, 'q'));
    EXPECT_EQ(link.SerialClose(), 1);
    EXPECT_FALSE(link.serialOpen());
    EXPECT_EQ(link.SerialClose(), 1);  // nothing open: still 1
    // A write with no port open returns -1.
    EXPECT_EQ(link.SerialWrite("x"), -1);
}

// SerialOpen returns -1 for a path that does not exist and for a port another Link holds, and 1
// once the holder has closed it.
TEST(SerialOpen, AbsentAndBusyPorts) {
    link::Link link;
    EXPECT_EQ(link.SerialOpen("/dev/kvx-no-such-port"), -1);
    EXPECT_FALSE(link.serialOpen());
    EXPECT_EQ(link.SerialClose(), 1);

    PtyPeer peer;
    link::Link holder;
    ASSERT_EQ(holder.SerialOpen(peer.slavePath()), 1);
    EXPECT_EQ(link.SerialOpen(peer.slavePath()), -1) << "no sharing of an open port";
    holder.SerialClose();
    EXPECT_EQ(link.SerialOpen(peer.slavePath()), 1) << "free again after close";
}

TEST(SerialOpen, NotATerminalIsRefusedSettings) {
    link::Link link;
    // A path that opens but is no terminal gives -2 and leaves no port open.
    EXPECT_EQ(link.SerialOpen("/dev/null"), -2);
    EXPECT_FALSE(link.serialOpen());
}

TEST(SerialOpen, ComNamesGoThroughTheResolver) {
    PtyPeer peer;
    link::Link link;
    // COM names go through the resolver; here COM2 maps to a path that does not exist, so only
    // COM3 opens.
    link.setPortResolver([&](std::string_view name) { return name == "COM3" ? peer.slavePath() : std::string("/nonexistent"); });
    EXPECT_EQ(link.SerialOpen("COM2"), -1);
    EXPECT_EQ(link.SerialOpen("COM3"), 1);
}

}  // namespace
}  // namespace kvx::testing
