// Page plans: what a settings page shows and how its SavePage copies the user's input into workRecord, as
// data the Qt pages bind their widgets to and the tests run without any window.
//
// A page is an ordered list of steps, one per control. A step names its widget (the control's object name),
// the field it edits, how the control's value becomes the field's (a text, a decimal number, or a choice
// index plus an offset), the rule its text must pass and the item named in its input message. SavePage in one
// call: ApplyPageValues walks the steps in order; a text is first turned into device bytes (text_input.h:
// control characters and texts CP932 cannot hold are refused), then checked against the step's rule (on at
// most ruleLength bytes of it); the first step that fails stops the walk with its message
// ("<item>の入力に間違いがあります。") and the fields after it are not copied. Copies made before the failure
// stay, as the sheet's OK handler expects. OnInvalid::kSkip instead skips failing fields silently (the DHCP
// page's lan0/lan1 switch into its page-local copy).
//
// Adding an area: write a function returning its pages' plans (see router_pages.cpp) with the step builders
// below; a page with special behaviour keeps it in its Qt class and uses the plan for the rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "settings/engine/field.h"
#include "settings/engine/settings_record.h"

namespace kvx::settings {

enum class Control { kEdit, kDialEdit, kMaskedEdit, kCombo, kRadio, kCheck };
enum class Input { kText, kNumber, kChoice };
enum class Rule { kNone, kIpAddress, kNumberRange, kPhoneNumber, kWepKey };

// Characters of a control's text that a rule examines (the syslog host address: 52).
constexpr std::size_t kRuleTextLength = 19;
// Text limit of the key-filtered address and number edits.
constexpr int kDialEditLimit = 18;

struct SaveStep {
    std::string widget;  // the control's object name; the field's name unless renamed
    Field field;
    Control control = Control::kEdit;
    Input input = Input::kText;
    Rule rule = Rule::kNone;
    std::int64_t min = 0, max = 0;   // kNumberRange
    std::string item;                // the item as the page names it (message; label of a group)
    std::vector<std::string> items;  // combo items or radio/check labels, in index order
    int choiceOffset = 0;            // kChoice: field value = index + offset
    int limit = 0;                   // edits: most characters the control takes (0: none given)
    std::size_t ruleLength = kRuleTextLength;

    SaveStep& named(std::string name) {
        widget = std::move(name);
        return *this;
    }
};

// A text edit whose text passes only the encoding check.
SaveStep TextStep(Field field, std::string item, int limit);
// A text edit checked with the given rule.
SaveStep RuleStep(Field field, std::string item, Rule rule, int limit);
// A key-filtered address edit checked with IsValidIpAddress (no mask).
SaveStep AddressStep(Field field, std::string item);
// A key-filtered number edit checked with IsNumberInRange.
SaveStep NumberStep(Field field, std::string item, std::int64_t min, std::int64_t max);
// A combo box, radio group or check box: value = index + offset.
SaveStep ChoiceStep(Field field, Control control, std::string item, std::vector<std::string> items,
                    int offset = 0);
// A radio group "無効" (0) / "有効" (1).
SaveStep SwitchStep(Field field, std::string item);

struct PagePlan {
    std::string className;  // e.g. "CRtWireless"
    int resource = 0;       // dialog resource of the page
    std::string tab;        // tab caption
    std::vector<SaveStep> steps;
};

struct SheetPlan {
    std::string className;  // e.g. "CDpRtSheet"
    std::string title;
    int helpBase = 0;  // help context of the first page; page i gives helpBase + i
    std::vector<PagePlan> pages;
};

// The help context for the active page, 0 (no help) for an index beyond the sheet's pages.
int HelpContext(const SheetPlan& sheet, int pageIndex);

// What a widget holds: the text of an edit (UTF-8) or the index of a combo box, radio group or check box.
using PageValue = std::variant<std::string, int>;
using PageValues = std::map<std::string, PageValue, std::less<>>;

struct PageCheck {
    int errorCount = 0;   // 0 or 1
    std::string message;  // the input message of the failing step
    std::string widget;   // the failing step's widget
};

enum class OnInvalid { kStop, kSkip };

// Copies the values into `target` in the plan's order (widgets missing from `values` are left out).
PageCheck ApplyPageValues(const PagePlan& plan, const PageValues& values, SettingsRecord& target,
                          OnInvalid onInvalid = OnInvalid::kStop);

// What each widget of the plan shows for `source` (FillControls): texts decoded for display, numbers in
// decimal, choices as value - offset.
PageValues PageValuesOf(const PagePlan& plan, const SettingsRecord& source);

// 0 when the device bytes pass the step's rule, else 1.
int CheckStepRule(const SaveStep& step, std::string_view deviceText);

// "<item>の入力に間違いがあります。"
std::string InputMessage(std::string_view item);

}  // namespace kvx::settings
