// The fields of the analog telephone windows (analog part), each declared once with its table name, shared
// by their load/store tables (analog_area.cpp) and page plans (analog_plans.cpp).
#pragma once

#include <array>
#include <cstddef>

#include "settings/areas/record_counts.h"
#include "settings/engine/field.h"

namespace kvx::settings {

// tel[n]: "tel[n].selfAddress" ... for TEL1 to TEL3.
struct AnalogPortFieldSet {
    Field selfAddress, arriveTransfer, transferAddress, talky, iNumber, display, globalArrive, noSubaddress;
    Field noticeNumber, callWaiting, dialTime, portMode, ringSound, selSignal, discSignal, hlc;
};

struct AnalogFieldSet {
    Field delay, ringFreq, ringService, ringSelect, trouble;
    std::array<AnalogPortFieldSet, 3> tel;
    std::array<Field, kShortNumbers> shortNum;  // "shortNum[0]" ...
};

const AnalogFieldSet& AllAnalogFields();

}  // namespace kvx::settings
