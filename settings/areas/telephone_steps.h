// What the telephone-side windows share in their plans: the telephone-number edits, the HLC combo box of the
// digital and analog ports, and the item lists several of their pages show.
#pragma once

#include <string>
#include <vector>

#include "settings/engine/page_plan.h"

namespace kvx::settings {

// Most characters a telephone-number edit takes (a number, "*" and a sub-address).
constexpr int kPhoneNumberLimit = 53;

// The note beside the own-number edits.
inline constexpr const char* kSubAddressNote = "・サブアドレスは「*」で区切ってください";

// "ＨＬＣ（高位レイヤ整合性）": the ten items, each standing for its code (item_lists.h); a code without an
// item shows no selection.
SaveStep HlcStep(const Field& hlc);

// "着信しない" / "着信する".
const std::vector<std::string>& AnswerItems();
// "通知しない", "契約者回線番号を通知する", "自己アドレスを通知する", "網契約に従う".
const std::vector<std::string>& NoticeNumberItems();
// The four i-number uses, the first on two lines.
const std::vector<std::string>& INumberItems();
// The three ring patterns "リーン・リーン", "リーーン・リーーン", "リーンリン・リーンリン".
const std::vector<std::string>& RingItems();

}  // namespace kvx::settings
