/*
 * Builds a table dialog's window from its TableDialog description, loads the device's listing into
 * it and sends one add, delete or clear command before closing. The constructor lays out one grid
 * row (the number edit, then one control per field, grouped under titles) and the buttons, keeping
 * the field controls in edits_ and combos_ by field name. run() loads the listing through
 * LoadBehindWait and only then calls exec(). A refused command shows its message and focuses the
 * named control; an accepted one goes through sendAndClose, which stores it behind the waiting
 * window and then accepts or rejects.
 */
#include "settings/pages/table_dialog_window.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "link/process_link.h"
#include "settings/areas/table_listing.h"
#include "settings/engine/run_state.h"
#include "settings/pages/device_text_limit.h"
#include "settings/pages/dial_edit.h"
#include "settings/pages/page_help.h"
#include "settings/pages/product_identity.h"
#include "settings/pages/window_title.h"
#include "settings/pages/sheet_device.h"
#include "ui/japanese_fixed_font.h"
#include "ui/messages.h"

namespace kvx::settings {

namespace {

// Minimum height of the listing box, in text lines of its font.
constexpr int kListingLines = 12;

QString Text(std::string_view utf8) {
    // The size is passed explicitly, so a string_view that is not null-terminated converts
    // correctly.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QPushButton* Button(const char* text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    // With autoDefault off and no default button, Enter in an edit presses none of the dialog's
    // buttons.
    button->setAutoDefault(false);
    return button;
}

// The input row is one grid: a group's title over its columns (row 0, with a rule under it), the headings
// (row 1; a heading outside a group takes rows 0 and 1) and the controls (row 2), so that every control,
// inside a group or not, stands on the same line.
constexpr int kGroupRow = 0;
constexpr int kHeadingRow = 1;
constexpr int kControlRow = 2;

// A heading over its control. The heading names the control for assistive technology, after the title of
// the group it stands in ("送信元情報 ＩＰアドレス"), so the two sides' edits are told apart.
void AddColumn(QGridLayout* grid, int column, const QString& heading, QWidget* control, const QString& group) {
    const bool inGroup = !group.isEmpty();
    auto* label = new QLabel(heading, control->parentWidget());
    // The buddy lets the label's mnemonic, if it has one, move focus to the control.
    label->setBuddy(control);
    control->setAccessibleName(inGroup ? group + QLatin1Char(' ') + heading : heading);
    if (inGroup) {
        grid->addWidget(label, kHeadingRow, column, Qt::AlignBottom | Qt::AlignLeft);
    } else {
        grid->addWidget(label, kGroupRow, column, 2, 1, Qt::AlignBottom | Qt::AlignLeft);
    }
    // Top alignment keeps controls of different heights on one top line.
    grid->addWidget(control, kControlRow, column, Qt::AlignTop);
}

// A group's title with a rule under it, over the columns first..first+count-1.
void AddGroupTitle(QGridLayout* grid, int first, int count, const QString& title, QWidget* parent) {
    // A plain widget holds title and rule, so both fit one grid cell spanning count columns.
    auto* box = new QWidget(parent);
    auto* lines = new QVBoxLayout(box);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    auto* label = new QLabel(title, box);
    label->setAlignment(Qt::AlignHCenter);
    auto* rule = new QFrame(box);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    lines->addWidget(label);
    lines->addWidget(rule);
    grid->addWidget(box, kGroupRow, first, 1, count, Qt::AlignBottom);
}

// A combo box as wide as its longest item.
QComboBox* MakeCombo(const std::vector<std::string>& choices, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    for (const auto& choice : choices) combo->addItem(Text(choice));
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Index -1 leaves no item selected; values() reads that as an empty string.
    combo->setCurrentIndex(-1);
    return combo;
}

}  // namespace

TableDialogWindow::TableDialogWindow(const TableDialog& dialog, int sheetMode, int routerActionIsRouter,
                                     DeviceExchange& exchange, QWidget* parent)
    : QDialog(parent), dialog_(dialog), exchange_(exchange) {
    // The window keeps dialog_ and exchange_ as references, so the TableDialog and the exchange
    // must outlive it.
    setObjectName(Text(dialog.className));
    setWindowTitle(Text(TableDialogTitle(dialog, sheetMode, routerActionIsRouter)));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // This layout becomes layout(), which buildInputRow and buildButtons cast back to QVBoxLayout,
    // so it must exist before they run.
    new QVBoxLayout(this);
    buildInputRow();
    buildButtons();
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { ShowHelp(this, dialog_.helpContext); });
}

void TableDialogWindow::buildInputRow() {
    auto* row = new QHBoxLayout;
    auto* grid = new QGridLayout;
    row->addLayout(grid);
    // The stretch keeps the grid at its natural width at the left.
    row->addStretch(1);
    number_ = new DialEdit(this);
    number_->setObjectName(Text(kTableNumberName));
    // Room for four digits plus 16 pixels.
    number_->setFixedWidth(number_->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    AddColumn(grid, 0, Text(kTableNumberItem), number_, {});
    // Fields of one group (送信元情報, 宛先情報) stand under that group's title.
    int column = 1;
    int groupStart = 0;
    std::string group;
    // Adds the title over groupStart to column-1 for the group just ended; an empty group name
    // adds none. Example: fields in group A at columns 1 and 2, then a field in group B: column is
    // 3, groupStart 1, so A's title spans 2 columns.
    const auto closeGroup = [&] {
        if (!group.empty()) AddGroupTitle(grid, groupStart, column - groupStart, Text(group), this);
    };
    for (const auto& field : dialog_.fields) {
        // Only consecutive fields share a title; a group name that comes back later gets a second
        // title.
        if (field.group != group) {
            closeGroup();
            group = field.group;
            groupStart = column;
        }
        QWidget* control = nullptr;
        if (field.control == TableControl::kCombo) {
            QComboBox* combo = MakeCombo(field.choices, this);
            // Combos and edits are kept in separate maps by field name; a repeated name replaces
            // the earlier control in its map.
            combos_[field.name] = combo;
            control = combo;
        } else {
            QLineEdit* edit = nullptr;
            if (field.control == TableControl::kDialEdit) {
                edit = new DialEdit(this);
                // DialEdit is limited by setMaxLength, a plain edit by a DeviceTextLimit validator
                // instead.
                edit->setMaxLength(field.limit);
            } else {
                edit = new QLineEdit(this);
                edit->setValidator(new DeviceTextLimit(field.limit, edit));
            }
            edits_[field.name] = edit;
            control = edit;
        }
        control->setObjectName(Text(field.name));
        AddColumn(grid, column++, Text(field.heading), control, Text(field.group));
    }
    // The last group has no following field to close it.
    closeGroup();
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void TableDialogWindow::buildButtons() {
    auto* actions = new QHBoxLayout;
    QPushButton* add = Button("追加", "addButton", this);
    QPushButton* remove = Button("削除", "deleteButton", this);
    QPushButton* clear = Button("登録情報クリア", "clearButton", this);
    actions->addWidget(add);
    actions->addWidget(remove);
    actions->addWidget(clear);
    actions->addStretch(1);
    auto* box = static_cast<QVBoxLayout*>(layout());
    box->addLayout(actions);

    auto* group = new QGroupBox(QStringLiteral("登録情報"), this);
    auto* groupLayout = new QVBoxLayout(group);
    listing_ = new QPlainTextEdit(group);
    listing_->setObjectName(QStringLiteral("listing"));
    listing_->setAccessibleName(QStringLiteral("登録情報"));
    listing_->setReadOnly(true);
    listing_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The device pads its columns by byte count: a Japanese name takes two columns, as in this font.
    listing_->setFont(ui::JapaneseFixedFont());
    // Tied to the font's line spacing, so the box grows with the font.
    listing_->setMinimumHeight(listing_->fontMetrics().lineSpacing() * kListingLines);
    groupLayout->addWidget(listing_);
    // Stretch factor 1 gives the listing box all extra height.
    box->addWidget(group, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    QPushButton* back = Button("戻る", "backButton", this);
    QPushButton* help = Button("ヘルプ", "helpButton", this);
    bottom->addWidget(back);
    bottom->addWidget(help);
    box->addLayout(bottom);

    connect(add, &QPushButton::clicked, this, &TableDialogWindow::add);
    connect(remove, &QPushButton::clicked, this, &TableDialogWindow::remove);
    // Clear runs no checks, so its command is sent at once.
    connect(clear, &QPushButton::clicked, this, [this] { sendAndClose(TableClearCommand(dialog_)); });
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { ShowHelp(this, dialog_.helpContext); });
}

int TableDialogWindow::run() {
    // Only load is set; LoadBehindWait never calls store.
    const SheetDevice device{RecordPart::kMain, [this] { return loadListing(); }, {}};
    // The error is shown over the parent because this window is not up yet; on failure exec() is
    // never reached.
    if (!LoadBehindWait(parentWidget(), device)) return QDialog::Rejected;
    ShowWholeTitle(*this);
    return exec();
}

int TableDialogWindow::loadListing() {
    const std::string command = TableShowCommand(dialog_);
    // Any send result other than 1 reports a failed read (0).
    if (exchange_.send(command, kPageTimeoutMs, link::kExpectPrompt) != 1) return 0;
    // fromStdString reads the listing text as UTF-8.
    listing_->setPlainText(QString::fromStdString(TableListingText(exchange_.reply(), command)));
    return 1;
}

TableValues TableDialogWindow::values() const {
    TableValues values;
    for (const auto& [name, edit] : edits_) values[name] = edit->text().toStdString();
    for (const auto& [name, combo] : combos_) {
        // With no selection the value is the empty string, whatever currentText holds.
        values[name] = combo->currentIndex() < 0 ? std::string() : combo->currentText().toStdString();
    }
    return values;
}

void TableDialogWindow::add() {
    const TableCommand result = TableAddCommand(dialog_, number_->text().toStdString(), values());
    // No command means a check failed; the window stays open for another try.
    if (!result.command) return refuse(result);
    sendAndClose(*result.command);
}

void TableDialogWindow::remove() {
    const TableCommand result = TableDeleteCommand(dialog_, number_->text().toStdString());
    if (!result.command) return refuse(result);
    sendAndClose(*result.command);
}

void TableDialogWindow::refuse(const TableCommand& result) {
    ui::showMessage(this, ProductTitle(), QString::fromStdString(result.message));
    // findChild matches object names, which buildInputRow set to the field names; if result.field
    // names no child, only the message appears.
    if (auto* control = findChild<QWidget*>(Text(result.field))) control->setFocus();
}

void TableDialogWindow::sendAndClose(const std::string& command) {
    // command is captured by reference; StoreBehindWait runs the closure before this call returns.
    const SheetDevice device{RecordPart::kMain, {}, [this, &command] {
                                 if (exchange_.send(command, kPageTimeoutMs, link::kExpectPrompt) != 1) return 0;
                                 // Only a send that returned 1 is noted in runState.
                                 NoteStoredCommand(runState(), command);
                                 return 1;
                             }};
    // A result of 0 rejects after StoreBehindWait has shown the write error; 1 accepts.
    if (StoreBehindWait(this, device) == 1) {
        accept();
    } else {
        reject();
    }
}

void OpenTableDialog(std::string_view name, QWidget* parent) {
    const TableDialog* dialog = FindTableDialog(name);
    // An unknown name opens nothing.
    if (!dialog) return;
    // The exchange lives on the stack for the whole modal run.
    LinkExchange exchange(link::ProcessLink());
    const RunState& state = runState();
    TableDialogWindow window(*dialog, state.sheetMode, state.routerActionIsRouter, exchange, parent);
    window.run();
}

}  // namespace kvx::settings
