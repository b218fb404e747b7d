// The analog telephone windows (settings/areas/analog_plans.h gives their plans, analog_area.h their tables):
//
//   CTel1Sheet, CTel2Sheet, CTel3Sheet   pages CTelnBas "基本" and CTelnExt "拡張"; the "拡張" page's note
//                                        "・TEL2，TEL3において上記機器は同時に使用できません" stands on TEL2 and
//                                        TEL3 only
//   CAnalogCommonDlg                     delay and ring frequency with spin arrows that wrap
//   CShortNumDlg                         the twenty short-dial numbers in two columns
//
// Each Open function runs its window's whole cycle modally over parent on the process-wide link.
#pragma once

#include <cstddef>
#include <vector>

#include "settings/pages/plan_windows.h"

class QWidget;

namespace kvx::settings {

// port 0, 1, 2 for TEL1 to TEL3.
void OpenTelSheet(std::size_t port, QWidget* parent);
void OpenAnalogCommonDialog(QWidget* parent);
void OpenShortNumDialog(QWidget* parent);

// Every page of these windows with its layout.
std::vector<LaidOutPage> AnalogLaidOutPages();

}  // namespace kvx::settings
