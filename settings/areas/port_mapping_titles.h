// Window titles that show which device ports each logical interface maps to in the current operating area.
//
// The suffix is chosen by sheetMode and, in dial-up mode, by routerActionIsRouter; a window opened in TA mode
// (or any other mode) keeps its own caption.
//
// Adding an area: its LAN-related windows form their titles with TitleWithPortMapping and their caption.
#pragma once

#include <string>
#include <string_view>

namespace kvx::settings {

// " (wan0 → …，lan0 → …，lan1 → …)", or empty for a mode without a mapping.
std::string_view PortMappingSuffix(int sheetMode, int routerActionIsRouter);

// caption + the suffix.
std::string TitleWithPortMapping(std::string_view caption, int sheetMode, int routerActionIsRouter);

}  // namespace kvx::settings
