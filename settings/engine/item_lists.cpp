/*
 * Builds each shared item list once, on first call, as a function-local static, and hands it out
 * by const reference. The netmask list is generated from prefix lengths; the others are fixed
 * tables.
 */
#include "settings/engine/item_lists.h"

#include <cstdint>

namespace kvx::settings {

namespace {

std::string DottedMask(int prefix) {
    // Prefix 0 is handled apart because shifting a 32-bit value by 32 is undefined. For example,
    // prefix 24 shifts all ones left by 8 to 0xFFFFFF00, which prints as 255.255.255.0.
    const std::uint32_t mask = prefix == 0 ? 0 : ~std::uint32_t{0} << (32 - prefix);
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        if (!text.empty()) text += '.';
        text += std::to_string((mask >> shift) & 0xFFu);
    }
    return text;
}

std::vector<std::string> BuildNetmaskItems() {
    std::vector<std::string> items;
    // Starting at the offset makes item i stand for prefix i + 2; stopping at 30 gives 29 items.
    for (int prefix = kNetmaskIndexOffset; prefix <= 30; ++prefix) {
        items.push_back(std::to_string(prefix) + " (" + DottedMask(prefix) + ")");
    }
    return items;
}

}  // namespace

const std::vector<std::string>& NetmaskItems() {
    static const std::vector<std::string> items = BuildNetmaskItems();
    return items;
}

const std::vector<std::string>& SwitchItems() {
    static const std::vector<std::string> items = {"無効", "有効"};
    return items;
}

const std::vector<std::string>& RouteInterfaceItems() {
    static const std::vector<std::string> items = {"lan1", "wan0", "lan0"};
    return items;
}

const std::vector<HlcItem>& HlcItems() {
    static const std::vector<HlcItem> items = {
        {"HLCなし", 0},
        {"電話", 1},
        {"G2/G3ファクシミリ", 4},
        {"G4ファクシミリ", 33},
        {"ミックスモード", 36},
        {"テレテックス", 49},
        {"ビデオテックス", 50},
        {"テレックス", 53},
        {"メッセージ処理システム", 56},
        {"OSIアプリケーション", 65},
    };
    return items;
}

}  // namespace kvx::settings
