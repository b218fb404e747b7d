/*
 * Builds the page plans of the analog windows: a two-page sheet for each telephone port, and
 * one-page sheets for the common settings and the short numbers. Each step binds a Field from
 * AllAnalogFields to a control, a label and limits. The pages therefore edit the same record
 * members that the load/store tables of analog_area.cpp fill, and the sheets carry the help
 * contexts the menu opens with.
 */
#include "settings/areas/analog_plans.h"
#include "settings/areas/entry_numbers.h"

#include <string>

#include "settings/areas/analog_fields.h"
#include "settings/areas/record_counts.h"
#include "settings/areas/telephone_steps.h"

namespace kvx::settings {

namespace {

// Bit indices within the talky field: bit 1 marks the announcement at forwarding and bit 0 the
// announcement to the caller, as the record's comment gives them.
constexpr std::size_t kTalkyAtForwarding = 1;  // "転送トーキ"
constexpr std::size_t kTalkyToCaller = 0;      // "転送元トーキ"


// A check box for one bit of a field.
SaveStep CheckBit(const Field& field, std::size_t bit, const std::string& widget, const std::string& text) {
    // BitStep binds the step to a single bit of the field, and the control is then set to a check
    // box. With prefix "tel[1]." the widget is named "tel[1].talkyAtForwarding".
    SaveStep step = BitStep(field, static_cast<int>(bit), widget, text, {text});
    step.control = Control::kCheck;
    return step;
}

PagePlan BasicPage(const std::string& className, const AnalogPortFieldSet& f, const std::string& prefix) {
    return {className,
            0,
            "基本",
            {PhoneStep(f.selfAddress, "自己アドレス", kPhoneNumberLimit),
             ChoiceStep(f.arriveTransfer, Control::kRadio, "着信転送", {"利用しない", "利用する"}),
             PhoneStep(f.transferAddress, "転送先電話番号", kPhoneNumberLimit),
             CheckBit(f.talky, kTalkyAtForwarding, prefix + "talkyAtForwarding", "転送トーキ"),
             CheckBit(f.talky, kTalkyToCaller, prefix + "talkyToCaller", "転送元トーキ"),
             ChoiceStep(f.globalArrive, Control::kRadio, "グローバル着信", AnswerItems()),
             ChoiceStep(f.noSubaddress, Control::kRadio, "サブアドレスなし着信", AnswerItems()),
             ChoiceStep(f.noticeNumber, Control::kRadio, "発信者番号通知", NoticeNumberItems()),
             ChoiceStep(f.callWaiting, Control::kRadio, "コールウェイティング",
                        {"使用しない", "NTTコールウェイティング", "擬似コールウェイティング"}),
             ChoiceStep(f.ringSound, Control::kRadio, "内線呼出音", RingItems())}};
}

PagePlan ExtendedPage(const std::string& className, const AnalogPortFieldSet& f) {
    return {className,
            0,
            "拡張",
            {ChoiceStep(f.iNumber, Control::kRadio, "ｉ・ナンバー", INumberItems()),
             ChoiceStep(f.display, Control::kRadio, "接続機器",
                        {"対応機器を使用しない", "ナンバー・ディスプレイ対応機器を使用する",
                         "キャッチホン・ディスプレイ対応機器を使用する", "無鳴動ＦＡＸを使用する"}),
             NumberStep(f.dialTime, "ダイヤル発信時間", 3, 15).limitedTo(2).spinning(3, 15),
             ChoiceStep(f.portMode, Control::kRadio, "アナログポート", {"音声", "3.1KHｚｵｰﾃﾞｨｵ"}),
             HlcStep(f.hlc),
             ChoiceStep(f.discSignal, Control::kRadio, "切断信号", {"送出しない", "送出する"})}};
}

}  // namespace

SheetPlan TelSheet(std::size_t port) {
    // at() throws for a port above 2 before kTitles is indexed, so that lookup stays within its
    // three entries.
    const AnalogPortFieldSet& f = AllAnalogFields().tel.at(port);
    // Class names use the one-based number, so port 1 gives "CTel2Sheet", "CTel2Bas" and
    // "CTel2Ext". The widget prefix keeps the zero-based "tel[1]." of the Field names.
    const std::string n = std::to_string(port + 1);
    static constexpr const char* kTitles[] = {"ＴＥＬ１ポート設定", "ＴＥＬ２ポート設定", "ＴＥＬ３ポート設定"};
    SheetPlan sheet{"CTel" + n + "Sheet",
                    kTitles[port],
                    0,
                    {BasicPage("CTel" + n + "Bas", f, "tel[" + std::to_string(port) + "]."),
                     ExtendedPage("CTel" + n + "Ext", f)}};
    // Both pages open help context 31.
    sheet.helpContexts = {31, 31};
    return sheet;
}

SheetPlan AnalogCommonDialog() {
    const AnalogFieldSet& f = AllAnalogFields();
    // The dial time, delay and ring frequency limit their entry to 2, 1 and 2 characters and spin
    // within the same bounds as their range checks.
    PagePlan page{"CAnalogCommonDlg",
                  0,
                  {},
                  {NumberStep(f.delay, "遅延回数", 0, 9).limitedTo(1).spinning(0, 9),
                   NumberStep(f.ringFreq, "呼出音周波数", 16, 30).limitedTo(2).spinning(16, 30),
                   ChoiceStep(f.ringService, Control::kRadio, "なりわけ", {"NTTなりわけ", "擬似なりわけ"}),
                   ChoiceStep(f.ringSelect, Control::kCombo, "鳴動音", RingItems()),
                   ChoiceStep(f.trouble, Control::kRadio, "迷惑電話おことわり",
                              {"NTT迷惑電話おことわり", "擬似迷惑電話おことわり"})}};
    // The page's class name becomes the sheet's name, with help context 32.
    return {page.className, "アナログポート共通設定", 32, {page}};
}

SheetPlan ShortNumDialog() {
    const AnalogFieldSet& f = AllAnalogFields();
    PagePlan page{"CShortNumDlg", 0, {}, {}};
    // One phone-number step per short number, labelled with its two-digit index and limited to
    // kPhoneNumberLimit characters, the same limit the load rows read up to.
    for (std::size_t n = 0; n < kShortNumbers; ++n) {
        page.steps.push_back(PhoneStep(f.shortNum[n], "電話番号" + TwoDigits(n), kPhoneNumberLimit));
    }
    // Help context 33.
    return {page.className, "短縮番号設定", 33, {page}};
}

}  // namespace kvx::settings
