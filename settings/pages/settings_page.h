// SettingsPage: one page of a settings sheet (or the body of a stand-alone settings dialog).
//
// A page is created the first time the user visits it. fillControls() (FillControls) marks it initialised and
// shows workRecord in its controls; only initialised pages are saved. savePage() (SavePage) copies the
// controls into workRecord in the page's order, checking each value that has a rule; at the first value that
// fails it shows the page's input message ("<item>の入力に間違いがあります。": OK only, no icon, caption =
// product title), puts the focus on that control and stops, with errorCount 1. Values copied before the
// failure stay in workRecord; the sheet restores its part afterwards.
//
// A page class supplies the two directions (showValues, saveValues); PlanPage (plan_page.h) does so for any
// page plan, and a page with special behaviour overrides them.
#pragma once

#include <QWidget>
#include <string>
#include <string_view>

#include "settings/engine/page_plan.h"
#include "settings/engine/settings_record.h"

namespace kvx::settings {

class SettingsPage : public QWidget {
    Q_OBJECT

  public:
    explicit SettingsPage(QWidget* parent = nullptr);

    int errorCount() const { return errorCount_; }
    bool pageInitialised() const { return pageInitialised_; }

    void fillControls();
    int savePage();
    // Puts the focus back on the control that failed the last savePage().
    void focusFailedControl();

  protected:
    virtual void showValues(const SettingsRecord& work) = 0;
    // Copies the controls into work; the failing step, if any.
    virtual PageCheck saveValues(SettingsRecord& work) = 0;
    virtual void focusControl(std::string_view widget) = 0;

  private:
    int errorCount_ = 0;
    bool pageInitialised_ = false;
    std::string failedWidget_;
};

}  // namespace kvx::settings
