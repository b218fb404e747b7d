/*
 * Builds the three router sheets. Each RouterSheetOf hands SettingsSheet the router sheet plan for
 * its mode, a device over the router area in that mode, and MakeRouterPage as the page maker.
 * MakeRouterSheet picks the class at run time from the mode number.
 */
#include "settings/pages/router_sheets.h"

#include "settings/areas/router_area.h"
#include "settings/areas/router_plans.h"
#include "settings/engine/run_state.h"
#include "settings/pages/router_page_classes.h"

namespace kvx::settings {

template <int Mode>
RouterSheetOf<Mode>::RouterSheetOf(DeviceExchange& exchange, QWidget* parent)
    : SettingsSheet(RouterSheet(Mode, runState().routerActionIsRouter),
                    AreaDevice(RouterArea(), Mode, exchange), &MakeRouterPage, parent) {}

// These explicit instantiations match the header's extern declarations, so this file alone
// compiles the constructors.
template class RouterSheetOf<kModeDialup>;
template class RouterSheetOf<kModeBroadband>;
template class RouterSheetOf<kModeAccessPoint>;

std::unique_ptr<SettingsSheet> MakeRouterSheet(int sheetMode, DeviceExchange& exchange, QWidget* parent) {
    switch (sheetMode) {
        case kModeDialup:
            return std::make_unique<CDpRtSheet>(exchange, parent);
        case kModeBroadband:
            return std::make_unique<CBbRtSheet>(exchange, parent);
        case kModeAccessPoint:
            return std::make_unique<CApRtSheet>(exchange, parent);
        default:
            return nullptr;
    }
}

}  // namespace kvx::settings
