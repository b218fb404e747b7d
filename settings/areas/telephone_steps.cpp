/*
 * Builds the HLC combo step from the shared HLC item list, and holds the fixed item lists the
 * telephone pages show. Each list is a function-local static, built on its first call and returned
 * by reference, so every caller shares one copy.
 */
#include "settings/areas/telephone_steps.h"

#include "settings/engine/item_lists.h"

namespace kvx::settings {

// Splits HlcItems into parallel text and code vectors in the same order, so the combo item at
// index i stands for codes[i].
SaveStep HlcStep(const Field& hlc) {
    std::vector<std::string> items;
    std::vector<std::int64_t> codes;
    for (const HlcItem& item : HlcItems()) {
        items.push_back(item.text);
        codes.push_back(item.code);
    }
    return CodeStep(hlc, Control::kCombo, "ＨＬＣ（高位レイヤ整合性）", std::move(items), std::move(codes));
}

const std::vector<std::string>& AnswerItems() {
    static const std::vector<std::string> items = {"着信しない", "着信する"};
    return items;
}

const std::vector<std::string>& NoticeNumberItems() {
    static const std::vector<std::string> items = {"通知しない", "契約者回線番号を通知する", "自己アドレスを通知する",
                                                   "網契約に従う"};
    return items;
}

const std::vector<std::string>& INumberItems() {
    static const std::vector<std::string> items = {"全番号で着信する／\n契約者回線番号で発信する",
                                                   "契約者回線番号で発着信する", "追加番号１で発着信する",
                                                   "追加番号２で発着信する"};
    return items;
}

const std::vector<std::string>& RingItems() {
    static const std::vector<std::string> items = {"リーン・リーン", "リーーン・リーーン", "リーンリン・リーンリン"};
    return items;
}

}  // namespace kvx::settings
