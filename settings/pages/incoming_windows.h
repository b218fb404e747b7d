// The incoming-call windows (settings/areas/incoming_plans.h gives their plans, incoming_area.h their
// tables): CArriveBasicDlg (the two standard rules in a grid), CArriveNumDlg for entries 00-09 or 10-19 (ten
// numbered rows of a number and seven combo boxes), CINumberDlg.
//
// Each Open function runs its window's whole cycle modally over parent on the process-wide link.
#pragma once

#include <cstddef>
#include <vector>

#include "settings/pages/plan_windows.h"

class QWidget;

namespace kvx::settings {

void OpenArriveBasicDialog(QWidget* parent);

// Every page of these windows with its layout.
std::vector<LaidOutPage> IncomingLaidOutPages();
// list 0: entries 00-09, list 1: entries 10-19.
void OpenArriveNumDialog(std::size_t list, QWidget* parent);
void OpenINumberDialog(QWidget* parent);

}  // namespace kvx::settings
