/*
 * Builds a settings page from its plan: construction lays out the plan's controls and keeps their
 * Tab order, showing fills them from a record, and saving applies their values back to it.
 */
#include "settings/pages/plan_page.h"

namespace kvx::settings {

// controls_ reads plan_ after the move, so plan_ must stay declared before controls_.
PlanPage::PlanPage(PagePlan plan, const PageLayout& layout, QWidget* parent)
    : SettingsPage(parent), plan_(std::move(plan)), controls_(plan_, this) {
    setObjectName(QString::fromStdString(plan_.className));
    tabOrder_ = LayOutPage(this, controls_, layout);
}

void PlanPage::showValues(const SettingsRecord& work) { controls_.show(PageValuesOf(plan_, work)); }

PageCheck PlanPage::saveValues(SettingsRecord& work) {
    return ApplyPageValues(plan_, controls_.values(), work);
}

void PlanPage::focusControl(std::string_view widget) { controls_.focus(widget); }

}  // namespace kvx::settings
