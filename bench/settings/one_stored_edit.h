// OneStoredEdit: how the window benchmark changes one field of a settings window and stores it, found from the
// window itself rather than from a list kept beside the windows.
//
// The store button is the window's own: "更新" of a sheet ("okButton" beside the tabs "pageTabs") or of a
// dialog ("updateButton"), "追加" or "削除" of a table dialog (below), "初期化" ("initialiseButton"). A window
// with nothing to store (version information, utility information) is closed with its "okButton".
//
// The first times a window is shown, a field is looked for: the enabled controls of the page in front, in the
// order they were created (line edits, spin boxes, combo boxes, check boxes, then each group of radio buttons
// as one field; masked edits left out), each with a few changes that stay within what such a value usually
// takes (a number one up or down, an address's last part one up or down, a text one character shorter or
// longer, the next choice, the other state or button). A change is the window's field once its store closes
// the window, sends at least one command and shows no message; a change the window refuses is put back and
// the next one tried in the same window, one that closed the window without storing is passed over the next
// time it opens. From then on every round flips that field between the value it had and the changed one, so
// each round stores a real change.
//
// Two kinds of window change something other than a field. A table dialog (table_dialogs.h) adds its last
// entry, each field filled with a value its check accepts (a combo box's first item), and deletes it again
// the next round. The administrator password dialog's change must agree with the device: its three edits are
// filled as a user changing the password fills them, flipping between two passwords.
//
// Use: act() from the shown window's own event loop (it closes the window on every path), then settle() once
// the way to the window has returned.
#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <string>

class QAbstractButton;

namespace kvx::settings {
struct TableDialog;
}

namespace kvx::testing {

class OneStoredEdit {
  public:
    using Count = std::function<std::size_t()>;
    // commandsSent: how many commands the device has received; messagesShown: how many messages were shown.
    OneStoredEdit(Count commandsSent, Count messagesShown);

    void act(QWidget* window);
    // Judges the round act() ended: true when the window closed with its change stored (or, with nothing to
    // store, closed).
    bool settle();

    // Still looking for a field, and changes are left to try.
    bool searching() const { return !found_ && !exhausted_; }
    // A field was found (or the window has nothing to store).
    bool found() const { return found_; }
    // What is changed: the field's object name, or what the window's store does without one.
    const std::string& field() const { return field_; }

  private:
    void search(QWidget* window);
    void flip(QWidget* window);
    void changePassword(QWidget* window);
    void changeTable(QWidget* window);
    // Presses `store` (the window's store button when null); false when the window is still open afterwards
    // (the change was refused).
    bool pressStore(QWidget* window, QAbstractButton* store = nullptr);

    Count commandsSent_;
    Count messagesShown_;
    // The round in progress: counts before the store was pressed, whether the window closed.
    std::size_t commandsBefore_ = 0, messagesBefore_ = 0;
    bool closed_ = false;
    bool nothingToStore_ = false;
    bool passwordWindow_ = false;
    const settings::TableDialog* table_ = nullptr;
    bool lastAdded_ = false;
    int pendingTrial_ = -1;
    QString pendingPassword_;

    // The search and its result.
    int nextTrial_ = 0;
    bool found_ = false, exhausted_ = false;
    int control_ = -1;
    QVariant original_, changed_;
    std::string field_;
    QString password_;  // the device's administrator password as the bench last stored it
};

}  // namespace kvx::testing
