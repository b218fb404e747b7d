/*
 * Builds a fixed-size, read-only dialog from a VersionInfo: five device rows in a form, then the
 * two USB-LAN addresses each in its own group box, then one OK button that accepts. Rows come from
 * two constant tables, so a row is added with one table entry, and every text is converted from
 * CP932 before display.
 */
#include "settings/app/version_dialog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/cp932.h"
#include "settings/app/dialog_parts.h"

namespace kvx::settings::shell {

namespace {

// A row pairs the UTF-8 label, the text box's object name and a pointer to the VersionInfo string
// member it shows.
struct VersionRow {
    const char* label;
    const char* name;
    std::string VersionInfo::*text;
};

constexpr VersionRow kDeviceRows[] = {
    {"ファームウェアのバージョン", "firmwareVersion", &VersionInfo::firmware},
    {"Ｗｅｂ設定画面のバージョン", "webVersion", &VersionInfo::webPage},
    {"ＬＡＮ側ＭＡＣアドレス", "lanMac", &VersionInfo::lanMac},
    {"無線側ＭＡＣアドレス", "wirelessMac", &VersionInfo::wirelessMac},
    {"無線ＬＡＮカードのバージョン", "wirelessCardVersion", &VersionInfo::wirelessCard},
};
constexpr VersionRow kUsbRows[] = {
    {"本体", "usbDeviceMac", &VersionInfo::usbDeviceMac},
    {"パソコン", "usbPcMac", &VersionInfo::usbPcMac},
};

// Reads the row's member through its pointer-to-member and converts it with
// platform::cp932ToUtf8Lossy.
QString Shown(const VersionInfo& versions, const VersionRow& row) {
    return QString::fromStdString(platform::cp932ToUtf8Lossy(versions.*(row.text)));
}

}  // namespace

VersionDialog::VersionDialog(const VersionInfo& versions, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("versionDialog"));
    setWindowTitle(QStringLiteral("バージョン情報"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* layout = new QVBoxLayout(this);
    // SetFixedSize fixes the dialog at its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* device = new QFormLayout;
    for (const VersionRow& row : kDeviceRows)
        device->addRow(QString::fromUtf8(row.label), ReadOnlyText(Shown(versions, row), row.name, this));
    layout->addLayout(device);

    // The USB-LAN addresses of both ends, each in its own group.
    layout->addWidget(new QLabel(QStringLiteral("ＵＳＢ－ＬＡＮのＭＡＣアドレス"), this));
    auto* usb = new QHBoxLayout;
    for (const VersionRow& row : kUsbRows) {
        auto* group = new QGroupBox(QString::fromUtf8(row.label), this);
        auto* inner = new QVBoxLayout(group);
        inner->addWidget(ReadOnlyText(Shown(versions, row), row.name, group));
        usb->addWidget(group);
    }
    layout->addLayout(usb);

    // The row holds only OK, so front() is that button; as default it answers Enter.
    QPushButton* ok = AddButtonRow(layout, this, {{QStringLiteral("OK"), "okButton"}}).front();
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace kvx::settings::shell
