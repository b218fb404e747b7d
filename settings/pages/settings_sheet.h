// SettingsSheet: a settings property sheet (tabs, no apply button) with the whole cycle of a settings window
// (a stand-alone dialog runs the same cycle in settings_dialog.h):
//
// - opening (exec()): the area is read from the device behind the waiting window; on failure "リードエラー"
//   is shown and the window never opens (exec() returns Rejected). Then the pages and, after them, the
//   buttons are made, the first page is filled, and the window opens with the focus on "更新" (OK); the
//   other buttons are "戻る" (Cancel) and "ヘルプ".
// - every page is built when the window opens, so that the window takes the size of its largest page and
//   never grows under the user; a page is filled (FillControls shows workRecord) when first visited, and
//   only visited pages are saved.
// - 更新: the sheet's part of deviceRecord takes workRecord's, closeReason becomes 1 and every visited page
//   is saved in the plan's save order (the page order unless the plan gives another), each showing its own
//   first input message. When any page failed, the sheet's part
//   of workRecord is restored from deviceRecord, the first failing page is brought forward with the focus on
//   the failing control, and the window stays open. When every page passed, the plan's checks across pages
//   run over the values the sheet would store; the first that fails shows its message (OK only, no icon),
//   workRecord's part is restored and the window stays open. Otherwise the window closes.
// - 戻る, Escape and the close box close it with closeReason 0; nothing is stored.
// - ヘルプ sets closeReason 2 and shows help; F1 shows help too. The context is the plan's help base plus the
//   index of the page shown, or the plan's own context of that page (an index beyond the pages gives none).
// - Tab runs from the page row through the shown page's controls to the buttons.
// - closing with closeReason 1 stores the area behind the waiting window: a command sent raises
//   settingsChanged, a failure shows "ライトエラー" (commands accepted before it still raise
//   settingsChanged), nothing differing does nothing.
//
// Object names: the window is named after the plan's class ("CDpRtSheet"), the tab widget "pageTabs", the
// buttons "okButton", "cancelButton", "helpButton".
#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

#include "settings/engine/page_plan.h"
#include "settings/pages/settings_page.h"
#include "settings/pages/sheet_device.h"

class QTabWidget;
class QPushButton;

namespace kvx::settings {

class SettingsSheet : public QDialog {
    Q_OBJECT

  public:
    using PageMaker = std::function<std::unique_ptr<SettingsPage>(const PagePlan&)>;
    SettingsSheet(SheetPlan plan, SheetDevice device, PageMaker makePage, QWidget* parent = nullptr);

    // Loads the area and, when that succeeded, runs the window modally; the store follows the close.
    int exec() override;

    // 0 cancelled or not closed yet, 1 OK, 2 help pressed.
    int closeReason() const { return closeReason_; }
    const SheetPlan& plan() const { return plan_; }
    int pageCount() const;
    // The page at index (built when the window opened; pageInitialised() once visited), nullptr before.
    SettingsPage* page(int index) const;
    int currentPageIndex() const;
    // Brings the page forward (filling it on the first visit).
    void showPage(int index);

    void accept() override;
    void reject() override;

  protected:
    void done(int result) override;

  private:
    void makePages();
    void makeButtons();
    void visit(int index);
    void help();
    void growToFit();

    SheetPlan plan_;
    SheetDevice device_;
    PageMaker makePage_;
    QTabWidget* tabs_ = nullptr;
    QPushButton* okButton_ = nullptr;
    std::vector<SettingsPage*> pages_;
    int closeReason_ = 0;
    bool stored_ = false;
};

}  // namespace kvx::settings
