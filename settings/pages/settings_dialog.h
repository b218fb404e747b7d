// SettingsDialog: the cycle of every stand-alone settings dialog with the buttons "更新", "戻る" and "ヘルプ"
// (the clock and password dialogs, and the one-window areas: table dialogs, LAN-type connection, ...).
//
// run(): the area is loaded behind the waiting window; a failed load shows "リードエラー" (stop icon) and the
// dialog ends without appearing (Rejected). Otherwise fill() puts workRecord into the controls and the dialog
// runs modally.
// "更新": the dialog's part of deviceRecord is brought up to workRecord's, then save() copies the controls into
// workRecord in the dialog's order. When save() fails (it has shown its input message), the dialog's part of
// workRecord is restored from deviceRecord and the dialog stays open, so that nothing of the failed attempt
// is left behind: the next "更新" compares every edit again and sends all that differ. Otherwise store() runs
// behind the waiting window: 1 raises settingsChanged, 0 shows "ライトエラー" (stop icon; commands the
// device accepted before the failure raise settingsChanged all the same), and the dialog closes either way.
// "戻る", Escape and the close box close it; nothing is stored. "ヘルプ" and F1 show the dialog's help
// context.
// An extra button (addExtraButton) runs its own action; the action says whether the dialog then closes.
//
// PlanDialog is a SettingsDialog whose controls are one plan page (page_plan.h, plan_page.h): fill and save
// come from the plan, so a dialog that is only fields needs its plan and its layout, nothing else.
//
// Object names of the shared buttons: "updateButton", "backButton", "helpButton".
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "settings/engine/page_plan.h"
#include "settings/pages/page_layout.h"
#include "settings/pages/sheet_device.h"

class QBoxLayout;
class QHBoxLayout;
class QPushButton;

namespace kvx::settings {

class PlanPage;

class SettingsDialog : public QDialog {
    Q_OBJECT

  public:
    // QDialog::Accepted after "更新", Rejected otherwise.
    int run();
    int helpContext() const { return helpContext_; }

  protected:
    SettingsDialog(SheetDevice device, int helpContext, QWidget* parent);

    virtual void fill() = 0;
    // Copies the controls into workRecord; false after it showed its input message.
    virtual bool save() = 0;
    // The store after a successful save (the area's StoreToDevice unless the dialog adds to it).
    virtual int store();

    // The row of buttons (extra buttons, "更新", "戻る", "ヘルプ") at the bottom of `layout`.
    void addDialogButtons(QBoxLayout* layout);
    // A button before "更新" that runs `action`; the dialog closes (Rejected) when it returns true.
    QPushButton* addExtraButton(const QString& text, const char* name, std::function<bool()> action);
    // An input message: OK only, no icon, caption = product title.
    void showInputMessage(const std::string& text);
    const SheetDevice& device() const { return device_; }

  private:
    void update();

    SheetDevice device_;
    int helpContext_;
    QHBoxLayout* buttonRow_;  // stretch, extra buttons, "更新", "戻る", "ヘルプ"
    int extraCount_ = 0;
};

class PlanDialog : public SettingsDialog {
    Q_OBJECT

  public:
    // The window is named after the plan's class and titled with its tab caption unless `title` is given.
    PlanDialog(PagePlan plan, const PageLayout& layout, SheetDevice device, int helpContext, QWidget* parent,
               const QString& title = {});

    PlanPage* page() const { return page_; }

  protected:
    void fill() override;
    bool save() override;

  private:
    PlanPage* page_;
};

}  // namespace kvx::settings
