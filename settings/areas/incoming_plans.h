// The incoming-call windows as plans (page_plan.h):
//
//   CArriveBasicDlg          "着信制御　標準設定"          help 34
//   CArriveNumDlg (list 0)   "着信制御　電話番号別１設定"  help 35   entries 00-09
//   CArriveNumDlg (list 1)   "着信制御　電話番号別２設定"  help 35   entries 10-19
//   CINumberDlg              "ｉ・ナンバー設定"            help 36
//
// A rule is seven combo boxes: TEL1-TEL3 "優先", "標準", "遅延", "拒否" (index = precedence); DATA, USB and
// LAN "標準" (1) and "拒否" (3), a precedence without an item showing no selection; the ring pattern.
// Widgets are named after their fields ("arriveDefault.tel1", "arriveNumber[3]", "arriveRule[3].usb").
#pragma once

#include <cstddef>

#include "settings/engine/page_plan.h"

namespace kvx::settings {

SheetPlan ArriveBasicDialog();
SheetPlan ArriveNumDialog(std::size_t list);
SheetPlan INumberDialog();

}  // namespace kvx::settings
