// Pieces the WAN connections' tables share.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "settings/engine/page_plan.h"

namespace kvx::settings {

// The connections' addresses are read up to 64 characters, as their names (kLongTextLimit).
constexpr std::size_t kLongValueLength = 64;

// Default-route interface words, by value: 0 lan1, 1 wan0, 2 lan0.
inline const std::vector<std::string_view> kRouteInterfaceWords = {"lan1", "wan0", "lan0"};
inline const std::vector<std::string_view> kLineSpeedWords = {"64k", "128k"};
inline const std::vector<std::string_view> kProtocolWords = {"auto", "pap", "chap", "disable"};

}  // namespace kvx::settings
