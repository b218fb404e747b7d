/*
 * Builds save plans from step constructors and runs them both ways. PageValuesOf turns record
 * fields into the values a page's widgets show, and ApplyPageValues takes widget values back into
 * a record through each step's when-conditions, rules, choices and scale. Steps run in plan order
 * against the target record, so an earlier step's write can change whether a later step's
 * conditions hold. Checks within a plan and across a sheet report the first failing message as a
 * PageCheck; an empty PageCheck means nothing failed.
 */
#include "settings/engine/page_plan.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <utility>

#include "settings/engine/item_lists.h"
#include "settings/engine/reply_value.h"
#include "settings/engine/text_input.h"
#include "settings/engine/validators.h"

namespace kvx::settings {

namespace {

// A step's widget name defaults to its field's name, so values are keyed by field names unless a
// step sets widget itself, as BitStep does.
SaveStep Step(Field field, Control control, Input input, std::string item) {
    SaveStep step;
    step.widget = field.name();
    step.field = std::move(field);
    step.control = control;
    step.input = input;
    step.item = std::move(item);
    return step;
}

// A page value is either a text or an int index, and each is turned into the other when a step
// expects the other kind; for example, index 3 reads as "3".
std::string TextOf(const PageValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return std::to_string(std::get<int>(value));
}

// A text value counts as its decimal number, so "2" selects index 2.
int IndexOf(const PageValue& value) {
    if (const auto* index = std::get_if<int>(&value)) return *index;
    return static_cast<int>(DecimalValue(std::get<std::string>(value)));
}

// all_of over an empty list holds, so a step without when-conditions always runs.
bool AllHold(const std::vector<Condition>& conditions, const SettingsRecord& record) {
    return std::all_of(conditions.begin(), conditions.end(),
                       [&](const Condition& c) { return c.holds(record); });
}

// any_of over an empty list does not hold, so a set step with no conditions never sets.
bool AnyHolds(const std::vector<Condition>& conditions, const SettingsRecord& record) {
    return std::any_of(conditions.begin(), conditions.end(),
                       [&](const Condition& c) { return c.holds(record); });
}

// Stores a choice's index into the field; false when the index has no value (no code for it).
bool StoreChoice(const SaveStep& step, int index, SettingsRecord& target) {
    // A bit step sets or clears one bit and leaves the others. For example, with bit 2, index 1 on
    // value 3 gives 7, and index 0 on 7 gives 3.
    if (step.bit >= 0) {
        const std::int64_t mask = std::int64_t{1} << step.bit;
        const std::int64_t value = step.field.number(target);
        step.field.setNumber(target, index != 0 ? (value | mask) : (value & ~mask));
        return true;
    }
    if (!step.codes.empty()) {
        // A code step stores the code at the chosen index; an index outside the codes, such as -1,
        // is refused.
        if (index < 0 || static_cast<std::size_t>(index) >= step.codes.size()) return false;
        step.field.setNumber(target, step.codes[static_cast<std::size_t>(index)]);
        return true;
    }
    // A plain choice stores index plus offset; for example, offset 2 and index 3 store 5.
    step.field.setNumber(target, index + step.choiceOffset);
    return true;
}

int ShownChoice(const SaveStep& step, const SettingsRecord& source) {
    const std::int64_t value = step.field.number(source);
    // Reverses StoreChoice: it returns the bit itself, the position of the held code (-1 when none
    // matches) or the value minus the offset.
    if (step.bit >= 0) return static_cast<int>((value >> step.bit) & 1);
    if (!step.codes.empty()) {
        const auto found = std::find(step.codes.begin(), step.codes.end(), value);
        return found == step.codes.end() ? -1 : static_cast<int>(found - step.codes.begin());
    }
    // A value held beyond any index (the device reported more than the field's width) shows no selection.
    const std::int64_t index = value - step.choiceOffset;
    return index >= 0 && index <= std::numeric_limits<int>::max() ? static_cast<int>(index) : -1;
}

// A number as its edit shows it: times the step's scale, or as it is held when that would not fit.
std::string ShownNumber(const SaveStep& step, const SettingsRecord& source) {
    std::int64_t shown = 0;
    // For example, 30 with scale 60 shows "1800"; a product past 64 bits shows the held text
    // unscaled instead of a wrapped number.
    if (__builtin_mul_overflow(step.field.number(source), step.scale, &shown)) return step.field.text(source);
    return std::to_string(shown);
}

}  // namespace

bool Condition::holds(const SettingsRecord& record) const {
    // Equality tests compare the field as a number, and emptiness tests compare it as text.
    switch (test) {
        case Test::kEquals:
            return field.number(record) == value;
        case Test::kDiffers:
            return field.number(record) != value;
        case Test::kEmpty:
            return field.text(record).empty();
        case Test::kNotEmpty:
            return !field.text(record).empty();
    }
    // Reached only for a Test outside the four listed, which never holds.
    return false;
}

Condition Is(Field field, std::int64_t value) { return {std::move(field), Condition::Test::kEquals, value}; }
Condition IsNot(Field field, std::int64_t value) {
    return {std::move(field), Condition::Test::kDiffers, value};
}
Condition IsEmpty(Field field) { return {std::move(field), Condition::Test::kEmpty, 0}; }
Condition IsNotEmpty(Field field) { return {std::move(field), Condition::Test::kNotEmpty, 0}; }

SaveStep TextStep(Field field, std::string item, int limit) {
    SaveStep step = Step(std::move(field), Control::kEdit, Input::kText, std::move(item));
    step.limit = limit;
    return step;
}

SaveStep RuleStep(Field field, std::string item, Rule rule, int limit) {
    SaveStep step = TextStep(std::move(field), std::move(item), limit);
    step.rule = rule;
    return step;
}

SaveStep AddressStep(Field field, std::string item) {
    SaveStep step = Step(std::move(field), Control::kDialEdit, Input::kText, std::move(item));
    step.rule = Rule::kIpAddress;
    step.limit = kDialEditLimit;
    return step;
}

SaveStep PhoneStep(Field field, std::string item, int limit) {
    SaveStep step = Step(std::move(field), Control::kDialEdit, Input::kText, std::move(item));
    step.rule = Rule::kPhoneNumber;
    step.limit = limit;
    return step;
}

// The range is checked on the typed text, before ApplyPageValues divides it by the scale and
// stores it.
SaveStep NumberStep(Field field, std::string item, std::int64_t min, std::int64_t max) {
    SaveStep step = Step(std::move(field), Control::kDialEdit, Input::kNumber, std::move(item));
    step.rule = Rule::kNumberRange;
    step.min = min;
    step.max = max;
    step.limit = kDialEditLimit;
    return step;
}

SaveStep ChoiceStep(Field field, Control control, std::string item, std::vector<std::string> items,
                    int offset) {
    SaveStep step = Step(std::move(field), control, Input::kChoice, std::move(item));
    step.items = std::move(items);
    step.choiceOffset = offset;
    return step;
}

SaveStep CodeStep(Field field, Control control, std::string item, std::vector<std::string> items,
                  std::vector<std::int64_t> codes) {
    // Codes take precedence over the offset in both StoreChoice and ShownChoice.
    SaveStep step = ChoiceStep(std::move(field), control, std::move(item), std::move(items));
    step.codes = std::move(codes);
    return step;
}

// Several bit steps can share one field, one per bit, so each needs its own widget name rather
// than the field's.
SaveStep BitStep(Field field, int bit, std::string widget, std::string item, std::vector<std::string> items) {
    SaveStep step = ChoiceStep(std::move(field), Control::kRadio, std::move(item), std::move(items));
    step.bit = bit;
    step.widget = std::move(widget);
    return step;
}

SaveStep SwitchStep(Field field, std::string item) {
    return ChoiceStep(std::move(field), Control::kRadio, std::move(item), SwitchItems());
}

// A check step has no widget and fails the page when all its conditions hold, so the conditions
// describe the bad case.
SaveStep CheckStep(std::string message, std::vector<Condition> all) {
    SaveStep step;
    step.control = Control::kNone;
    step.input = Input::kCheck;
    step.message = std::move(message);
    step.conditions = std::move(all);
    return step;
}

// A set step writes a fixed number when any condition holds, and later steps then read that value
// from the record.
SaveStep SetStep(Field field, std::int64_t value, std::vector<Condition> any) {
    SaveStep step;
    step.field = std::move(field);
    step.control = Control::kNone;
    step.input = Input::kSet;
    step.setValue = value;
    step.conditions = std::move(any);
    return step;
}

int HelpContext(const SheetPlan& sheet, int pageIndex) {
    // A page outside the sheet gets 0.
    if (pageIndex < 0 || pageIndex >= static_cast<int>(sheet.pages.size())) return 0;
    // Explicit helpContexts take precedence, and a page beyond a short list gets 0. Otherwise page
    // i gets helpBase + i, so base 100 and page 2 give 102.
    if (!sheet.helpContexts.empty()) {
        const auto index = static_cast<std::size_t>(pageIndex);
        return index < sheet.helpContexts.size() ? sheet.helpContexts[index] : 0;
    }
    return sheet.helpBase + pageIndex;
}

std::vector<int> SaveOrder(const SheetPlan& sheet) {
    // Without an explicit order, pages save in index order 0, 1, 2 and so on.
    if (!sheet.saveOrder.empty()) return sheet.saveOrder;
    std::vector<int> order(sheet.pages.size());
    std::iota(order.begin(), order.end(), 0);
    return order;
}

int CheckStepRule(const SaveStep& step, std::string_view text, const SettingsRecord& target) {
    // Returns 0 when the text passes and nonzero when it fails; a rule not listed fails.
    switch (step.rule) {
        case Rule::kNone:
            return 0;
        case Rule::kIpAddress:
            return IsValidIpAddress(text, 0);
        case Rule::kNumberRange: {
            if (!step.rangeBy) return IsNumberInRange(text, step.min, step.max);
            const std::int64_t by = step.rangeBy.number(target);
            // The range can depend on another field: that field's value picks one of ranges, and a
            // value with no range fails.
            if (by < 0 || static_cast<std::size_t>(by) >= step.ranges.size()) return 1;
            const NumberRange& range = step.ranges[static_cast<std::size_t>(by)];
            return IsNumberInRange(text, range.min, range.max);
        }
        case Rule::kPhoneNumber:
            return IsValidPhoneNumber(text);
        case Rule::kWepKey:
            return IsValidWepKey(text);
        case Rule::kNotEmpty:
            return text.empty() ? 1 : 0;
    }
    return 1;
}

std::int64_t SpinValue(const SaveStep& step, std::int64_t shown, int direction) {
    // A scale of 0 or less counts as 1, so the divisions below never divide by zero.
    const std::int64_t scale = step.scale > 0 ? step.scale : 1;
    const std::int64_t low = step.spin.min / scale;
    const std::int64_t high = step.spin.max / scale;
    // A typed value outside the range counts from the nearest end of it, so that one press never jumps
    // across the whole range from a value that was only a little too large or too small.
    std::int64_t value = std::clamp(shown / scale, low, high) + (direction > 0 ? 1 : -1);
    // Stepping past either end wraps around. For example, with spin 10 to 50 and scale 10, shown
    // 55 clamps to 5, plus 1 gives 6, wraps to 1 and returns 10.
    if (value > high) value = low;
    if (value < low) value = high;
    return value * scale;
}

// Returns the first when-condition that fails, so the caller can tell why a step is off; null when
// all hold, including an empty list.
const Condition* UnmetCondition(const SaveStep& step, const SettingsRecord& record) {
    const auto unmet = std::find_if(step.when.begin(), step.when.end(),
                                    [&](const Condition& c) { return !c.holds(record); });
    return unmet == step.when.end() ? nullptr : &*unmet;
}

std::string InputMessage(std::string_view item) { return std::string(item) + "の入力に間違いがあります。"; }

PageCheck ApplyPageValues(const PagePlan& plan, const PageValues& values, SettingsRecord& target,
                          OnInvalid onInvalid) {
    for (const SaveStep& step : plan.steps) {
        // when is tested against the target as earlier steps have left it, not against the record
        // the page was filled from.
        if (!AllHold(step.when, target)) continue;
        if (step.input == Input::kCheck) {
            // The first check whose conditions all hold stops the page with its message and no
            // widget to focus.
            if (AllHold(step.conditions, target)) return {1, step.message, {}};
            continue;
        }
        if (step.input == Input::kSet) {
            if (AnyHolds(step.conditions, target)) step.field.setNumber(target, step.setValue);
            continue;
        }
        const auto found = values.find(step.widget);
        // A widget missing from values leaves its field as it was, so a partial set of values
        // changes only what it names.
        if (found == values.end()) continue;
        if (step.input == Input::kChoice) {
            if (!StoreChoice(step, IndexOf(found->second), target)) {
                // With kSkip the old value stays and the loop goes on; otherwise the first bad
                // step stops the page with its message and widget.
                if (onInvalid == OnInvalid::kSkip) continue;
                return {1, InputMessage(step.item), step.widget};
            }
            continue;
        }
        // Input is converted to device text first; a text that cannot be converted fails the same
        // way as one that breaks the rule.
        const std::optional<std::string> device = DeviceTextFromInput(TextOf(found->second));
        if (!device || CheckStepRule(step, *device, target) != 0) {
            if (onInvalid == OnInvalid::kSkip) continue;
            return {1, InputMessage(step.item), step.widget};
        }
        if (step.input == Input::kNumber) {
            // The scale divides back what PageValuesOf multiplied: "1800" with scale 60 stores 30,
            // and integer division drops a remainder, so "90" stores 1.
            step.field.setNumber(target, DecimalValue(*device) / (step.scale > 0 ? step.scale : 1));
        } else {
            step.field.setText(target, *device);
        }
    }
    return {};
}

PageCheck CheckAcrossPages(const SheetPlan& sheet, const SettingsRecord& record) {
    for (const SaveStep& check : sheet.checks) {
        // The first check whose when-conditions and conditions all hold on the record decides the
        // result.
        if (AllHold(check.when, record) && AllHold(check.conditions, record)) return {1, check.message, {}};
    }
    return {};
}

PageValues PageValuesOf(const PagePlan& plan, const SettingsRecord& source) {
    PageValues values;
    for (const SaveStep& step : plan.steps) {
        // Check and set steps have no control and give no value.
        if (step.control == Control::kNone) continue;
        if (step.input == Input::kChoice) {
            values[step.widget] = ShownChoice(step, source);
        } else if (step.input == Input::kNumber && step.scale != 1) {
            values[step.widget] = ShownNumber(step, source);
        } else {
            // Texts, and numbers at scale 1, are shown through DisplayTextFromDevice, the
            // counterpart of DeviceTextFromInput in ApplyPageValues.
            values[step.widget] = DisplayTextFromDevice(step.field.text(source));
        }
    }
    return values;
}

}  // namespace kvx::settings
