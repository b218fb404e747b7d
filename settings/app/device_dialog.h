// DeviceDialog: the cycle the administrator password and clock dialogs share, on one area of the settings
// record (settings/engine/area_table.h).
//
// run(): the area is loaded behind the waiting window; a failed load shows "リードエラー" (stop) and the
// dialog ends without appearing. Otherwise fill() puts the values into the controls and the dialog runs
// modally. "更新": deviceRecord's main part is brought up to workRecord's, save() reads the controls into
// workRecord (false: it has shown its message and the dialog stays open), then store() runs behind the
// waiting window: 1 raises settingsChanged, 0 shows "ライトエラー" (stop); the dialog then closes either way.
// "戻る" closes it; "ヘルプ" and F1 open the dialog's help context.
//
// Object names of the shared buttons: "updateButton", "backButton", "helpButton".
#pragma once

#include <QDialog>

#include "settings/engine/area_table.h"
#include "settings/engine/device_exchange.h"
#include "settings/pages/sheet_device.h"
#include "settings/app/shell_session.h"

class QBoxLayout;

namespace kvx::settings::shell {

class DeviceDialog : public QDialog {
    Q_OBJECT

  public:
    // QDialog::Accepted after "更新", Rejected otherwise.
    int run();

  protected:
    DeviceDialog(const ShellSession& session, const AreaTable& area, int helpContext, QWidget* parent);

    virtual void fill() = 0;
    virtual bool save() = 0;
    // StoreToDevice of the area; the clock dialog adds its date and time.
    virtual int store(DeviceExchange& exchange);

    void addDialogButtons(QBoxLayout* layout);
    const ShellSession& session() const { return session_; }
    // An input message: OK only, no icon.
    void showInputMessage(const std::string& text);

  private:
    void update();

    const ShellSession& session_;
    const AreaTable& area_;
    int helpContext_;
    LinkExchange exchange_;
    SheetDevice device_;
};

}  // namespace kvx::settings::shell
