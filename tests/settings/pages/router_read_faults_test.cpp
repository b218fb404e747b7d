// The router sheet read from a console that answers out of step: a stray prompt before an answer, an answer that
// comes only after its attempt timed out. Every field shows the device's own value, or the load fails with
// "リードエラー"; no field ever shows a value read from a neighbouring command's answer.
#include <gmock/gmock.h>

#include <QAbstractSpinBox>
#include <QLineEdit>

#include "link/process_link.h"
#include "settings/engine/operating_modes.h"
#include "sheet_fixture.h"

namespace kvx::settings::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A value unlike the default in each answer the fields below are read from, so that a value taken from
// another answer (or from none) shows.
const char* const kDeviceSettings[] = {"router name echo-gw", "wireless ess_id wlan-echo", "wireless rts 700",
                                       "dhcps lease_time lan0 36", "syslog facility 5"};

struct ShownField {
    int page;
    const char* control;
    const char* text;
};
const ShownField kShown[] = {{0, "routerName", "echo-gw"},
                             {2, "essId", "wlan-echo"},
                             {2, "rtsThreshold", "700"},
                             {3, "leaseTime", "36"},
                             {5, "syslogFacility", "5"}};

QString ShownText(const QWidget& sheet, const char* name) {
    if (auto* edit = sheet.findChild<QLineEdit*>(QString::fromLatin1(name))) return edit->text();
    if (auto* spin = sheet.findChild<QAbstractSpinBox*>(QString::fromLatin1(name))) return spin->text();
    ADD_FAILURE() << "no control " << name;
    return {};
}

class RouterReadFaultTest : public SheetTest {
  protected:
    // A device with the settings above, answering with the faults; the link makes `attempts` attempts.
    void prepare(std::vector<std::string> faults, int attempts) {
        startSim(std::move(faults));
        for (const char* command : kDeviceSettings) sendToDevice(command);
        link::ProcessLink().setRetryCount(attempts);
    }
    // Opens the broadband router sheet and expects it shown with the device's values.
    void expectDeviceValues() {
        const int shown = openSheet(kModeBroadband, [](SettingsSheet& sheet) {
            for (const ShownField& field : kShown) {
                Visit(sheet, field.page);
                EXPECT_EQ(ShownText(sheet, field.control).toStdString(), field.text) << field.control;
            }
        });
        EXPECT_EQ(shown, 1);
    }
};

TEST_F(RouterReadFaultTest, StrayPromptsBeforeAnswersLeaveEveryValueItsOwn) {
    prepare({"--stray-prompt", "show wireless", "--stray-prompt", "show syslog"}, 1);
    expectDeviceValues();
    EXPECT_THAT(messages.shown(), IsEmpty());
}

// The page time-out is 10 s: the answer comes after it and after the quiet line that follows, during the retry.
TEST_F(RouterReadFaultTest, LateAnswerTakenByTheRetryShowsTheDevicesValues) {
    prepare({"--late", "show wireless=10500"}, 3);
    expectDeviceValues();
    EXPECT_THAT(messages.shown(), IsEmpty());
}

TEST_F(RouterReadFaultTest, LateAnswerWithoutARetryIsAReadErrorAndSpoilsNoLaterRead) {
    prepare({"--late", "show wireless=10500"}, 1);
    expectNoWindow();
    EXPECT_EQ(openSheet(kModeBroadband, [](SettingsSheet&) {}), 0);
    EXPECT_THAT(Texts(messages.shown()), ElementsAre("リードエラー"));
    expectDeviceValues();
    EXPECT_THAT(Texts(messages.shown()), ElementsAre("リードエラー")) << "nothing more than the first read's error";
}

}  // namespace
}  // namespace kvx::settings::testing
