/*
 * Builds the page plans of the incoming-call dialogs, each of which is a sheet of one page. Every
 * rule becomes seven combo-box steps in rule order. The numbered dialog puts a phone-number edit
 * before each entry's rule, so its steps run number then rule for ten entries. The column titles
 * come from kColumnTitles, indexed in the same order as the rule's values.
 */
#include "settings/areas/entry_numbers.h"
#include "settings/areas/incoming_plans.h"

#include <string>

#include "settings/areas/incoming_area.h"
#include "settings/areas/incoming_fields.h"
#include "settings/areas/record_counts.h"
#include "settings/areas/telephone_steps.h"

namespace kvx::settings {

namespace {

constexpr std::size_t kFirstPortColumn = 3;  // DATA, USB, LAN follow the three TEL columns
constexpr std::size_t kRingColumn = 6;

const char* const kColumnTitles[kRuleValues] = {"TEL1", "TEL2", "TEL3", "DATA", "USB", "LAN", "擬似なりわけ鳴動音"};

// The seven combo boxes of one rule, in rule order.
void AddRuleSteps(std::vector<SaveStep>& steps, const RuleFieldSet& rule) {
    for (std::size_t v = 0; v < kRuleValues; ++v) {
        // The ring column is checked first because its index, 6, would also pass the port test.
        if (v == kRingColumn) {
            steps.push_back(ChoiceStep(rule[v], Control::kCombo, kColumnTitles[v], RingItems()));
        } else if (v >= kFirstPortColumn) {
            // The port columns offer only two items, and the codes {1, 3} map "標準" to 1 and "拒否"
            // to 3.
            steps.push_back(CodeStep(rule[v], Control::kCombo, kColumnTitles[v], {"標準", "拒否"}, {1, 3}));
        } else {
            // The TEL columns list all four precedences, so an item's index is the stored value.
            steps.push_back(ChoiceStep(rule[v], Control::kCombo, kColumnTitles[v], {"優先", "標準", "遅延", "拒否"}));
        }
    }
}

}  // namespace

SheetPlan ArriveBasicDialog() {
    const IncomingFieldSet& f = AllIncomingFields();
    PagePlan page{"CArriveBasicDlg", 0, {}, {}};
    AddRuleSteps(page.steps, f.arriveDefault);
    AddRuleSteps(page.steps, f.arriveNoId);
    return {page.className, "着信制御　標準設定", 34, {page}};
}

SheetPlan ArriveNumDialog(std::size_t list) {
    const IncomingFieldSet& f = AllIncomingFields();
    PagePlan page{"CArriveNumDlg", 0, {}, {}};
    for (std::size_t n = list * kEntriesPerList; n < (list + 1) * kEntriesPerList; ++n) {
        // Entry 5's edit is labelled "電話番号05" and is limited to kPhoneNumberLimit characters.
        page.steps.push_back(PhoneStep(f.arriveNumber[n], "電話番号" + TwoDigits(n), kPhoneNumberLimit));
        AddRuleSteps(page.steps, f.arriveRule[n]);
    }
    // Both lists share help 35, and any list other than 0 gets the second title.
    return {page.className, list == 0 ? "着信制御　電話番号別１設定" : "着信制御　電話番号別２設定", 35, {page}};
}

SheetPlan INumberDialog() {
    PagePlan page{"CINumberDlg",
                  0,
                  {},
                  {ChoiceStep(AllIncomingFields().iNumberActive, Control::kRadio, "ｉ・ナンバー", {"使用しない", "使用する"})}};
    return {page.className, "ｉ・ナンバー設定", 36, {page}};
}

}  // namespace kvx::settings
