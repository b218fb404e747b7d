#include "settings/app/menu_dialog.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "settings/app/dialog_parts.h"

namespace kvx::settings::shell {

namespace {

// Menus longer than this show their buttons in two columns.
constexpr std::size_t kSingleColumnEntries = 6;

// Window managers draw the caption in a bold font beside the window icon and three buttons: a dialog as
// narrow as its buttons shows "T…" for "ＴＡモード". The dialog is made wide enough for the whole caption.
constexpr int kCaptionDecorations = 160;

int CaptionWidth(const QWidget& dialog, const QString& title) {
    QFont bold = dialog.font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(title) + kCaptionDecorations;
}

}  // namespace

MenuDialog::MenuDialog(const MenuTable& table, const WindowOpeners& openers, QWidget* parent)
    : QDialog(parent), openers_(openers) {
    setObjectName(QStringLiteral("menu%1").arg(table.resource));
    setWindowTitle(QString::fromUtf8(table.title));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* grid = new QGridLayout;
    const int columns = table.entries.size() > kSingleColumnEntries ? 2 : 1;
    const int rows = static_cast<int>((table.entries.size() + static_cast<std::size_t>(columns) - 1) /
                                      static_cast<std::size_t>(columns));
    int index = 0;
    for (const MenuEntry& entry : table.entries) {
        QPushButton* button = NamedButton(QString::fromUtf8(entry.label), entry.name, this);
        button->setToolTip(QString::fromUtf8(entry.tooltip));
        button->setMinimumSize(button->fontMetrics().horizontalAdvance(QStringLiteral("ＤＮＳ名前解決")) + 32,
                               30);
        button->setEnabled(entry.target == MenuTarget::Submenu || openerOf(entry));
        connect(button, &QPushButton::clicked, this, [this, &entry] { open(entry); });
        grid->addWidget(button, index % rows, index / rows);
        ++index;
    }
    layout->addLayout(grid);
    layout->addStrut(CaptionWidth(*this, windowTitle()));
    QPushButton* back = AddButtonRow(layout, this, {{QStringLiteral("戻る"), "backButton"}}).front();
    connect(back, &QPushButton::clicked, this, &QDialog::reject);

    // F1 asks for no help here (and must not reach the main dialog's help).
    new QShortcut(QKeySequence(Qt::Key_F1), this);
}

const WindowOpener* MenuDialog::openerOf(const MenuEntry& entry) const {
    if (entry.target != MenuTarget::Window) return nullptr;
    const auto found = openers_.find(std::string_view(entry.window));
    return found == openers_.end() || !found->second ? nullptr : &found->second;
}

void MenuDialog::open(const MenuEntry& entry) {
    if (const WindowOpener* opener = openerOf(entry)) {
        (*opener)(this);
    } else if (entry.target == MenuTarget::Submenu) {
        if (const MenuTable* submenu = FindMenu(entry.submenu)) MenuDialog(*submenu, openers_, this).exec();
    }
    activateWindow();
}

}  // namespace kvx::settings::shell
