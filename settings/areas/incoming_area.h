// The load/store tables of the incoming-call windows (incoming-call part):
//
//   ArriveBasicArea()      CArriveBasicDlg: the rules of unregistered callers and of calls without number
//   ArriveNumArea(list)    CArriveNumDlg: entries 00-09 (list 0, "show arrive num1") or 10-19 (list 1)
//   INumberArea()          CINumberDlg
//
// A rule is sent as seven words, "nc" for each value that did not change; none of these commands needs a
// restart.
#pragma once

#include <cstddef>

#include "settings/engine/area_table.h"

namespace kvx::settings {

const AreaTable& ArriveBasicArea();
const AreaTable& ArriveNumArea(std::size_t list);
const AreaTable& INumberArea();

// Entries of one CArriveNumDlg.
constexpr std::size_t kEntriesPerList = 10;

}  // namespace kvx::settings
