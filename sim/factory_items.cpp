/*
 * Builds the factory item texts from the group and item numbers alone, so the same layout always
 * gets the same texts. The kind of text is chosen by (group * 7 + item) % 6 and the word by (group
 * + item) % 6.
 */
#include "sim/factory_items.h"

#include <array>
#include <string_view>

namespace kvx::sim {
namespace {

// CP932 bytes of a few Japanese words.
constexpr std::array<std::string_view, 6> kJapaneseWords = {
    "\x90\xdd\x92\xe8\x8f\xee\x95\xf1",          // 設定情報
    "\x93\x8c\x8b\x9e\x96\x7b\x8e\xd0",          // 東京本社
    "\x96\xb3\x90\xfc\x82\x6b\x82\x60\x82\x6d",  // 無線ＬＡＮ
    "\x94\xad\x90\x4d\x8e\xd2\x94\xd4\x8d\x86",  // 発信者番号
    "\x83\x5c\x83\x74\x83\x67\x95\x5c\x8e\xa6",  // ソフト表示 (second bytes 0x5C)
    "\xb6\xc5",                                  // ｶﾅ (half-width)
};

constexpr std::string_view kFiller = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr std::size_t kLongItemBytes = 100;

}  // namespace

std::string factoryItem(int group, int item) {
    const std::string tag = "g" + std::to_string(group) + "i" + std::to_string(item);
    const std::string_view word =
        kJapaneseWords[static_cast<std::size_t>(group + item) % kJapaneseWords.size()];
    switch ((group * 7 + item) % 6) {
        case 0:
            return tag + " router=on";
        case 1:
            return std::string(word) + " " + tag;
        case 2:
            return "";
        case 3:
            return "lan0 192.168." + std::to_string(group) + "." + std::to_string(item) + "/24";
        case 4: {
            std::string text = tag + " ";
            // The filler is appended until the text is exactly 100 bytes: for "g1i3 " (5 bytes)
            // that is 95 characters, cycling through the filler string.
            for (std::size_t i = 0; text.size() < kLongItemBytes; ++i) text += kFiller[i % kFiller.size()];
            return text;
        }
        default:
            return "name=" + std::string(word) + ";" + tag;
    }
}

}  // namespace kvx::sim
