// The table dialogs as windows against kvx-sim: each dialog's add, delete and clear through its controls
// with the exact command the device received and the table it then holds; the "登録情報" box over serial
// and telnet; an input error keeps the window open and sends nothing; a failed read or write.
#include <gmock/gmock.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "link/process_link.h"
#include "settings/engine/operating_modes.h"
#include "settings/engine/run_state.h"
#include "settings/pages/product_identity.h"
#include "settings/pages/table_dialog_window.h"
#include "sheet_fixture.h"
#include "tests/platform/temp_dir.h"

namespace kvx::settings::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Adds helpers for the table dialogs, which are looked up by name and opened the way their menu
// buttons open them.
class TableDialogTest : public SheetTest {
  protected:
    // Opens the dialog `name` in `mode` as its menu button does and runs `act` once it is shown; the number
    // of times it was shown.
    int openTable(const char* name, int mode, const std::function<void(QDialog&)>& act) {
        runState().sheetMode = mode;
        const TableDialog* dialog = FindTableDialog(name);
        EXPECT_NE(dialog, nullptr);
        // For an unknown name the expectation above has already failed, and 0 is returned as "not
        // shown".
        if (dialog == nullptr) return 0;
        return openWindow(QString::fromStdString(dialog->className),
                          [name](QWidget* parent) { OpenTableDialog(name, parent); }, act);
    }

    // The "登録情報" text (UTF-8) as the dialog shows it on opening.
    std::string listing(const char* name) {
        std::string text;
        // Each listing opens the dialog again in broadband mode and copies the box text; the
        // fixture then cancels the dialog.
        openTable(name, kModeBroadband, [&text](QDialog& dialog) {
            text = Control<QPlainTextEdit>(dialog, "listing")->toPlainText().toStdString();
        });
        return text;
    }

    std::vector<std::string> tableCommands() const {
        std::vector<std::string> commands;
        for (const auto& line : setCommands()) {
            // Keeps only table edits. The clear button's command also matches, since it appears as
            // "del 99" in the expected lists.
            if (line.find(" add ") != std::string::npos || line.find(" del ") != std::string::npos) {
                commands.push_back(line);
            }
        }
        return commands;
    }
};

void Click(QDialog& dialog, const char* button) {
    if (auto* found = Control<QPushButton>(dialog, button)) QTest::mouseClick(found, Qt::LeftButton);
}

void Select(QDialog& dialog, const char* combo, const char* text) {
    auto* control = Control<QComboBox>(dialog, combo);
    if (!control) return;
    const int index = control->findText(QString::fromUtf8(text));
    // findText needs an exact match; a missing item fails here, and the index -1 then leaves the
    // combo with no selection.
    EXPECT_GE(index, 0) << text;
    control->setCurrentIndex(index);
}

struct DialogCase {
    const char* name;
    std::function<void(QDialog&)> fill;  // number 5 and every field
    const char* added;                   // the add command as the device logged it
    const char* shown;                   // the entry's line in the 登録情報 box
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const DialogCase& c, std::ostream* out) { *out << c.name; }

class EveryTableDialog : public TableDialogTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(EveryTableDialog, AddsDeletesAndClearsWithOneCommandEach) {
    const DialogCase& c = GetParam();
    startSim();
    // First pass: add entry 5 with every field filled, then look for its line in a new listing.
    EXPECT_EQ(openTable(c.name, kModeBroadband,
                        [&c](QDialog& dialog) {
                            Type(dialog, "number", QStringLiteral("5"));
                            c.fill(dialog);
                            Click(dialog, "addButton");
                            EXPECT_FALSE(dialog.isVisible()) << "the window closes after its command";
                        }),
              1);
    EXPECT_THAT(listing(c.name), HasSubstr(c.shown));
    // One add through the dialog counts as one stored change.
    EXPECT_EQ(runState().settingsChanged, 1);

    openTable(c.name, kModeBroadband, [](QDialog& dialog) {
        Type(dialog, "number", QStringLiteral("5"));
        Click(dialog, "deleteButton");
    });
    EXPECT_THAT(listing(c.name), Not(HasSubstr(c.shown)));

    // Drops the trailing escaped "\\r" (two characters) from the logged form, giving the raw
    // command, and re-adds the entry outside the dialog so the clear has something to remove;
    // sendToDevice appends a real carriage return.
    sendToDevice(std::string(c.added).substr(0, std::string(c.added).size() - 2));
    openTable(c.name, kModeBroadband, [](QDialog& dialog) { Click(dialog, "clearButton"); });
    // After the clear only the heading line remains: it starts with "No. " and contains no line
    // break.
    EXPECT_THAT(listing(c.name), ::testing::StartsWith("No. ")) << "the heading line only";
    EXPECT_THAT(listing(c.name), Not(HasSubstr("\n")));

    const std::string keyword = c.name;
    EXPECT_THAT(tableCommands(),
                ElementsAre(c.added, keyword + " del 5\\r", c.added, keyword + " del 99\\r"));
    // Three changes, from the add, the delete and the clear made through the dialogs; the directly
    // sent add is not counted.
    EXPECT_EQ(runState().settingsChanged, 3);
    EXPECT_EQ(runState().restartCount, 0);
    EXPECT_THAT(messages.shown(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Tables, EveryTableDialog,
    ::testing::Values(
        DialogCase{"nat",
                   [](QDialog& d) {
                       Type(d, "lan-address", QStringLiteral("192.168.0.10"));
                       Type(d, "port", QStringLiteral("www"));
                       Select(d, "protocol", "tcp");
                       Type(d, "wan-address", QStringLiteral("*"));
                   },
                   "nat add 5 192.168.0.10 www tcp *\\r", "  5 192.168.0.10     www            tcp       *"},
        DialogCase{"ipfilter",
                   [](QDialog& d) {
                       Select(d, "action", "reject");
                       Select(d, "route", "wan0");
                       Select(d, "direction", "inout");
                       Type(d, "source-address", QStringLiteral("*"));
                       Type(d, "source-port", QStringLiteral("who"));
                       Select(d, "protocol", "tcpsyn");
                       Type(d, "destination-address", QStringLiteral("192.168.0.0/24"));
                       Type(d, "destination-port", QStringLiteral("513"));
                   },
                   "ipfilter add 5 reject wan0 inout * who tcpsyn 192.168.0.0/24 513\\r",
                   "  5 reject    wan0   inout      *                who          tcpsyn       "
                   "192.168.0.0/24   513"},
        DialogCase{"macfilter",
                   [](QDialog& d) { Type(d, "mac-address", QStringLiteral("00-80-6D-90-70-aB")); },
                   "macfilter add 5 00-80-6D-90-70-aB\\r", "  5 00-80-6D-90-70-aB"},
        DialogCase{"routing",
                   [](QDialog& d) {
                       Type(d, "destination", QStringLiteral("10.1.0.0/16"));
                       Type(d, "gateway", QStringLiteral("192.168.0.254"));
                       Select(d, "route", "lan0");
                   },
                   "routing add 5 10.1.0.0/16 192.168.0.254 lan0\\r",
                   "  5 10.1.0.0/16         192.168.0.254    lan0"},
        DialogCase{"host",
                   [](QDialog& d) {
                       Type(d, "address", QStringLiteral("192.168.0.9"));
                       Type(d, "host-name", QStringLiteral("printer"));
                   },
                   "host add 5 192.168.0.9 printer\\r", "  5 192.168.0.9      printer"}),
    [](const ::testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

TEST_F(TableDialogTest, AnInputErrorKeepsTheWindowOpenAndSendsNothing) {
    startSim();
    openTable("nat", kModeDialup, [this](QDialog& dialog) {
        Type(dialog, "number", QStringLiteral("3"));
        Type(dialog, "lan-address", QStringLiteral("192.168.0.10"));
        Type(dialog, "port", QStringLiteral("www x"));  // a second word would become a second argument
        Select(dialog, "protocol", "tcp");
        Type(dialog, "wan-address", QStringLiteral("*"));
        Click(dialog, "addButton");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_THAT(Texts(messages.shown()), ElementsAre("ポート番号の入力に間違いがあります。"));
        // The failing field takes the focus.
        EXPECT_EQ(dialog.focusWidget(), Control<QLineEdit>(dialog, "port"));
        // No protocol selected, so the next add fails on the protocol instead.
        Control<QComboBox>(dialog, "protocol")->setCurrentIndex(-1);
        Type(dialog, "port", QStringLiteral("www"));
        Click(dialog, "addButton");
        EXPECT_EQ(messages.shown().back().text.toStdString(), "プロトコルの入力に間違いがあります。");
        // 33 is refused as a number for the delete, while 3 and 5 are accepted elsewhere.
        Type(dialog, "number", QStringLiteral("33"));
        Click(dialog, "deleteButton");
        EXPECT_EQ(messages.shown().back().text.toStdString(), "番号の入力に間違いがあります。");
        EXPECT_TRUE(dialog.isVisible());
    });
    // None of the three refused attempts reached the device.
    EXPECT_THAT(tableCommands(), IsEmpty());
    EXPECT_EQ(runState().settingsChanged, 0);
}

// The box shows the table's lines: no echo, no prompt, no stray carriage return, Japanese decoded, and all of
// a table longer than 4,095 characters.
TEST_F(TableDialogTest, ListingShowsTheWholeTableOverSerialAndTelnet) {
    for (const bool overTelnet : {false, true}) {
        SCOPED_TRACE(overTelnet ? "telnet" : "serial");
        if (overTelnet) {
            // For the telnet pass the serial side is closed first; startSimOverTelnet then
            // replaces the running simulator.
            link::ProcessLink().SerialClose();
            startSimOverTelnet();
        } else {
            startSim();
        }
        // 64 long entries push the listing past 4,095 characters.
        for (int n = 1; n <= 64; ++n) {
            sendToDevice("ipfilter add " + std::to_string(n) +
                         " restrict wan0 inout 192.168.100.200 1000 established 10.20.30.40 www");
        }
        const std::string text = listing("ipfilter");
        // Heading plus 64 entries with no trailing line break gives exactly 64 line breaks.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 64);
        EXPECT_THAT(text, ::testing::StartsWith("No. action"));
        EXPECT_THAT(text, ::testing::EndsWith("10.20.30.40      www"));
        EXPECT_THAT(text, HasSubstr("\n 64 restrict  wan0"));
        EXPECT_GT(text.size(), 4095u);
        EXPECT_THAT(text, Not(HasSubstr("\r")));
        EXPECT_THAT(text, Not(HasSubstr("show ipfilter")));
    }
}

TEST_F(TableDialogTest, HostNamesInJapaneseAreSentAsCp932AndShownDecoded) {
    startSim();
    openTable("host", kModeAccessPoint, [](QDialog& dialog) {
        Type(dialog, "number", QStringLiteral("1"));
        Type(dialog, "address", QStringLiteral("192.168.0.9"));
        Control<QLineEdit>(dialog, "host-name")->setText(QStringLiteral("プリンタ"));
        Click(dialog, "addButton");
    });
    // The expected line is the log's C-escaped form of the name after conversion to CP932.
    EXPECT_THAT(tableCommands(), ElementsAre("host add 1 192.168.0.9 \\x83v\\x83\\x8a\\x83\\x93\\x83^\\r"));
    EXPECT_THAT(listing("host"), HasSubstr("  1 192.168.0.9      プリンタ"));
}

// The input row of the IP filter dialog: every combo box shows its longest item whole, and the edits inside
// 送信元情報 and 宛先情報 stand on the row of the other controls.
TEST_F(TableDialogTest, IpFilterInputRowShowsWholeItemsOnOneLine) {
    startSim();
    openTable("ipfilter", kModeBroadband, [](QDialog& dialog) {
        // Pending layout events are processed so the geometry is final; user input is left out.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const auto middle = [&dialog](QWidget* control) {
            // The vertical centre of a control, mapped into dialog coordinates so controls in
            // different group boxes can be compared.
            return control->mapTo(&dialog, QPoint(0, control->height() / 2)).y();
        };
        auto* number = Control<QLineEdit>(dialog, "number");
        ASSERT_NE(number, nullptr);
        for (QWidget* control : dialog.findChildren<QWidget*>()) {
            if (!qobject_cast<QComboBox*>(control) && !qobject_cast<QLineEdit*>(control)) continue;
            if (qobject_cast<QComboBox*>(control->parentWidget())) continue;  // a combo box's own edit
            // Every combo and edit must sit within 2 pixels of the number edit's centre line.
            EXPECT_NEAR(middle(control), middle(number), 2) << control->objectName().toStdString();
        }
        for (QComboBox* combo : dialog.findChildren<QComboBox*>()) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.rect = combo->rect();
            const QRect field =
                combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
            for (int i = 0; i < combo->count(); ++i) {
                EXPECT_GE(field.width(), combo->fontMetrics().horizontalAdvance(combo->itemText(i)))
                    << combo->objectName().toStdString() << ": " << combo->itemText(i).toStdString();
            }
        }
    });
}

// The edits of the two sides carry the same headings; each is named for assistive technology with its side.
TEST_F(TableDialogTest, IpFilterEditsAreNamedWithTheirSide) {
    startSim();
    openTable("ipfilter", kModeBroadband, [](QDialog& dialog) {
        const struct {
            const char* edit;
            const char* name;
        } cases[] = {
            {"source-address", "送信元情報 ＩＰアドレス"},
            {"source-port", "送信元情報 ポート番号"},
            {"destination-address", "宛先情報 ＩＰアドレス"},
            {"destination-port", "宛先情報 ポート番号"},
        };
        for (const auto& c : cases) {
            auto* edit = Control<QLineEdit>(dialog, c.edit);
            ASSERT_NE(edit, nullptr) << c.edit;
            EXPECT_EQ(edit->accessibleName(), QString::fromUtf8(c.name)) << c.edit;
        }
        EXPECT_EQ(Control<QLineEdit>(dialog, "number")->accessibleName(), QStringLiteral("番号"));
    });
}

// The device pads its columns by byte count, two bytes for a Japanese character: the box's font must draw a
// Japanese character exactly as wide as two Latin ones, or every column after a Japanese name shifts.
TEST_F(TableDialogTest, ListingColumnsStayAlignedAfterJapaneseText) {
    startSim();
    openTable("host", kModeAccessPoint, [](QDialog& dialog) {
        const QFontMetricsF metrics(Control<QPlainTextEdit>(dialog, "listing")->font());
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("プリンタ")),
                         metrics.horizontalAdvance(QStringLiteral("printer ")));
        // A full-width letter has to take two Latin columns, and a half-width katakana one,
        // matching their byte counts in CP932.
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("ｉ")), metrics.horizontalAdvance(QStringLiteral("  ")));
        EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("ｱ")), metrics.horizontalAdvance(QStringLiteral("a")));
    });
}

TEST_F(TableDialogTest, AFailedReadShowsNoWindowAndAFailedWriteClosesIt) {
    // Two faults: the "show macfilter" read and the "host add" write.
    startSim({"--error", "show macfilter", "--error", "host add"});
    expectNoWindow();
    EXPECT_EQ(openTable("macfilter", kModeAccessPoint, [](QDialog&) {}), 0);
    EXPECT_THAT(Texts(messages.shown()), ElementsAre("リードエラー"));

    openTable("host", kModeAccessPoint, [](QDialog& dialog) {
        Type(dialog, "number", QStringLiteral("1"));
        Type(dialog, "address", QStringLiteral("192.168.0.9"));
        Type(dialog, "host-name", QStringLiteral("pc"));
        Click(dialog, "addButton");
        // The refused write still closes the window.
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_THAT(Texts(messages.shown()), ElementsAre("リードエラー", "ライトエラー"));
    // The refused add is not counted as a change.
    EXPECT_EQ(runState().settingsChanged, 0);
}

TEST_F(TableDialogTest, TitleAndHelpFollowTheDialog) {
    platform::testing::TempDir dir;
    dir.write("KVX-907.html", "<html></html>");
    const auto previous = std::filesystem::current_path();
    // The help file is looked up from the current directory, so the temporary directory is made
    // current and the device name set to match the file's name.
    std::filesystem::current_path(dir.path());
    SetDeviceName("KVX-907");
    startSim();
    QString title;
    openTable("routing", kModeBroadband, [&](QDialog& dialog) {
        title = dialog.windowTitle();
        Click(dialog, "helpButton");
        EXPECT_TRUE(dialog.isVisible());
    });
    EXPECT_EQ(title, QStringLiteral("ルーティング設定 (wan0 → LAN，lan0 → 無線LAN/USB-LAN，lan1 → 無効)"));
    std::filesystem::current_path(previous);
    ASSERT_EQ(helpOpened.size(), 1);
    // The routing dialog opens help context 24.
    EXPECT_EQ(helpOpened.front().fragment(), QStringLiteral("24"));
}

}  // namespace
}  // namespace kvx::settings::testing
