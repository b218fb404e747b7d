// PlanPage: a settings page whose controls, values and rules all come from its page plan (page_plan.h); the
// page class only says where the controls stand (page_layout.h). The page's object name is the plan's class
// name ("CRtWireless").
#pragma once

#include <string_view>

#include "settings/pages/page_controls.h"
#include "settings/pages/page_layout.h"
#include "settings/pages/settings_page.h"

namespace kvx::settings {

class PlanPage : public SettingsPage {
    Q_OBJECT

  public:
    PlanPage(PagePlan plan, const PageLayout& layout, QWidget* parent = nullptr);

    const PagePlan& plan() const { return plan_; }

  protected:
    void showValues(const SettingsRecord& work) override;
    PageCheck saveValues(SettingsRecord& work) override;
    void focusControl(std::string_view widget) override;

    PageControls& controls() { return controls_; }
    // The page's controls in Tab order (the screen's order).
    const std::vector<QWidget*>& tabOrder() const { return tabOrder_; }

  private:
    PagePlan plan_;
    PageControls controls_;
    std::vector<QWidget*> tabOrder_;
};

}  // namespace kvx::settings
