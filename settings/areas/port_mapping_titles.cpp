/*
 * Chooses a fixed port-mapping suffix from the operating mode and, in dial-up mode only, the
 * router action flag, then appends it to a window caption. A mode without a case keeps its caption
 * unchanged.
 */
#include "settings/areas/port_mapping_titles.h"

#include "settings/engine/operating_modes.h"

namespace kvx::settings {

std::string_view PortMappingSuffix(int sheetMode, int routerActionIsRouter) {
    switch (sheetMode) {
        case kModeDialup:
            // Only a flag of exactly 1 selects this line; 0 or any other value gives the line
            // where lan0 also covers LAN and lan1 is 無効.
            return routerActionIsRouter == 1 ? " (wan0 → ISDN，lan0 → 無線LAN/USB-LAN，lan1 → LAN)"
                                             : " (wan0 → ISDN，lan0 → 無線LAN/LAN/USB-LAN，lan1 → 無効)";
        case kModeBroadband:
            return " (wan0 → LAN，lan0 → 無線LAN/USB-LAN，lan1 → 無効)";
        case kModeAccessPoint:
            return " (wan0 → 無効，lan0 → 無線LAN/LAN/USB-LAN，lan1 → 無効)";
        default:
            return {};
    }
}

std::string TitleWithPortMapping(std::string_view caption, int sheetMode, int routerActionIsRouter) {
    return std::string(caption) + std::string(PortMappingSuffix(sheetMode, routerActionIsRouter));
}

}  // namespace kvx::settings
