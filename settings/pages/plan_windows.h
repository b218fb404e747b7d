// Running a window made of plans over the process-wide link, in the current sheet mode: a stand-alone dialog
// of one plan page (PlanDialog) or a sheet whose pages a maker lays out. The pieces the area windows share.
#pragma once

#include <QString>
#include <cstddef>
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

}  // namespace kvx::settings
