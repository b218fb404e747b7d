// The shapes of a device's answer, over both transports: what a refusal of a set or commit looks like (the
// error word anywhere behind the echo line, also right behind the echo's CR or behind the prompt of the same
// answer; on serial "ERROR!" in any case), what stays data in the reply of a show (the word inside a value),
// and which line is the echo (a whole line, or one behind a prompt).
#include <string>
#include <vector>

#include "link/device_refusal.h"
#include "link/expect_code.h"
#include "link_fixtures.h"
#include "platform/cp932.h"

namespace kvx::testing {
namespace {

using link::kResultDeviceError;
using link::kResultOk;

std::string Cp932(const char* utf8) { return *platform::utf8ToCp932(utf8); }

struct Shape {
    const char* what;
    std::string command;  // sent with SendEchoedCommand
    std::string sent;     // the device's bytes after the command arrived ("<P>": its prompt)
    int expected;
    std::string reply;  // the reply the link keeps, when it is checked
    bool serialOnly = false;
};

std::string WithPrompt(std::string text, const std::string& prompt) {
    for (std::size_t at = text.find("<P>"); at != std::string::npos; at = text.find("<P>"))
        text.replace(at, 3, prompt);
    return text;
}

std::vector<Shape> Shapes() {
    const std::string word = Cp932("エラー");
    const std::string set = "router name branch\r";
    const std::string setEcho = "router name branch\r\n";
    return {
        {"set accepted", set, setEcho + "<P>", kResultOk, setEcho + "<P>"},
        {"set refused at a line start", set, setEcho + word + "<P>", kResultDeviceError, {}},
        {"set refused behind a percent sign",
         set,
         setEcho + "\r\n" + Cp932("% エラー: name too long") + "<P>",
         kResultDeviceError,
         {}},
        {"set refused inside a word",
         set,
         setEcho + "\r\n" + Cp932("コマンドエラー") + "<P>",
         kResultDeviceError,
         {}},
        {"set refused behind blanks", set, setEcho + "\r\n  " + word + "<P>", kResultDeviceError, {}},
        // A console that echoes the CR it was sent may start its answer right behind it, without an LF.
        {"set refused right behind the echo's CR", set, set + word + "\r\n<P>", kResultDeviceError, {}},
        {"commit refused right behind the echo's CR",
         "savedata restart\r",
         "savedata restart\r" + word + "\r\n<P>",
         kResultDeviceError,
         {}},
        {"set answered right behind the echo's CR", set, set + "done<P>", kResultOk, setEcho + "done<P>"},
        {"show refused right behind the echo's CR",
         "show router\r",
         "show router\r" + word + "<P>",
         kResultDeviceError,
         {}},
        // The prompt, then the refusal, in one answer: the refusal decides.
        {"set refused behind its prompt", set, setEcho + "<P>\r\n" + word + "<P>", kResultDeviceError, {}},
        {"commit refused behind its prompt",
         "savedata\r",
         "savedata\r\n<P>% " + word + "<P>",
         kResultDeviceError,
         {}},
        {"the error word in the echoed value is the user's text", "router name " + word + "\r",
         "router name " + word + "\r\n<P>", kResultOk, "router name " + word + "\r\n<P>"},
        {"commit refused inside a line",
         "savedata\r",
         "savedata\r\n\r\nWrite " + word + "<P>",
         kResultDeviceError,
         {}},
        {"serial ERROR! in lower case behind text",
         set,
         setEcho + "\r\n% error! bad value<P>",
         kResultDeviceError,
         {},
         true},
        {"serial ERROR! inside a line",
         set,
         setEcho + "\r\nvalue ERROR!\r\n<P>",
         kResultDeviceError,
         {},
         true},
        {"show: the error word inside a value is data", "show router\r",
         "show router\r\nname: " + word + "<P>", kResultOk, "show router\r\nname: " + word + "<P>"},
        {"show: ERROR! inside a value is data", "show router\r", "show router\r\nname: ERROR!<P>", kResultOk,
         "show router\r\nname: ERROR!<P>"},
        {"show: the error word at a line start refuses",
         "show router\r",
         "show router\r\n" + word + "<P>",
         kResultDeviceError,
         {}},
        {"getdata: the error word inside an item is data", "getdata 1\r",
         "getdata 1\r\nitem " + word + "\r\n<P>", kResultOk, "getdata 1\r\nitem " + word + "\r\n<P>"},
        // A late second answer to "show router" whose value ends in the next command's words: not its echo.
        {"a value ending in the command is not its echo", "show ether\r",
         "show router\r\nname: x show ether\r\n<P>show ether\r\nmode: 0<P>", kResultOk,
         "show ether\r\nmode: 0<P>"},
        {"the echo behind a prompt", "show ether\r", "<P>show ether\r\nmode: 0<P>", kResultOk,
         "show ether\r\nmode: 0<P>"},
    };
}

template <class Fixture>
void RunShapes(Fixture& test, const std::string& prompt, bool serial) {
    for (const Shape& shape : Shapes()) {
        if (shape.serialOnly && !serial) continue;
        SCOPED_TRACE(shape.what);
        auto result =
            test.start([&] { return test.link.SendEchoedCommand(shape.command, 2000, link::kExpectPrompt); });
        test.peer.readUntil(shape.command);
        test.peer.write(WithPrompt(shape.sent, prompt));
        const int got = result.get();
        EXPECT_EQ(got, shape.expected);
        if (!shape.reply.empty()) {
            EXPECT_EQ(test.link.reply(), WithPrompt(shape.reply, prompt));
        }
        // The close's commit reads the same refusal from the reply.
        if (!link::AnswerHoldsData(shape.command)) {
            EXPECT_EQ(link::RefusedByDevice(got, test.link.reply()), shape.expected == kResultDeviceError);
        }
    }
}

class SerialShapesTest : public SerialLinkTest {
  public:
    using SerialLinkTest::link;
    using SerialLinkTest::peer;
    using SerialLinkTest::start;
};
class TelnetShapesTest : public TelnetLinkTest {
  public:
    using TelnetLinkTest::link;
    using TelnetLinkTest::peer;
    using TelnetLinkTest::start;
};

TEST_F(SerialShapesTest, RefusalsDataAndEchoLines) { RunShapes(*this, "\r\n# ", true); }
TEST_F(TelnetShapesTest, RefusalsDataAndEchoLines) { RunShapes(*this, "\r\n#", false); }

// A refused commit whose answer never ends in the awaited "Write OK": the word behind the echo still decides.
TEST(DeviceRefusal, ErrorWordBehindTheEchoLineAfterATimeOut) {
    const std::string word = Cp932("エラー");
    EXPECT_TRUE(link::RefusedByDevice(link::kResultTimeout, "savedata restart\r\n% " + word + "\r\n"));
    EXPECT_FALSE(link::RefusedByDevice(link::kResultTimeout, "savedata restart\r\n"));
    EXPECT_FALSE(link::RefusedByDevice(link::kResultTimeout, ""));
    EXPECT_TRUE(link::RefusedByDevice(link::kResultDeviceError, ""));
}

}  // namespace
}  // namespace kvx::testing
