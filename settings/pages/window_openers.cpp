/*
 * Maps each window name a menu button can use to a function that opens that window, in one sorted
 * table built once and shared by every caller.
 */
#include "settings/pages/window_openers.h"

#include "settings/pages/analog_windows.h"
#include "settings/pages/digital_windows.h"
#include "settings/pages/incoming_windows.h"
#include "settings/pages/mail_rip_windows.h"
#include "settings/pages/sheet_launcher.h"
#include "settings/pages/table_dialog_window.h"
#include "settings/pages/wan_windows.h"

namespace kvx::settings {

const WindowOpeners& SettingsWindows() {
    // Built on the first call and kept for the program's lifetime. Openers that need more than the
    // parent are wrapped in lambdas that fix their extra argument: the table dialog's own table
    // name (not always the window name, since "ip-filter" opens "ipfilter"), the dial-up profile
    // counted from 1, and the telephone-sheet and incoming-by-number index counted from 0. Names
    // must stay unique, because a std::map built from a brace list keeps only the first entry for
    // a repeated key.
    static const WindowOpeners openers = {
        {"router", &OpenRouterSheet},
        {"rip", &OpenRipDialog},
        {"routing", [](QWidget* parent) { OpenTableDialog("routing", parent); }},
        {"ip-filter", [](QWidget* parent) { OpenTableDialog("ipfilter", parent); }},
        {"mac-filter", [](QWidget* parent) { OpenTableDialog("macfilter", parent); }},
        {"nat", [](QWidget* parent) { OpenTableDialog("nat", parent); }},
        {"host", [](QWidget* parent) { OpenTableDialog("host", parent); }},
        {"mail", &OpenMailSheet},
        {"broadband", &OpenBroadbandSheet},
        {"dialup1", [](QWidget* parent) { OpenDialupSheet(1, parent); }},
        {"dialup2", [](QWidget* parent) { OpenDialupSheet(2, parent); }},
        {"dialup3", [](QWidget* parent) { OpenDialupSheet(3, parent); }},
        {"lan-connection", &OpenLanConnectionDialog},
        {"leased-line", &OpenLeasedLineDialog},
        {"data-port", [](QWidget* parent) { OpenDigitalPortDialog(DigitalPort::kData, parent); }},
        {"usb-port", [](QWidget* parent) { OpenDigitalPortDialog(DigitalPort::kUsb, parent); }},
        {"lan-port", [](QWidget* parent) { OpenDigitalPortDialog(DigitalPort::kLan, parent); }},
        {"digital-common", &OpenDigitalCommonDialog},
        {"digital-bod", &OpenDigitalBodSheet},
        {"lan-bod", &OpenLanBodSheet},
        {"connection-limit", &OpenConnRestDialog},
        {"auto-connect", &OpenAutoConnectDialog},
        {"tel-one", [](QWidget* parent) { OpenTelSheet(0, parent); }},
        {"tel-two", [](QWidget* parent) { OpenTelSheet(1, parent); }},
        {"tel-three", [](QWidget* parent) { OpenTelSheet(2, parent); }},
        {"analog-common", &OpenAnalogCommonDialog},
        {"short-numbers", &OpenShortNumDialog},
        {"incoming-standard", &OpenArriveBasicDialog},
        {"incoming-by-number-one", [](QWidget* parent) { OpenArriveNumDialog(0, parent); }},
        {"incoming-by-number-two", [](QWidget* parent) { OpenArriveNumDialog(1, parent); }},
        {"i-number", &OpenINumberDialog},
    };
    // The transparent std::less<> comparator lets callers look up a name with a string_view or a
    // literal without building a std::string.
    return openers;
}

}  // namespace kvx::settings
