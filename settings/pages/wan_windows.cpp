/*
 * Defines the WAN sheets and dialogs by binding each to its sheet or page plan, its area's load
 * and store through AreaDevice, and its layout, and opens them on a LinkExchange over the
 * process-wide link. Open builds the exchange and the window on the stack, so both exist only for
 * the one modal run.
 */
#include "settings/pages/wan_windows.h"

#include "link/process_link.h"
#include "settings/areas/wan_areas.h"
#include "settings/areas/wan_plans.h"
#include "settings/engine/operating_modes.h"
#include "settings/engine/run_state.h"
#include "settings/pages/wan_page_classes.h"

namespace kvx::settings {

CBbandSheet::CBbandSheet(DeviceExchange& exchange, QWidget* parent)
    : SettingsSheet(BroadbandSheet(), AreaDevice(BroadbandArea(), kModeBroadband, exchange), &MakeWanPage,
                    parent) {}

// Profile is a template argument, so profiles 1 to 3 are separate classes, each passing its number
// to DialupSheet and DialupArea.
template <int Profile>
CDialupSheet<Profile>::CDialupSheet(DeviceExchange& exchange, QWidget* parent)
    : SettingsSheet(DialupSheet(Profile, runState().routerActionIsRouter),
                    AreaDevice(DialupArea(Profile), kModeDialup, exchange), &MakeWanPage, parent) {}

// The constructor is defined here, so each profile's class is instantiated explicitly.
template class CDialupSheet<1>;
template class CDialupSheet<2>;
template class CDialupSheet<3>;

CLanConnDlg::CLanConnDlg(DeviceExchange& exchange, QWidget* parent)
    : PlanDialog(LanTypePage(), LanTypeLayout(), AreaDevice(LanTypeArea(), kModeDialup, exchange),
                 kLanTypeHelp, parent) {}

CNetworkDlg::CNetworkDlg(DeviceExchange& exchange, QWidget* parent)
    : PlanDialog(LeasedLinePage(), LeasedLineLayout(), AreaDevice(LeasedLineArea(), kModeDialup, exchange),
                 kLeasedLineHelp, parent) {}

namespace {

template <class Window>
void Open(QWidget* parent) {
    LinkExchange exchange(link::ProcessLink());
    Window window(exchange, parent);
    // Sheets run through exec(); other windows go through their run().
    if constexpr (std::is_base_of_v<SettingsSheet, Window>) {
        window.exec();
    } else {
        window.run();
    }
}

}  // namespace

void OpenBroadbandSheet(QWidget* parent) { Open<CBbandSheet>(parent); }

void OpenDialupSheet(int profile, QWidget* parent) {
    switch (profile) {
        case 1:
            return Open<CDialup1Sheet>(parent);
        case 2:
            return Open<CDialup2Sheet>(parent);
        case 3:
            return Open<CDialup3Sheet>(parent);
        // Any profile outside 1 to 3 opens nothing.
        default:
            return;
    }
}

void OpenLanConnectionDialog(QWidget* parent) { Open<CLanConnDlg>(parent); }

void OpenLeasedLineDialog(QWidget* parent) { Open<CNetworkDlg>(parent); }

}  // namespace kvx::settings
