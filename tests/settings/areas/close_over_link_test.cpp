// The close over a real link (pseudo-terminal and loopback socket, the device a scripted peer): each of its
// commands takes its answer from its own echo on, so the refusal of an earlier command that arrives late (its
// error word and prompt, just before the echo) is never taken for the close's own answer, while a refusal
// after the echo still fails the command it answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link_fixtures.h"
#include "settings/areas/close_sequence.h"

namespace kvx::settings {
namespace {

using kvx::testing::PeerEnd;

const std::string kError = "\x83\x47\x83\x89\x81\x5B";  // the CP932 error word

// One command of the close as the device answers it: the late refusal of an earlier command first (where
// `lateRefusal`), then the echo, then `answer` with "<P>" standing for the console's prompt.
struct Step {
    std::string command;
    std::string answer;
    bool lateRefusal = true;
};

std::string WithPrompt(std::string text, const std::string& prompt) {
    for (std::size_t at = text.find("<P>"); at != std::string::npos; at = text.find("<P>", at + prompt.size()))
        text.replace(at, 3, prompt);
    return text;
}

struct CloseCase {
    const char* what;
    ExitReason reason;
    int restartCount;
    std::vector<Step> steps;
    int errorCode;
    std::vector<std::string> failedCommands;
};

// "exit" has no echo anchor (its answer is taken as it comes), so nothing stray stands before it. `ok` is the
// answer the transport's "OK" expectation takes.
std::vector<CloseCase> Cases(const std::string& ok) {
    const Step timeoutEnable{"timeout enable", "<P>"};
    const Step exit{"exit", ok, false};
    return {
        {"commit",
         ExitReason::Commit,
         0,
         {{"action_mode select dialup", "<P>"}, {"savedata", "\r\nWrite OK<P>"}, timeoutEnable, exit},
         0,
         {}},
        {"revert", ExitReason::Cancel, 0, {{"savedata cancel", "\r\nWrite OK<P>"}, timeoutEnable, exit}, 0, {}},
        {"commit with the mode refused after its echo",
         ExitReason::Commit,
         0,
         {{"action_mode select dialup", kError + "<P>"}, {"savedata", "\r\nWrite OK<P>"}, timeoutEnable, exit},
         kModeSelectFailed,
         {"action_mode select dialup\r"}},
        {"timeout enable refused after its echo",
         ExitReason::Commit,
         0,
         {{"action_mode select dialup", "<P>"}, {"savedata", "\r\nWrite OK<P>"}, {"timeout enable", kError + "<P>"}},
         kLogoutFailed,
         {"timeout enable\r"}},
    };
}

template <class Fixture>
void RunCases(Fixture& test, const std::string& prompt, const std::string& ok) {
    for (const CloseCase& c : Cases(ok)) {
        SCOPED_TRACE(c.what);
        RunState state;
        state.settingsChanged = 1;
        state.restartCount = c.restartCount;
        CloseResult result;
        auto close = test.start([&] {
            result = RunCloseSequence(test.link, state, 1, c.reason, false,
                                      [](const std::string&, const std::string&) { return true; });
            return result.errorCode;
        });
        for (const Step& step : c.steps) {
            test.peer.readUntil(step.command + "\r");
            test.peer.write((step.lateRefusal ? kError + prompt : std::string()) + step.command + "\r\n" +
                            WithPrompt(step.answer, prompt));
        }
        EXPECT_EQ(close.get(), c.errorCode);
        EXPECT_EQ(result.failedCommands, c.failedCommands);
        EXPECT_FALSE(result.cancelled);
        // The next case starts on a link opened afresh, as the next run of the program would.
        test.reopen();
    }
}

class SerialCloseTest : public kvx::testing::SerialLinkTest {
  public:
    using SerialLinkTest::link;
    using SerialLinkTest::peer;
    using SerialLinkTest::start;
    void reopen() { ASSERT_EQ(link.SerialOpen(peer.slavePath()), 1); }
};

class TelnetCloseTest : public kvx::testing::TelnetLinkTest {
  public:
    using TelnetLinkTest::link;
    using TelnetLinkTest::peer;
    using TelnetLinkTest::start;
    void reopen() { TelnetLinkTest::SetUp(); }
};

TEST_F(SerialCloseTest, LateRefusalsOfEarlierCommandsAreNotTheClosesAnswers) {
    RunCases(*this, "\r\n# ", "\r\nOK\r\n");
}

TEST_F(TelnetCloseTest, LateRefusalsOfEarlierCommandsAreNotTheClosesAnswers) { RunCases(*this, "\r\n#", "\r\n#"); }

}  // namespace
}  // namespace kvx::settings
