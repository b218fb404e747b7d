/*
 * Drives one settings window per round so that the round makes a single edit the device stores,
 * then judges whether it was stored. act picks the way: a password window swaps its password, a
 * table dialog adds and then deletes its last entry, and any other window is searched for a field
 * change whose store click closes it; once one is found, later rounds flip that field between its
 * original and changed value. settle must follow each act: it compares the commandsSent_ and
 * messagesShown_ counts taken just before the click with their values now, and updates found_,
 * nextTrial_ and exhausted_ from the result. Trials are indices into the Fields list, so flip
 * finds its field again only while each round lists the fields in the same order.
 */
#include "one_stored_edit.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <utility>
#include <vector>

#include "settings/areas/table_dialogs.h"

namespace kvx::testing {

namespace {

// Searches the whole window by object name; null when no such button exists.
QAbstractButton* Button(QWidget* window, const char* name) {
    return window->findChild<QAbstractButton*>(QString::fromLatin1(name));
}

// The store button and the button that closes without storing.
struct Buttons {
    QAbstractButton* store = nullptr;
    QAbstractButton* back = nullptr;
    // False for a window whose only button closes it; settle then counts any close as stored.
    bool storesSomething = true;
};

// The first match wins: an update, delete or initialise button stores and backButton leaves; else
// a cancelButton makes okButton the store button; else okButton alone both closes and stores
// nothing. In the second case store is null when the window has no okButton.
Buttons ButtonsOf(QWidget* window) {
    for (const char* name : {"updateButton", "deleteButton", "initialiseButton"}) {
        if (QAbstractButton* store = Button(window, name)) return {store, Button(window, "backButton"), true};
    }
    if (QAbstractButton* back = Button(window, "cancelButton")) return {Button(window, "okButton"), back, true};
    QAbstractButton* ok = Button(window, "okButton");
    return {ok, ok, false};
}

// A spin box's or a combo box's own line edit is not a field of its own.
bool IsPartOfAnotherControl(const QWidget* control) {
    const QWidget* parent = control->parentWidget();
    return qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent);
}

bool Usable(const QWidget* control) {
    return control->isVisible() && control->isEnabled() && !IsPartOfAnotherControl(control);
}

// The enabled buttons of a group of radio buttons.
std::vector<QAbstractButton*> UsableButtons(const QButtonGroup& group) {
    std::vector<QAbstractButton*> buttons;
    for (QAbstractButton* button : group.buttons())
        if (Usable(button)) buttons.push_back(button);
    return buttons;
}

// The controls that hold a value (a group of radio buttons is one), on the page in front, in creation order
// by kind.
std::vector<QObject*> Fields(QWidget* window) {
    QWidget* root = window;
    // With a pageTabs widget only its current page is searched, so fields on other tabs are never
    // tried.
    if (auto* tabs = window->findChild<QTabWidget*>(QStringLiteral("pageTabs")); tabs && tabs->currentWidget())
        root = tabs->currentWidget();
    const auto usable = Usable;
    std::vector<QObject*> fields;
    for (QLineEdit* edit : root->findChildren<QLineEdit*>()) {
        // Read-only edits and edits that mask their text are left out.
        if (usable(edit) && !edit->isReadOnly() && edit->echoMode() == QLineEdit::Normal) fields.push_back(edit);
    }
    for (QSpinBox* spin : root->findChildren<QSpinBox*>())
        if (usable(spin)) fields.push_back(spin);
    // A combo box with a single entry has no other value to offer.
    for (QComboBox* combo : root->findChildren<QComboBox*>())
        if (usable(combo) && combo->count() > 1) fields.push_back(combo);
    for (QCheckBox* check : root->findChildren<QCheckBox*>())
        if (usable(check)) fields.push_back(check);
    // A radio group counts once, and only when at least two of its buttons are usable.
    for (QButtonGroup* group : root->findChildren<QButtonGroup*>())
        if (UsableButtons(*group).size() > 1) fields.push_back(group);
    return fields;
}

QVariant ValueOf(QObject* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
    if (auto* spin = qobject_cast<QSpinBox*>(control)) return spin->value();
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentIndex();
    if (auto* check = qobject_cast<QCheckBox*>(control)) return check->isChecked();
    // checkedId is -1 when no button is checked; SetValue then finds no button and leaves the
    // group unchanged.
    if (auto* group = qobject_cast<QButtonGroup*>(control)) return group->checkedId();
    return {};
}

void SetValue(QObject* control, const QVariant& value) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(value.toString());
    if (auto* spin = qobject_cast<QSpinBox*>(control)) spin->setValue(value.toInt());
    if (auto* combo = qobject_cast<QComboBox*>(control)) combo->setCurrentIndex(value.toInt());
    if (auto* check = qobject_cast<QCheckBox*>(control)) check->setChecked(value.toBool());
    if (auto* group = qobject_cast<QButtonGroup*>(control)) {
        if (QAbstractButton* button = group->button(value.toInt())) button->setChecked(true);
    }
}

std::vector<QVariant> TextChanges(const QLineEdit& edit) {
    const QString text = edit.text();
    static const QRegularExpression number(QStringLiteral("^\\d{1,9}$"));
    static const QRegularExpression address(QStringLiteral("^((?:\\d{1,3}\\.){3})(\\d{1,3})$"));
    std::vector<QVariant> changes;
    if (number.match(text).hasMatch()) {
        const int n = text.toInt();
        changes.emplace_back(QString::number(n + 1));
        if (n > 0) changes.emplace_back(QString::number(n - 1));
    } else if (const auto parts = address.match(text); parts.hasMatch()) {
        const int last = parts.captured(2).toInt();
        if (last < 254) changes.emplace_back(parts.captured(1) + QString::number(last + 1));
        if (last > 1) changes.emplace_back(parts.captured(1) + QString::number(last - 1));
    } else if (text.isEmpty()) {
        changes.emplace_back(QStringLiteral("1"));
        changes.emplace_back(QStringLiteral("bench"));
    } else {
        if (text.size() > 1) changes.emplace_back(text.chopped(1));
        if (text.size() < edit.maxLength()) changes.emplace_back(text + QLatin1Char('x'));
    }
    return changes;
}

// Each change differs from the current value: spin boxes step by one inside their range, combo
// boxes move to the next index and wrap to 0, check boxes toggle, and radio groups offer the id of
// each usable unchecked button.
std::vector<QVariant> Changes(QObject* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return TextChanges(*edit);
    std::vector<QVariant> changes;
    if (auto* spin = qobject_cast<QSpinBox*>(control)) {
        if (spin->value() < spin->maximum()) changes.emplace_back(spin->value() + 1);
        if (spin->value() > spin->minimum()) changes.emplace_back(spin->value() - 1);
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        changes.emplace_back((combo->currentIndex() + 1) % combo->count());
    } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
        changes.emplace_back(!check->isChecked());
    } else if (auto* group = qobject_cast<QButtonGroup*>(control)) {
        for (QAbstractButton* button : UsableButtons(*group))
            if (!button->isChecked()) changes.emplace_back(group->id(button));
    }
    return changes;
}

// The field's name as printed: its object name, or a radio group's chosen button's.
std::string NameOf(QObject* control, const QVariant& change) {
    // An unnamed group takes the chosen button's name; when the id matches no button, the group's
    // own name is returned.
    if (auto* group = qobject_cast<QButtonGroup*>(control); group && group->objectName().isEmpty()) {
        if (QAbstractButton* button = group->button(change.toInt())) return button->objectName().toStdString();
    }
    return control->objectName().toStdString();
}

// control indexes the Fields list of the round the trial was made in; change is the value set on
// it.
struct Trial {
    int control;
    QVariant change;
};

// Flattened field by field in Fields order, so nextTrial_ points at the same trial only while the
// window lists its fields the same way.
std::vector<Trial> Trials(const std::vector<QObject*>& fields) {
    std::vector<Trial> trials;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        for (QVariant& change : Changes(fields[i])) trials.push_back({static_cast<int>(i), std::move(change)});
    }
    return trials;
}

// A value every check of its kind accepts, for a new table entry.
QString SampleText(settings::TableFieldKind kind) {
    using Kind = settings::TableFieldKind;
    // kChoice, and any kind not listed, yields an empty text; changeTable sets a combo box of that
    // name to its first entry.
    switch (kind) {
        case Kind::kAddress:
        case Kind::kNetwork:
            return QStringLiteral("192.168.200.1");
        case Kind::kAddressOrAny:
        case Kind::kNetworkOrAny:
        case Kind::kPort:
            return QStringLiteral("*");
        case Kind::kMacAddress:
            return QStringLiteral("02-00-00-00-00-01");
        case Kind::kHostName:
            return QStringLiteral("bench");
        case Kind::kChoice:
            break;
    }
    return {};
}

// Null means the window's object name matches no table dialog's className.
const settings::TableDialog* TableOf(const QWidget& window) {
    for (const settings::TableDialog& dialog : settings::TableDialogs())
        if (window.objectName() == QString::fromStdString(dialog.className)) return &dialog;
    return nullptr;
}

}  // namespace

// Both counters are read just before each store click and again in settle.
OneStoredEdit::OneStoredEdit(Count commandsSent, Count messagesShown)
    : commandsSent_(std::move(commandsSent)), messagesShown_(std::move(messagesShown)) {}

// The counts are taken even when there is no store button, so settle compares against this round.
// An explicit button wins over the one ButtonsOf picks. QPointer notices a window the click
// deleted; a deleted or hidden window counts as closed.
bool OneStoredEdit::pressStore(QWidget* window, QAbstractButton* store) {
    const Buttons buttons = ButtonsOf(window);
    nothingToStore_ = !buttons.storesSomething;
    if (!store) store = buttons.store;
    commandsBefore_ = commandsSent_();
    messagesBefore_ = messagesShown_();
    if (!store) return false;
    QPointer<QWidget> watched = window;
    store->click();
    closed_ = !watched || !watched->isVisible();
    return closed_;
}

void OneStoredEdit::act(QWidget* window) {
    closed_ = false;
    pendingTrial_ = -1;
    // An oldPassword edit makes a window a password window, ahead of the table and search cases.
    passwordWindow_ = window->findChild<QLineEdit*>(QStringLiteral("oldPassword")) != nullptr;
    table_ = TableOf(*window);
    if (passwordWindow_) {
        changePassword(window);
    } else if (table_) {
        changeTable(window);
    } else if (found_) {
        flip(window);
    } else {
        search(window);
    }
    if (!closed_) {
        // Nothing could be stored this time: the window is closed without storing.
        if (QAbstractButton* back = ButtonsOf(window).back) back->click();
    }
}

void OneStoredEdit::search(QWidget* window) {
    const std::vector<QObject*> fields = Fields(window);
    const std::vector<Trial> trials = Trials(fields);
    if (trials.empty() || !ButtonsOf(window).storesSomething) {
        // A window without a field of its own: its store button is the whole edit (initialise) or it only
        // closes (information windows).
        pendingTrial_ = -2;
        pressStore(window);
        return;
    }
    // Starts at nextTrial_, past trials earlier rounds found unstored. The first change whose
    // click closes the window ends the round, its details kept for settle and flip; a change that
    // leaves the window open is undone before the next is tried.
    for (int i = nextTrial_; i < static_cast<int>(trials.size()); ++i) {
        QObject* control = fields[static_cast<std::size_t>(trials[i].control)];
        const QVariant original = ValueOf(control);
        SetValue(control, trials[i].change);
        pendingTrial_ = i;
        original_ = original;
        changed_ = trials[i].change;
        control_ = trials[i].control;
        field_ = NameOf(control, trials[i].change);
        if (pressStore(window)) return;
        SetValue(control, original);
    }
    // No change closed the window, so exhausted_ marks it as offering no storable edit.
    pendingTrial_ = -1;
    exhausted_ = true;
}

void OneStoredEdit::flip(QWidget* window) {
    const std::vector<QObject*> fields = Fields(window);
    // control_ is -1 after settle judged a window without fields; its store button is then pressed
    // alone.
    if (control_ < 0) {
        pressStore(window);
        return;
    }
    // When the page no longer has the found field at that index and name, nothing is pressed, and
    // act closes the window without storing.
    if (control_ >= static_cast<int>(fields.size())) return;
    QObject* control = fields[static_cast<std::size_t>(control_)];
    if (NameOf(control, changed_) != field_) return;
    // Alternates the two values so that each round stores a real change: a field showing original_
    // gets changed_, any other value gets original_.
    SetValue(control, ValueOf(control) == original_ ? changed_ : original_);
    pressStore(window);
}

void OneStoredEdit::changePassword(QWidget* window) {
    // The password alternates between empty and bench1: with password_ empty the round sets
    // bench1, and the next round sets it back to empty with bench1 as the old one. password_
    // follows only once settle sees the store.
    const QString next = password_.isEmpty() ? QStringLiteral("bench1") : QString();
    for (const char* name : {"oldPassword", "newPassword", "reentryPassword"}) {
        if (auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(name)))
            edit->setText(name[0] == 'o' ? password_ : next);
    }
    field_ = "oldPassword, newPassword, reentryPassword";
    pendingPassword_ = next;
    pressStore(window);
}

void OneStoredEdit::changeTable(QWidget* window) {
    // Its last entry is added with a value each check accepts, then deleted again the next round.
    const bool add = found_ ? !lastAdded_ : nextTrial_ == 0;
    if (!found_ && nextTrial_ > 1) {
        exhausted_ = true;
        return;
    }
    // Works on entry number maxNumber, the table's last one.
    const QString number = QString::number(table_->maxNumber);
    if (auto* edit = window->findChild<QLineEdit*>(QString::fromUtf8(settings::kTableNumberName.data(),
                                                                   static_cast<qsizetype>(
                                                                       settings::kTableNumberName.size()))))
        edit->setText(number);
    if (add) {
        for (const settings::TableField& field : table_->fields) {
            const QString name = QString::fromStdString(field.name);
            if (auto* combo = window->findChild<QComboBox*>(name)) combo->setCurrentIndex(0);
            if (auto* edit = window->findChild<QLineEdit*>(name)) edit->setText(SampleText(field.kind));
        }
    }
    field_ = "entry " + number.toStdString() + " added and deleted in turn";
    pendingTrial_ = add ? 0 : 1;
    // Without an add or delete button of that name, pressStore falls back to the store button
    // ButtonsOf picks.
    pressStore(window, window->findChild<QAbstractButton*>(add ? QStringLiteral("addButton")
                                                                : QStringLiteral("deleteButton")));
}

bool OneStoredEdit::settle() {
    // Stored means the window closed and either it stores nothing or a command went out with no
    // new message. Example: 10 commands before and 12 now, messages unchanged, gives stored.
    const bool stored = closed_ && (nothingToStore_ || (commandsSent_() > commandsBefore_ &&
                                                         messagesShown_() == messagesBefore_));
    if (passwordWindow_) {
        if (stored) password_ = pendingPassword_;
        found_ = found_ || stored;
        // The window stays exhausted until one password change was stored.
        exhausted_ = !found_;
    } else if (table_ && pendingTrial_ >= 0) {
        if (stored) lastAdded_ = pendingTrial_ == 0;
        // An unstored add moves on to the delete trial; after an unstored delete, changeTable sets
        // exhausted_ on the next round.
        if (!found_ && !stored) nextTrial_ = pendingTrial_ + 1;
        found_ = found_ || stored;
    } else if (pendingTrial_ == -2) {
        // The single press of a window without fields decides found_ and exhausted_; control_ -1
        // makes flip press the store button alone from then on.
        found_ = stored;
        exhausted_ = !stored;
        control_ = -1;
        field_ = nothingToStore_ ? "(nothing to store)" : "(no field: the store button alone)";
    } else if (pendingTrial_ >= 0) {
        if (stored) {
            found_ = true;
        } else {
            // The next search starts after the trial that did not store.
            nextTrial_ = pendingTrial_ + 1;
        }
    }
    pendingTrial_ = -1;
    return stored;
}

}  // namespace kvx::testing
