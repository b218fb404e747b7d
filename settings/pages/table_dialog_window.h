// TableDialogWindow: the window of every table dialog (CNatDlg, CIpFilterDlg, CMacFilterDlg, CRoutingDlg,
// CHostDlg), built from its TableDialog (settings/areas/table_dialogs.h).
//
// run(): "show <table>\r" behind the waiting window; a failure shows "リードエラー" and the window does not
// appear. Otherwise the "登録情報" box shows the table and the window runs modally. "追加" runs the dialog's
// checks in order (the first failure shows its input message and the window stays open), "削除" checks the
// number, "登録情報クリア" checks nothing; each then sends its one command behind the waiting window (a sent
// command raises settingsChanged, a failure shows "ライトエラー") and the window closes either way. "戻る"
// closes it; "ヘルプ" and F1 open its help context.
//
// Object names: the window is the dialog's class name ("CNatDlg"); the number edit "number", each field's
// control its field name ("lan-address"), the box "listing"; buttons "addButton", "deleteButton",
// "clearButton", "backButton", "helpButton". Combo boxes start with no selection.
#pragma once

#include <QDialog>
#include <map>
#include <string>

#include "settings/areas/table_dialogs.h"
#include "settings/engine/device_exchange.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace kvx::settings {

class TableDialogWindow final : public QDialog {
    Q_OBJECT

  public:
    TableDialogWindow(const TableDialog& dialog, int sheetMode, int routerActionIsRouter,
                      DeviceExchange& exchange, QWidget* parent);

    // QDialog::Accepted when a command was sent (whatever the device answered), Rejected otherwise.
    int run();

  private:
    void buildInputRow();
    void buildButtons();
    int loadListing();
    TableValues values() const;
    void add();
    void remove();
    void refuse(const TableCommand& result);
    void sendAndClose(const std::string& command);

    const TableDialog& dialog_;
    DeviceExchange& exchange_;
    QLineEdit* number_ = nullptr;
    std::map<std::string, QLineEdit*> edits_;
    std::map<std::string, QComboBox*> combos_;
    QPlainTextEdit* listing_ = nullptr;
};

// Opens the table dialog `name` over parent in runState()'s sheet mode, on the process-wide link.
void OpenTableDialog(std::string_view name, QWidget* parent);

}  // namespace kvx::settings
