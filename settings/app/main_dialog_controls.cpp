/*
 * Places the main dialog's controls on a client widget at dialog-unit positions, converted to
 * pixels by DialogUnits built from the client's font, and fixes the client's size. The debug group
 * starts at the pixel height of the upper part. The client is twice that height plus the menu bar,
 * which is what lets a half-height window hide the pane.
 */
#include "settings/app/main_dialog_controls.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "settings/engine/operating_modes.h"
#include "settings/app/dialog_parts.h"
#include "settings/app/menu_tables.h"
#include "ui/dialog_units.h"

namespace kvx::settings::shell {

namespace {

// Client width in dialog units; the margins and the right-aligned command buttons are measured
// from it.
constexpr int kClientWidth = 196;
constexpr int kUpperHeight = 140;  // everything above the debug group
constexpr int kMargin = 7;

}  // namespace

MainDialogControls CreateMainDialogControls(QWidget* client, int menuBarHeight) {
    const ui::DialogUnits du(client->font());
    MainDialogControls c{};

    auto* modeGroup = new QGroupBox(QStringLiteral("動作モード"), client);
    // The group spans the client less a margin on each side: 196 - 14 = 182 units wide.
    modeGroup->setGeometry(du.rect(kMargin, 4, kClientWidth - 2 * kMargin, 32));
    c.modeCombo = new QComboBox(modeGroup);
    c.modeCombo->setObjectName(QStringLiteral("modeCombo"));
    for (const std::string& item : ActionModeComboItems()) c.modeCombo->addItem(QString::fromStdString(item));
    // The combo's rectangle is relative to the group box and is inset 8 units on each side: 182 -
    // 16 = 166 units wide.
    c.modeCombo->setGeometry(du.rect(8, 13, kClientWidth - 2 * kMargin - 16, 13));

    const auto& areas = AreaButtons();
    constexpr int kButtonWidth = 88, kButtonHeight = 20, kColumnGap = 6, kFirstRow = 44, kRowStep = 24;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        QPushButton* button = NamedButton(QString::fromUtf8(areas[i].label), areas[i].name, client);
        button->setToolTip(QString::fromUtf8(areas[i].tooltip));
        // Even indices take the left column and odd ones the right: index 3 lands at x = 7 + 94 =
        // 101, y = 44 + 24 = 68 units. The last row ends at 92 + 20 = 112, above the command
        // buttons at 118.
        const int column = static_cast<int>(i % 2), row = static_cast<int>(i / 2);
        button->setGeometry(du.rect(kMargin + column * (kButtonWidth + kColumnGap),
                                    kFirstRow + row * kRowStep, kButtonWidth, kButtonHeight));
        c.areaButtons[i] = button;
    }

    constexpr int kCommandWidth = 60, kCommandTop = 118, kCommandHeight = 16;
    c.exitButton = NamedButton(QStringLiteral("終了"), "exitButton", client);
    // Right-aligned: x = 196 - 7 - 60 = 129, so it ends at the right margin.
    c.exitButton->setGeometry(
        du.rect(kClientWidth - kMargin - kCommandWidth, kCommandTop, kCommandWidth, kCommandHeight));
    c.cancelButton = NamedButton(QStringLiteral("ｷｬﾝｾﾙ"), "cancelButton", client);
    // It sits left of the exit button with a 4-unit gap: x = 65, ending at 125.
    c.cancelButton->setGeometry(
        du.rect(kClientWidth - kMargin - 2 * kCommandWidth - 4, kCommandTop, kCommandWidth, kCommandHeight));

    // The client is as high as the upper part twice plus the menu bar, so the window's upper half (menu bar
    // included) ends where the debug group begins.
    const int upper = du.y(kUpperHeight);
    client->setFixedSize(du.x(kClientWidth), 2 * upper + menuBarHeight);
    c.debugGroup = new QGroupBox(QStringLiteral("デバッグ"), client);
    c.debugGroup->setObjectName(QStringLiteral("debugGroup"));
    c.debugGroup->setGeometry(du.x(kMargin), upper, du.x(kClientWidth - 2 * kMargin),
                              upper + menuBarHeight - du.y(kMargin));
    c.debugPane = new QPlainTextEdit(c.debugGroup);
    c.debugPane->setObjectName(QStringLiteral("debugPane"));
    c.debugPane->setReadOnly(true);
    // The pane is sized from the group's pixel size, so the group's geometry must be set before
    // this line. The 11-unit top inset leaves room for the group's title.
    c.debugPane->setGeometry(du.x(6), du.y(11), c.debugGroup->width() - du.x(12),
                             c.debugGroup->height() - du.y(11) - du.y(6));
    return c;
}

}  // namespace kvx::settings::shell
