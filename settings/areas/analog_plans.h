// The analog telephone windows as plans (page_plan.h):
//
//   CTel1Sheet, CTel2Sheet, CTel3Sheet   "ＴＥＬ１ポート設定" ...: CTelnBas "基本", CTelnExt "拡張"   help 31, 31
//   CAnalogCommonDlg                     "アナログポート共通設定"                                 help 32
//   CShortNumDlg                         "短縮番号設定"                                           help 33
//
// The sheets of TEL2 and TEL3 edit their own port's group with the same pages; only the class names and the
// note of the "拡張" page (shown on TEL2 and TEL3) differ, which is the Qt page's business.
#pragma once

#include <cstddef>

#include "settings/engine/page_plan.h"

namespace kvx::settings {

// port 0, 1, 2 for TEL1 to TEL3.
SheetPlan TelSheet(std::size_t port);
SheetPlan AnalogCommonDialog();
SheetPlan ShortNumDialog();

}  // namespace kvx::settings
