// Item lists that several pages share, as data: a combo box or radio group shows them in index order.
//
// Adding an area: a list used by more than one area goes here; a list of one page stays with its plan.
#pragma once

#include <string>
#include <vector>

namespace kvx::settings {

// The 29 netmask items "2 (192.0.0.0)" ... "30 (255.255.255.252)": item i stands for prefix length i + 2.
const std::vector<std::string>& NetmaskItems();
constexpr int kNetmaskIndexOffset = 2;

// "無効" (0) / "有効" (1).
const std::vector<std::string>& SwitchItems();

// Default-route interface: "lan1" (0), "wan0" (1), "lan0" (2).
const std::vector<std::string>& RouteInterfaceItems();

// The HLC combo: item texts and the code each stands for.
struct HlcItem {
    std::string text;
    int code;
};
const std::vector<HlcItem>& HlcItems();

}  // namespace kvx::settings
