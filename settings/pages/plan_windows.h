// Running a window made of plans over the process-wide link, in the current sheet mode: a stand-alone dialog
// of one plan page (PlanDialog) or a sheet whose pages a maker lays out. The pieces the area windows share.
#pragma once

#include <QString>
#include <cstddef>
#include <string>
#include <vector>

#include "settings/engine/area_table.h"
#include "settings/engine/page_plan.h"
#include "settings/pages/page_layout.h"

class QWidget;

namespace kvx::settings {

// The dialog of plan's one page, titled with the plan's title, with the plan's help context.
void RunPlanDialog(const SheetPlan& plan, const PageLayout& layout, const AreaTable& area, QWidget* parent);

// The sheet of the plan; page i is a plan page laid out by layouts[i].
void RunPlanSheet(const SheetPlan& plan, std::vector<PageLayout> layouts, const AreaTable& area, QWidget* parent);

// A row number in full-width digits, as the numbered grids label their rows ("０５", "１２").
QString FullWidthNumber(std::size_t n);

// A page of a window with the layout the window draws it by; the windows list theirs so that a test can hold
// every layout to the plan it lays out.
struct LaidOutPage {
    std::string window;
    PagePlan plan;
    PageLayout layout;
};

// Adds the pages of `plan` to `pages`, each with the layout of the same index, under the name `window`.
void AddLaidOutPages(std::vector<LaidOutPage>& pages, const std::string& window, const SheetPlan& plan,
                     std::vector<PageLayout> layouts);

}  // namespace kvx::settings
