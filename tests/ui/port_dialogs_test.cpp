// The port dialogs: what they show when they open (from PortSettings and AUTO), how the radio buttons enable
// the inputs, and exactly which keys of the configuration file each one writes on "接続".
#include "ui/port_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "link/connection_setup.h"
#include "tests/platform/temp_dir.h"
#include "tests/ui/window_fit.h"
#include "ui/port_controls.h"

namespace kvx::ui {
namespace {

using platform::testing::fileBytes;
using platform::testing::TempDir;

// The three dialogs under test: combined serial and LAN, serial only, LAN only.
enum class Kind { Combined, Serial, Lan };

// The LAN dialog takes no autoScan flag, so it is dropped for Kind::Lan; the final nullptr is
// reached only for a value outside the enum.
std::unique_ptr<PortDialogFrame> MakeDialog(Kind kind, platform::ProfileFile& file, bool autoScan,
                                            const QString& title = {}) {
    switch (kind) {
        case Kind::Combined:
            return std::make_unique<PortDialog>(file, autoScan, title);
        case Kind::Serial:
            return std::make_unique<ComPortDialog>(file, autoScan, title);
        case Kind::Lan:
            return std::make_unique<LanPortDialog>(file, title);
    }
    return nullptr;
}

// nullptr when the dialog has no child of that name and type, which the tests use to check which
// inputs a kind has.
template <class T>
T* Child(QWidget* dialog, const char* name) {
    return dialog->findChild<T*>(QString::fromLatin1(name));
}

class PortDialogsTest : public ::testing::Test {
  protected:
    // Each call overwrites the same saveinfo.dat in the test's directory with the given bytes.
    platform::ProfileFile file(std::string_view bytes) {
        return platform::ProfileFile(dir.write("saveinfo.dat", bytes));
    }
    TempDir dir;
};

TEST_F(PortDialogsTest, ShowsTheFixedTextsAndTheTitleOnlyWhenGiven) {
    auto settings = file("");
    // Every kind is built twice, without a title and with the settings program's title.
    for (const Kind kind : {Kind::Combined, Kind::Serial, Kind::Lan}) {
        for (const QString& title : {QString(), QStringLiteral("KVX-907設定ユーティリティ")}) {
            const auto dialog = MakeDialog(kind, settings, false, title);
            SCOPED_TRACE(static_cast<int>(kind));
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("接続ポート設定"));
            EXPECT_EQ(Child<QPushButton>(dialog.get(), "connectButton")->text(), QStringLiteral("接続"));
            EXPECT_EQ(Child<QPushButton>(dialog.get(), "exitButton")->text(), QStringLiteral("終了"));
            EXPECT_EQ(Child<QGroupBox>(dialog.get(), "portGroup")->title(), QStringLiteral("ポート選択"));
            auto* titleLabel = Child<QLabel>(dialog.get(), "titleLabel");
            // An empty title means no titleLabel child exists at all.
            if (title.isEmpty())
                EXPECT_EQ(titleLabel, nullptr);
            else
                EXPECT_EQ(titleLabel->text(), title);
            // Radio buttons exist only in the combined dialog, the COM list in all but the LAN
            // dialog, the address box in all but the serial dialog.
            EXPECT_EQ(Child<QRadioButton>(dialog.get(), "serialRadio") != nullptr, kind == Kind::Combined);
            EXPECT_EQ(Child<QRadioButton>(dialog.get(), "lanRadio") != nullptr, kind == Kind::Combined);
            EXPECT_EQ(Child<QComboBox>(dialog.get(), "comCombo") != nullptr, kind != Kind::Lan);
            EXPECT_EQ(Child<QLineEdit>(dialog.get(), "addressEdit") != nullptr, kind != Kind::Serial);
        }
    }
    // The texts of the combined dialog's own widgets are checked once, on a dialog without a
    // title.
    PortDialog dialog(settings, false);
    EXPECT_EQ(Child<QRadioButton>(&dialog, "serialRadio")->text(), QStringLiteral("シリアル"));
    EXPECT_EQ(Child<QRadioButton>(&dialog, "lanRadio")->text(), QStringLiteral("ＬＡＮ"));
    EXPECT_EQ(Child<QLabel>(&dialog, "comLabel")->text(), QStringLiteral("COMポート"));
    EXPECT_EQ(Child<QLabel>(&dialog, "addressLabel")->text(), QStringLiteral("ＩＰアドレス"));
    auto* combo = Child<QComboBox>(&dialog, "comCombo");
    // Ten entries: COM1 to COM9 and, last, the automatic scan.
    ASSERT_EQ(combo->count(), 10);
    for (int i = 0; i < 9; ++i) {
        // A name with a device present shows it after the name.
        EXPECT_EQ(combo->itemText(i).section(QStringLiteral("  "), 0, 0), QStringLiteral("COM%1").arg(i + 1));
        EXPECT_EQ(combo->itemData(i).toInt(), i + 1);
    }
    EXPECT_EQ(combo->itemText(9), QStringLiteral("自動"));
    EXPECT_EQ(combo->itemData(9).toInt(), link::kAutoScanComNumber);
}

// One opening: which dialog, whether AUTO was given, and the file's bytes.
struct OpeningCase {
    const char* name;
    Kind kind;
    bool autoScan;
    const char* file;
    // What the dialog shows.
    bool lanChecked;
    const char* comText;
    bool comEnabled;
    const char* address;
    bool addressEnabled;
};

TEST_F(PortDialogsTest, OpensWithTheRememberedChoice) {
    const OpeningCase cases[] = {
        {"defaults", Kind::Combined, false, "", false, "COM1", true, "", false},
        {"lan", Kind::Combined, false, "[PORTSEL]\nPORT=1\nCOM=3\n[IPADDR]\nFIELD=192.168.0.1\n", true,
         "COM3", false, "192.168.0.1", true},
        {"serial", Kind::Combined, false, "[PORTSEL]\nPORT=0\nCOM=9\n", false, "COM9", true, "", false},
        {"auto forces the scan", Kind::Combined, false, "[PORTSEL]\nCOM=10\n", false, "自動", true, "",
         false},
        {"AUTO locks the list", Kind::Combined, true, "[PORTSEL]\nCOM=5\n", false, "自動", false, "", false},
        {"unknown COM", Kind::Combined, false, "[PORTSEL]\nCOM=42\n", false, "COM1", true, "", false},
        {"address with its port read back whole", Kind::Lan, false,
         "[IPADDR]\nFIELD=192.168.100.100:2323\n", false, "", false, "192.168.100.100:2323", true},
        {"address read up to 21 characters", Kind::Lan, false, "[IPADDR]\nFIELD=255.255.255.255:655359\n",
         false, "", false, "255.255.255.255:65535", true},
        {"serial only", Kind::Serial, false, "[PORTSEL]\nPORT=1\nCOM=2\n", false, "COM2", true, "", false},
        {"serial only with AUTO", Kind::Serial, true, "[PORTSEL]\nCOM=2\n", false, "自動", false, "", false},
    };
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto settings = file(c.file);
        const auto dialog = MakeDialog(c.kind, settings, c.autoScan);
        // Only the inputs this kind has are checked; absent children are skipped.
        if (auto* lan = Child<QRadioButton>(dialog.get(), "lanRadio")) {
            EXPECT_EQ(lan->isChecked(), c.lanChecked);
            EXPECT_EQ(Child<QRadioButton>(dialog.get(), "serialRadio")->isChecked(), !c.lanChecked);
        }
        if (auto* combo = Child<QComboBox>(dialog.get(), "comCombo")) {
            // Only the text before two spaces is compared, since a present device may follow the
            // COM name.
            EXPECT_EQ(combo->currentText().section(QStringLiteral("  "), 0, 0), QString::fromUtf8(c.comText));
            EXPECT_EQ(combo->isEnabled(), c.comEnabled);
        }
        if (auto* edit = Child<QLineEdit>(dialog.get(), "addressEdit")) {
            EXPECT_EQ(edit->text(), QString::fromUtf8(c.address));
            EXPECT_EQ(edit->isEnabled(), c.addressEnabled);
        }
    }
}

TEST_F(PortDialogsTest, RadioButtonsEnableTheirInputAndAutoKeepsTheListLocked) {
    for (const bool autoScan : {false, true}) {
        SCOPED_TRACE(autoScan);
        // PORT=1 opens the dialog on LAN, so clicking serial first is a real change.
        auto settings = file("[PORTSEL]\nPORT=1\n");
        PortDialog dialog(settings, autoScan);
        auto* combo = Child<QComboBox>(&dialog, "comCombo");
        auto* edit = Child<QLineEdit>(&dialog, "addressEdit");
        Child<QRadioButton>(&dialog, "serialRadio")->click();
        // With AUTO the COM list stays disabled even on serial; LAN always disables it and enables
        // the address box.
        EXPECT_EQ(combo->isEnabled(), !autoScan);
        EXPECT_FALSE(edit->isEnabled());
        Child<QRadioButton>(&dialog, "lanRadio")->click();
        EXPECT_FALSE(combo->isEnabled());
        EXPECT_TRUE(edit->isEnabled());
    }
}

// One confirmation: the dialog, the user's changes, then the file and the selection expected.
struct ConfirmCase {
    const char* name;
    Kind kind;
    bool autoScan;
    // What the user does before "接続": choose LAN (combined dialog), a COM number (-1: leave it) and an
    // address (nullptr: leave it).
    bool chooseLan;
    int comNumber;
    const char* address;
    // The file afterwards and the choice handed out.
    const char* fileAfter;
    PortSelection selection;
};

constexpr const char* kStoredFile = "[PORTSEL]\r\nPORT=1\r\nCOM=4\r\n\r\n[IPADDR]\r\nFIELD=10.0.0.1\r\n";

TEST_F(PortDialogsTest, ConfirmWritesOnlyTheKeysOfItsDialog) {
    // The combined dialog writes PORT, COM and FIELD, but with AUTO leaves COM=4 while handing out
    // kAutoScanComNumber; the serial dialog writes COM but never PORT, and with AUTO nothing at
    // all, handing out an empty address; the LAN dialog writes FIELD only and hands out LAN with
    // COM number 1.
    const ConfirmCase cases[] = {
        {"combined, serial",
         Kind::Combined,
         false,
         false,
         7,
         "10.0.0.2:2323",
         "[PORTSEL]\r\nPORT=0\r\nCOM=7\r\n\r\n[IPADDR]\r\nFIELD=10.0.0.2:2323\r\n",
         {false, 7, "10.0.0.2:2323"}},
        {"combined, LAN with AUTO keeps COM",
         Kind::Combined,
         true,
         true,
         -1,
         "192.168.1.9",
         "[PORTSEL]\r\nPORT=1\r\nCOM=4\r\n\r\n[IPADDR]\r\nFIELD=192.168.1.9\r\n",
         {true, link::kAutoScanComNumber, "192.168.1.9"}},
        {"combined, serial with AUTO keeps COM",
         Kind::Combined,
         true,
         false,
         -1,
         nullptr,
         "[PORTSEL]\r\nPORT=0\r\nCOM=4\r\n\r\n[IPADDR]\r\nFIELD=10.0.0.1\r\n",
         {false, link::kAutoScanComNumber, "10.0.0.1"}},
        {"serial only never writes PORT",
         Kind::Serial,
         false,
         false,
         10,
         nullptr,
         "[PORTSEL]\r\nPORT=1\r\nCOM=10\r\n\r\n[IPADDR]\r\nFIELD=10.0.0.1\r\n",
         {false, 10, ""}},
        {"serial only with AUTO writes nothing",
         Kind::Serial,
         true,
         false,
         -1,
         nullptr,
         kStoredFile,
         {false, link::kAutoScanComNumber, ""}},
        {"LAN only writes FIELD only",
         Kind::Lan,
         false,
         false,
         -1,
         "127.0.0.1:10023",
         "[PORTSEL]\r\nPORT=1\r\nCOM=4\r\n\r\n[IPADDR]\r\nFIELD=127.0.0.1:10023\r\n",
         {true, 1, "127.0.0.1:10023"}},
    };
    for (const ConfirmCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto settings = file(kStoredFile);
        const auto dialog = MakeDialog(c.kind, settings, c.autoScan);
        // Only the combined dialog has radio buttons.
        if (c.kind == Kind::Combined)
            Child<QRadioButton>(dialog.get(), c.chooseLan ? "lanRadio" : "serialRadio")->click();
        // A comNumber of -1 leaves the list's current entry.
        if (c.comNumber > 0) Child<ComPortCombo>(dialog.get(), "comCombo")->selectComNumber(c.comNumber);
        // The text is set even when the box is disabled, so "combined, serial" still writes its
        // new address.
        if (c.address) Child<QLineEdit>(dialog.get(), "addressEdit")->setText(QString::fromUtf8(c.address));

        Child<QPushButton>(dialog.get(), "connectButton")->click();
        // Clicking "接続" accepts the dialog; the file is then already written.
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(fileBytes(settings.path()), c.fileAfter);
        EXPECT_EQ(dialog->selection().lan, c.selection.lan);
        EXPECT_EQ(dialog->selection().comNumber, c.selection.comNumber);
        EXPECT_EQ(dialog->selection().address, c.selection.address);
    }
}

TEST_F(PortDialogsTest, ConfirmCreatesAMissingFileAndExitWritesNothing) {
    platform::ProfileFile missing(dir.path() / "new.dat");
    PortDialog confirmed(missing, false);
    Child<QPushButton>(&confirmed, "connectButton")->click();
    // The created file holds both sections with PORT=0, COM=1 and an empty FIELD, without the
    // blank line kStoredFile has between them.
    EXPECT_EQ(fileBytes(missing.path()), "[PORTSEL]\r\nPORT=0\r\nCOM=1\r\n[IPADDR]\r\nFIELD=\r\n");

    for (const Kind kind : {Kind::Combined, Kind::Serial, Kind::Lan}) {
        auto settings = file(kStoredFile);
        const auto dialog = MakeDialog(kind, settings, false);
        // The LAN dialog has no COM list; the others change it to COM2 before "終了".
        if (auto* combo = Child<ComPortCombo>(dialog.get(), "comCombo")) combo->selectComNumber(2);
        Child<QPushButton>(dialog.get(), "exitButton")->click();
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        // A rejected dialog leaves the stored bytes exactly as they were.
        EXPECT_EQ(fileBytes(settings.path()), kStoredFile);
    }
}

TEST_F(PortDialogsTest, AddressBoxTakesTwentyPrintableAsciiCharactersAndKeepsStoredBytes) {
    auto settings =
        file("[IPADDR]\nFIELD=\x82\xa0\x82\xa2\n");  // two CP932 kana, as a Windows editor saves them
    LanPortDialog dialog(settings);
    auto* edit = Child<QLineEdit>(&dialog, "addressEdit");
    // The stored bytes are shown decoded as text.
    EXPECT_EQ(edit->text(), QStringLiteral("あい"));
    Child<QPushButton>(&dialog, "connectButton")->click();
    // Confirming without an edit hands out and writes back the raw stored bytes, LF line ends
    // kept.
    EXPECT_EQ(dialog.selection().address, "\x82\xa0\x82\xa2");
    EXPECT_EQ(fileBytes(settings.path()), "[IPADDR]\nFIELD=\x82\xa0\x82\xa2\n");

    edit->clear();
    // Typed one character at a time, as a keyboard or an input method delivers them.
    for (const QChar ch : QStringLiteral("１９２ 192.168.100.200:65535xyz")) {
        // Key_unknown with the character as text, so only the text decides whether the box takes
        // it.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &press);
    }
    // The full-width digits and the space are refused, and "xyz" falls past the 21 characters
    // kept.
    EXPECT_EQ(edit->text(), QStringLiteral("192.168.100.200:65535"));
}

TEST(ComPortComboTest, ShowsTheDeviceBehindEachName) {
    std::vector<platform::ComPortAssignment> ports(platform::kComPortCount);
    for (int n = 1; n <= platform::kComPortCount; ++n) ports[static_cast<std::size_t>(n - 1)].number = n;
    // An assigned port shows its resolved device path, then its description, joined by two spaces.
    ports[0] = {1, "/dev/serial/by-id/usb-FTDI_A-if00-port0", "/dev/ttyUSB0", "FTDI USB Serial", false};
    // With an empty description only the path follows the name.
    ports[2] = {3, "/dev/pts/4", "/dev/pts/4", "", true};
    ComPortCombo combo(ports);
    const QStringList expected = {QStringLiteral("COM1  /dev/ttyUSB0  FTDI USB Serial"), QStringLiteral("COM2"),
                                  QStringLiteral("COM3  /dev/pts/4"),  QStringLiteral("COM4"),
                                  QStringLiteral("COM5"), QStringLiteral("COM6"), QStringLiteral("COM7"),
                                  QStringLiteral("COM8"), QStringLiteral("COM9"), QStringLiteral("自動")};
    ASSERT_EQ(combo.count(), expected.size());
    for (int i = 0; i < combo.count(); ++i) {
        EXPECT_EQ(combo.itemText(i), expected[i]);
        // Item data is the entry's position plus one, so the automatic entry carries 10.
        EXPECT_EQ(combo.itemData(i).toInt(), i + 1);
    }
}

// Every port dialog of either program fits a small screen with its whole content in sight: the combined
// dialog (on either kind), the serial and the LAN dialog, with the settings program's product title and
// without one (the backup program's), the COM list holding an adapter's long name.
TEST_F(PortDialogsTest, EachDialogFitsASmallScreenWithItsWholeContent) {
    // A long by-id path makes the COM list's text long, the widest case for the layout.
    auto settings = file("[COMPORTS]\nCOM1=/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0\n");
    for (const Kind kind : {Kind::Combined, Kind::Serial, Kind::Lan}) {
        for (const QString& title : {QString(), QStringLiteral("KVX-907設定ユーティリティ")}) {
            const auto dialog = MakeDialog(kind, settings, false, title);
            dialog->show();
            // Processing events lets the shown dialog finish its layout before it is measured.
            QApplication::processEvents();
            const std::string where = "dialog " + std::to_string(static_cast<int>(kind)) + " titled \"" +
                                      title.toStdString() + "\"";
            testing::ExpectFitsASmallScreen(*dialog, where);
            testing::ExpectWholeContentVisible(*dialog, where);
            // The combined dialog is measured again after switching to LAN.
            if (auto* lan = Child<QRadioButton>(dialog.get(), "lanRadio")) {
                lan->click();
                QApplication::processEvents();
                testing::ExpectFitsASmallScreen(*dialog, where + " on LAN");
                testing::ExpectWholeContentVisible(*dialog, where + " on LAN");
            }
        }
    }
}

}  // namespace
}  // namespace kvx::ui
