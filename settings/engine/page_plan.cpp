#include "settings/engine/page_plan.h"

#include <optional>
#include <utility>

#include "platform/cp932.h"
#include "settings/engine/item_lists.h"
#include "settings/engine/reply_value.h"
#include "settings/engine/text_input.h"
#include "settings/engine/validators.h"

namespace kvx::settings {

namespace {

SaveStep Step(Field field, Control control, Input input, std::string item) {
    SaveStep step;
    step.widget = field.name();
    step.field = std::move(field);
    step.control = control;
    step.input = input;
    step.item = std::move(item);
    return step;
}

std::string TextOf(const PageValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    return std::to_string(std::get<int>(value));
}

int IndexOf(const PageValue& value) {
    if (const auto* index = std::get_if<int>(&value)) return *index;
    return static_cast<int>(DecimalValue(std::get<std::string>(value)));
}

}  // namespace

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

SaveStep SwitchStep(Field field, std::string item) {
    return ChoiceStep(std::move(field), Control::kRadio, std::move(item), SwitchItems());
}

int HelpContext(const SheetPlan& sheet, int pageIndex) {
    if (pageIndex < 0 || pageIndex >= static_cast<int>(sheet.pages.size())) return 0;
    return sheet.helpBase + pageIndex;
}

int CheckStepRule(const SaveStep& step, std::string_view deviceText) {
    const std::string_view text = platform::cp932Prefix(deviceText, step.ruleLength);
    switch (step.rule) {
        case Rule::kNone:
            return 0;
        case Rule::kIpAddress:
            return IsValidIpAddress(text, 0);
        case Rule::kNumberRange:
            return IsNumberInRange(text, step.min, step.max);
        case Rule::kPhoneNumber:
            return IsValidPhoneNumber(text);
        case Rule::kWepKey:
            return IsValidWepKey(text);
    }
    return 1;
}

std::string InputMessage(std::string_view item) { return std::string(item) + "の入力に間違いがあります。"; }

PageCheck ApplyPageValues(const PagePlan& plan, const PageValues& values, SettingsRecord& target,
                          OnInvalid onInvalid) {
    for (const SaveStep& step : plan.steps) {
        const auto found = values.find(step.widget);
        if (found == values.end()) continue;
        if (step.input == Input::kChoice) {
            step.field.setNumber(target, IndexOf(found->second) + step.choiceOffset);
            continue;
        }
        const std::optional<std::string> device = DeviceTextFromInput(TextOf(found->second));
        if (!device || CheckStepRule(step, *device) != 0) {
            if (onInvalid == OnInvalid::kSkip) continue;
            return {1, InputMessage(step.item), step.widget};
        }
        if (step.input == Input::kNumber) {
            step.field.setNumber(target, DecimalValue(*device));
        } else {
            step.field.setText(target, *device);
        }
    }
    return {};
}

PageValues PageValuesOf(const PagePlan& plan, const SettingsRecord& source) {
    PageValues values;
    for (const SaveStep& step : plan.steps) {
        if (step.input == Input::kChoice) {
            values[step.widget] = static_cast<int>(step.field.number(source) - step.choiceOffset);
        } else {
            values[step.widget] = DisplayTextFromDevice(step.field.text(source));
        }
    }
    return values;
}

}  // namespace kvx::settings
