/*
 * Runs plan-built windows over a LinkAreaDevice made from the given area, the sheet mode in
 * runState() and a new process link. RunPlanDialog wraps the plan's first page in a PlanDialog.
 * RunPlanSheet gives a SettingsSheet a page maker that pairs each page plan with the layout at the
 * same index. AddLaidOutPages records that same pairing, and FullWidthNumber formats row labels.
 */
#include "settings/pages/plan_windows.h"

#include "link/process_link.h"
#include "settings/engine/run_state.h"
#include "settings/pages/plan_page.h"
#include "settings/pages/settings_dialog.h"
#include "settings/pages/settings_sheet.h"

namespace kvx::settings {

void RunPlanDialog(const SheetPlan& plan, const PageLayout& layout, const AreaTable& area, QWidget* parent) {
    // plan.pages must not be empty, because front() is taken unchecked; the plan's helpBase
    // becomes the dialog's help context.
    PlanDialog dialog(plan.pages.front(), layout, LinkAreaDevice(area, runState().sheetMode, link::ProcessLink()),
                      plan.helpBase, parent, QString::fromStdString(plan.title));
    dialog.run();
}

void RunPlanSheet(const SheetPlan& plan, std::vector<PageLayout> layouts, const AreaTable& area, QWidget* parent) {
    // The maker owns the moved layouts. It finds a page's layout by matching className against the
    // plan's pages in order, so duplicate class names all take the first match's layout.
    const auto makePage = [&plan, layouts = std::move(layouts)](const PagePlan& page) -> std::unique_ptr<SettingsPage> {
        for (std::size_t i = 0; i < plan.pages.size() && i < layouts.size(); ++i) {
            if (plan.pages[i].className == page.className) return std::make_unique<PlanPage>(page, layouts[i]);
        }
        // No match, or no layout at that index, gives nullptr, and the sheet leaves that tab
        // empty.
        return nullptr;
    };
    SettingsSheet sheet(plan, LinkAreaDevice(area, runState().sheetMode, link::ProcessLink()), makePage, parent);
    sheet.exec();
}

void AddLaidOutPages(std::vector<LaidOutPage>& pages, const std::string& window, const SheetPlan& plan,
                     std::vector<PageLayout> layouts) {
    // Stops at the shorter list: 3 pages with 2 layouts add 2 entries.
    for (std::size_t i = 0; i < plan.pages.size() && i < layouts.size(); ++i)
        pages.push_back({window, plan.pages[i], std::move(layouts[i])});
}

QString FullWidthNumber(std::size_t n) {
    static constexpr char16_t kZero = u'０';
    // Keeps only the last two decimal digits, each added to full-width zero: 5 gives "０５", and 112
    // gives 1 and 2, so "１２".
    const QChar digits[] = {QChar(static_cast<char16_t>(kZero + n / 10 % 10)), QChar(static_cast<char16_t>(kZero + n % 10))};
    return QString(digits, 2);
}

}  // namespace kvx::settings
