// Page plans: what a settings page shows and how its SavePage copies the user's input into workRecord, as
// data the Qt pages bind their widgets to and the tests run without any window.
//
// A page is an ordered list of steps, most of them one per control. A step names its widget (the control's
// object name), the field it edits, how the control's value becomes the field's and the rule its text must
// pass, and the item named in its input message. SavePage in one call: ApplyPageValues walks the steps in
// order; a text is first turned into device bytes (text_input.h: control characters and texts CP932 cannot
// hold are refused), then checked against the step's rule (on the whole text); the first step that fails
// stops the walk with its message ("<item>の入力に間違いがあります。") and the fields after it are not copied.
// Copies made before the failure stay; the window's cycle restores its part from deviceRecord. OnInvalid::
// kSkip instead skips failing fields silently (a group switch into its private copy).
//
// How a control's value becomes the field's (and back, PageValuesOf):
//   - a text as it is, or a number by its decimal value; `scale` shows the field times the scale and stores
//     the typed number divided by it (integer division; the rule's range is on the typed number);
//   - a choice: index + offset, or, with `codes`, the code at the index (a value without a code shows no
//     selection); with `bit`, the choice 0/1 clears or sets that bit of the field and keeps the others;
//   - a number range that depends on another field: `rangeBy` picks `ranges[value of that field]` (a value
//     beyond the table fails the step).
// Steps without a control:
//   - CheckStep: a check across fields with its full message, failing when all its conditions hold over the
//     values copied so far (so it runs at its place in the order);
//   - SetStep: sets a field to a value when any of its conditions holds (a flag forced on after the page's
//     values were taken).
// Any step can run only when its `when` conditions all hold over the values copied so far (the DNS edits
// only when "指定" was chosen); a skipped step leaves its field as it is.
//
// Adding an area: write a function returning its pages' plans (see router_plans.cpp, device_clock.cpp) with
// the step builders below; a page with special behaviour keeps it in its Qt class and uses the plan for the
// rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "settings/engine/field.h"
#include "settings/engine/settings_record.h"

namespace kvx::settings {

enum class Control { kEdit, kDialEdit, kMaskedEdit, kCombo, kRadio, kCheck, kSpin, kNone };
enum class Input { kText, kNumber, kChoice, kCheck, kSet };
enum class Rule { kNone, kIpAddress, kNumberRange, kPhoneNumber, kWepKey, kNotEmpty };

// Text limit of the key-filtered address and number edits.
constexpr int kDialEditLimit = 18;
// Text limit of the edits for names, accounts, keys and server names; the device keeps 64 bytes of each,
// and the loads read them up to this length.
constexpr int kLongTextLimit = 64;

// A test of one field's value in the record being filled.
struct Condition {
    enum class Test { kEquals, kDiffers, kEmpty, kNotEmpty };
    Field field;
    Test test = Test::kEquals;
    std::int64_t value = 0;

    bool holds(const SettingsRecord& record) const;
};
Condition Is(Field field, std::int64_t value);
Condition IsNot(Field field, std::int64_t value);
Condition IsEmpty(Field field);
Condition IsNotEmpty(Field field);

struct NumberRange {
    std::int64_t min = 0, max = 0;
};

// Spin arrows of a number edit: one step up or down, wrapping from max to min and back.
struct SpinRange {
    std::int64_t min = 0, max = 0;
};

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
    std::vector<std::int64_t> codes; // kChoice: field value = codes[index] (offset unused)
    int bit = -1;                    // kChoice: the choice clears (0) or sets (1) this bit of the field
    std::int64_t scale = 1;          // kNumber: shown = field * scale, stored = typed / scale
    Field rangeBy;                   // kNumberRange: the field whose value picks the range
    std::vector<NumberRange> ranges; //   ... from this table
    SpinRange spin;                  // kSpin: the wrap-around range of the arrows (shown values)
    int limit = 0;                   // edits: most characters the control takes (0: none given)
    std::vector<Condition> when;     // the step runs only when all of these hold
    std::vector<Condition> conditions;  // kCheck: fails when all hold; kSet: sets when any holds
    std::string message;             // kCheck: the full message
    std::int64_t setValue = 0;       // kSet

    SaveStep& named(std::string name) {
        widget = std::move(name);
        return *this;
    }
    SaveStep& onlyWhen(std::vector<Condition> all) {
        when = std::move(all);
        return *this;
    }
    SaveStep& limitedTo(int characters) {
        limit = characters;
        return *this;
    }
    SaveStep& scaledBy(std::int64_t factor) {
        scale = factor;
        return *this;
    }
    // The number's range is ranges[value of `by`].
    SaveStep& rangeFrom(Field by, std::vector<NumberRange> table) {
        rangeBy = std::move(by);
        ranges = std::move(table);
        return *this;
    }
    // Spin arrows that wrap around min..max in shown values.
    SaveStep& spinning(std::int64_t low, std::int64_t high) {
        control = Control::kSpin;
        spin = {low, high};
        return *this;
    }
};

// A text edit whose text passes only the encoding check.
SaveStep TextStep(Field field, std::string item, int limit);
// A text edit checked with the given rule.
SaveStep RuleStep(Field field, std::string item, Rule rule, int limit);
// A key-filtered address edit checked with IsValidIpAddress (no mask).
SaveStep AddressStep(Field field, std::string item);
// A key-filtered telephone-number edit checked with IsValidPhoneNumber.
SaveStep PhoneStep(Field field, std::string item, int limit);
// A key-filtered number edit checked with IsNumberInRange.
SaveStep NumberStep(Field field, std::string item, std::int64_t min, std::int64_t max);
// A combo box, radio group or check box: value = index + offset.
SaveStep ChoiceStep(Field field, Control control, std::string item, std::vector<std::string> items,
                    int offset = 0);
// A combo box or radio group whose index stands for a code: value = codes[index].
SaveStep CodeStep(Field field, Control control, std::string item, std::vector<std::string> items,
                  std::vector<std::int64_t> codes);
// A radio pair (items[0] clears, items[1] sets) for one bit of a field.
SaveStep BitStep(Field field, int bit, std::string widget, std::string item, std::vector<std::string> items);
// A radio group "無効" (0) / "有効" (1).
SaveStep SwitchStep(Field field, std::string item);
// A check across fields: `message` when all conditions hold.
SaveStep CheckStep(std::string message, std::vector<Condition> all);
// field = value when any of the conditions holds.
SaveStep SetStep(Field field, std::int64_t value, std::vector<Condition> any);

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
    std::vector<int> helpContexts{};  // when given: the context of each page, in page order
    std::vector<int> saveOrder{};     // when given: the page indices in the order OK saves them
    // Checks across pages (CheckStep), run by OK over the values the sheet would store once every visited
    // page was saved without error, so that a rule between two pages holds whichever of them was visited.
    std::vector<SaveStep> checks{};
};

// The help context for the active page, 0 (no help) for an index beyond the sheet's pages.
int HelpContext(const SheetPlan& sheet, int pageIndex);

// The page indices in the order OK saves them (the page order unless the plan gives another).
std::vector<int> SaveOrder(const SheetPlan& sheet);

// What a widget holds: the text of an edit (UTF-8) or the index of a combo box, radio group or check box.
using PageValue = std::variant<std::string, int>;
using PageValues = std::map<std::string, PageValue, std::less<>>;

struct PageCheck {
    int errorCount = 0;   // 0 or 1
    std::string message;  // the input message of the failing step
    std::string widget;   // the failing step's widget (empty for a check across fields)
};

enum class OnInvalid { kStop, kSkip };

// Copies the values into `target` in the plan's order (widgets missing from `values` are left out).
PageCheck ApplyPageValues(const PagePlan& plan, const PageValues& values, SettingsRecord& target,
                          OnInvalid onInvalid = OnInvalid::kStop);

// The first of the sheet's checks across pages that fails over `record` (its message, no widget); errorCount 0
// when all pass.
PageCheck CheckAcrossPages(const SheetPlan& sheet, const SettingsRecord& record);

// What each widget of the plan shows for `source` (FillControls): texts decoded for display, numbers in
// decimal (times their scale), choices as value - offset or the index of the code, bits as 0/1.
PageValues PageValuesOf(const PagePlan& plan, const SettingsRecord& source);

// The first of the step's `when` conditions that does not hold over `record`, nullptr when all hold: while
// one fails the window disables the step's control and SavePage stores nothing from it.
const Condition* UnmetCondition(const SaveStep& step, const SettingsRecord& record);

// 0 when the device bytes pass the step's rule, else 1. `target` supplies the field a range depends on.
int CheckStepRule(const SaveStep& step, std::string_view deviceText, const SettingsRecord& target);

// The value after one spin arrow press (+1 or -1) from `shown`, wrapping within the step's spin range; a
// shown value outside the range first counts as the nearer end of it.
std::int64_t SpinValue(const SaveStep& step, std::int64_t shown, int direction);

// "<item>の入力に間違いがあります。"
std::string InputMessage(std::string_view item);

}  // namespace kvx::settings
