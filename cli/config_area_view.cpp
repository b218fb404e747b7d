/*
 * Implements AreaView, which matches the fields a settings area reads or writes in one mode to the
 * page-plan steps that edit them, and uses those plans both to show values and to stage typed
 * values into a record. The constructor expands each page into one plan per group when the page
 * has a group switch, then binds each field to its first editing step; later calls reach that step
 * through the page, group and step indices held in ConfigField. stageValues sorts values by page
 * and group and saves each page through stagePage in the sheet's save order, on a copy that is
 * committed only when the page accepts it. The checks across pages run only when no page refused,
 * and WriteValueRefusals prints the result.
 */
#include "cli/config_area_view.h"

#include <algorithm>
#include <map>
#include <optional>

#include "platform/cp932.h"
#include "settings/areas/record_parts.h"
#include "settings/areas/secret_fields.h"
#include "settings/engine/text_input.h"

namespace kvx::cli {

namespace {

using settings::Control;
using settings::Input;
using settings::PageValues;
using settings::Rule;
using settings::SaveStep;

// The word a choice command ends in: "router nat enable\r" -> "enable".
std::string LastWord(std::string command) {
    while (!command.empty() && (command.back() == '\r' || command.back() == ' ')) command.pop_back();
    // Trailing spaces and CRs are trimmed first so rfind finds the space before the last word; a
    // command without a space is returned whole.
    const std::size_t space = command.rfind(' ');
    return space == std::string::npos ? command : command.substr(space + 1);
}

// The words of the store row that sends one whole command per value of the field, in this mode.
std::vector<std::string> ChoiceWords(const settings::AreaTable& table, int mode,
                                     const settings::Field& field) {
    // The first row wins that applies in this mode, lists choices, and has this field (matched by
    // name) as its first field; with no such row the result is empty and the field is shown by
    // number.
    for (const settings::StoreRow& row : table.store) {
        if (!row.modes.has(mode) || row.choices.empty() || row.fields.empty()) continue;
        if (row.fields.front().name() != field.name()) continue;
        std::vector<std::string> words;
        // Words keep the position of their command, so value n of the field is words[n] in
        // valueText, describe and ChoiceIndex.
        for (const std::string& command : row.choices) words.push_back(LastWord(command));
        return words;
    }
    return {};
}

std::string Joined(const std::vector<std::string>& words, const char* separator) {
    std::string text;
    for (const std::string& word : words) {
        // Empty words are skipped so no separator doubles: {"a", "", "b"} joined with "|" gives
        // "a|b".
        if (word.empty()) continue;
        if (!text.empty()) text += separator;
        text += word;
    }
    return text;
}

bool IsChoice(const SaveStep& step) { return step.input == Input::kChoice; }

// A step the user edits through a control (not a check across fields, not a value set by a rule).
bool IsEditable(const SaveStep& step) {
    return step.control != Control::kNone &&
           (step.input == Input::kText || step.input == Input::kNumber || step.input == Input::kChoice);
}

// A check box holds 0 and 1 under its one label; the other choices have one item per value.
int ItemCount(const SaveStep& step) {
    // A check box always counts two items, 0 and 1, whatever its items list holds.
    return step.control == Control::kCheck ? 2 : static_cast<int>(step.items.size());
}

std::optional<std::int64_t> Decimal(std::string_view text) {
    // At most nine digits keeps the value below one billion, so it cannot overflow; signs, spaces
    // and empty text give nullopt.
    if (text.empty() || text.size() > 9) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The index of the combo box or radio group for a value as the user wrote it; nullopt when no item stands
// for it.
std::optional<int> ChoiceIndex(const ConfigField& field, const SaveStep& step, const std::string& text) {
    // With words, the value is the word's position in the list; without them, the text must be a
    // plain decimal.
    std::optional<std::int64_t> value;
    if (!field.words.empty()) {
        const auto found = std::find(field.words.begin(), field.words.end(), text);
        // An empty text is never taken, even where some value has an empty word.
        if (found != field.words.end() && !text.empty()) value = found - field.words.begin();
    } else {
        value = Decimal(text);
    }
    if (!value) return std::nullopt;
    // Without codes, the index is value minus offset: with offset 1, value 3 selects item 2. With
    // codes, the index is the code's position, or -1 when the value is not listed.
    std::int64_t index = *value - step.choiceOffset;
    if (!step.codes.empty()) {
        const auto code = std::find(step.codes.begin(), step.codes.end(), *value);
        index = code == step.codes.end() ? -1 : code - step.codes.begin();
    }
    // The index must land on an item; ItemCount gives the bound, 2 for a check box.
    if (index < 0 || index >= ItemCount(step)) return std::nullopt;
    return static_cast<int>(index);
}

// A field edited bit by bit: each of its bit steps gets the bit of the number typed. False when the text is
// no number or sets a bit no step edits differently from the field's present value.
bool StageBits(const ConfigField& field, const settings::PagePlan& page, const std::string& text,
               const settings::SettingsRecord& work, PageValues& controls) {
    const std::optional<std::int64_t> number = Decimal(text);
    if (!number) return false;
    // The mask gathers the bits any bit step edits: steps on bits 0 and 2 give 5.
    std::int64_t mask = 0;
    for (const int index : field.bitSteps)
        mask |= std::int64_t{1} << page.steps[static_cast<std::size_t>(index)].bit;
    // Bits outside the mask must match the record: with a present value of 8 and mask 5, typed 13
    // passes (13 & ~5 = 8), typed 2 is refused.
    if ((*number & ~mask) != (field.field.number(work) & ~mask)) return false;
    for (const int index : field.bitSteps) {
        const SaveStep& step = page.steps[static_cast<std::size_t>(index)];
        // Each bit step's widget gets 0 or 1, the bit of the typed number at that step's position.
        controls[step.widget] = static_cast<int>((*number >> step.bit) & 1);
    }
    return true;
}

}  // namespace

AreaView::AreaView(const settings::AreaEntry& entry, int mode, int routerActionIsRouter)
    : entry_(&entry), mode_(mode), plan_(entry.plan(mode, routerActionIsRouter)) {
    // Without a groups function the area has no group switches and each page keeps its one plan.
    const std::vector<settings::GroupSwitch> groups =
        entry.groups ? entry.groups() : std::vector<settings::GroupSwitch>{};
    for (const settings::PagePlan& page : plan_.pages) {
        std::vector<settings::PagePlan> plans;
        // pagePlans_ gets exactly one entry per sheet page, in the same order, so a field's page
        // index is also a page index of plan_ and of SaveOrder.
        if (const settings::GroupSwitch* switched = settings::FindGroupSwitch(groups, page.className)) {
            for (int group = 0; group < switched->groupCount(); ++group)
                plans.push_back(switched->plan(group));
        } else {
            plans.push_back(page);
        }
        pagePlans_.push_back(std::move(plans));
    }

    const settings::AreaTable& table = entry.table();
    for (const settings::AreaField& area : settings::AreaFields(table, mode)) {
        // Each field starts unbound (page -1, step -1) with its choice words; bind fills in the
        // indices before the field is stored, so fields_ keeps the order of AreaFields.
        ConfigField field{area.key, area.field, -1, 0, -1, {}, ChoiceWords(table, mode, area.field)};
        bind(field);
        fields_.push_back(std::move(field));
    }
}

void AreaView::bind(ConfigField& field) const {
    // A step edits the field when it is editable and its record field has the same name.
    const auto edits = [&field](const SaveStep& step) {
        return IsEditable(step) && step.field.name() == field.field.name();
    };
    // Pages are scanned in order and groups within each page; the first plan holding an editing
    // step wins, and later plans editing the same field are not bound.
    for (std::size_t p = 0; p < pagePlans_.size(); ++p) {
        for (std::size_t g = 0; g < pagePlans_[p].size(); ++g) {
            const std::vector<SaveStep>& steps = pagePlans_[p][g].steps;
            const auto first = std::find_if(steps.begin(), steps.end(), edits);
            if (first == steps.end()) continue;
            field.page = static_cast<int>(p);
            field.group = static_cast<int>(g);
            field.step = static_cast<int>(first - steps.begin());
            // A step with no bit number binds the field to that one step.
            if (first->bit < 0) return;
            // A bit field collects every editing bit step of the same plan from the first onward,
            // so bitSteps always starts with step.
            for (auto step = first; step != steps.end(); ++step) {
                if (step->bit >= 0 && edits(*step))
                    field.bitSteps.push_back(static_cast<int>(step - steps.begin()));
            }
            return;
        }
    }
}

const ConfigField* AreaView::find(std::string_view key) const {
    // Linear search by key; the first field with that key is returned.
    const auto found =
        std::find_if(fields_.begin(), fields_.end(), [key](const ConfigField& f) { return f.key == key; });
    return found == fields_.end() ? nullptr : &*found;
}

const SaveStep* AreaView::stepOf(const ConfigField& field) const {
    // A page of -1 marks a field no step edits.
    if (field.page < 0) return nullptr;
    return &pageOf(field).steps[static_cast<std::size_t>(field.step)];
}

const settings::PagePlan& AreaView::pageOf(const ConfigField& field) const {
    // The indices are not checked: the caller must pass a bound field, as stepOf does.
    return pagePlans_[static_cast<std::size_t>(field.page)][static_cast<std::size_t>(field.group)];
}

bool AreaView::isSecret(const ConfigField& field) const {
    const SaveStep* step = stepOf(field);
    // An unbound field can still be secret through its table, so it is hidden even without a
    // control.
    return (step != nullptr && step->control == Control::kMaskedEdit) ||
           settings::IsSecretField(entry_->table(), field.field);
}

std::string AreaView::valueText(const ConfigField& field, const settings::SettingsRecord& record) const {
    // A secret shows its text to nobody, here as in the window's masked edits.
    if (isSecret(field)) return std::string(kHiddenValue);
    // A word is used only for a value inside the list whose word is not empty; any other value
    // falls through to the plain forms below.
    if (!field.words.empty()) {
        const std::int64_t value = field.field.number(record);
        if (value >= 0 && value < static_cast<std::int64_t>(field.words.size()) &&
            !field.words[static_cast<std::size_t>(value)].empty()) {
            return field.words[static_cast<std::size_t>(value)];
        }
    }
    const SaveStep* step = stepOf(field);
    // Choices skip this path because their control holds an item index, not a text; edits show the
    // page's own text, such as a scaled number.
    if (step != nullptr && !IsChoice(*step)) {
        const PageValues shown = settings::PageValuesOf(pageOf(field), record);
        const auto value = shown.find(step->widget);
        if (value != shown.end() && std::holds_alternative<std::string>(value->second))
            return std::get<std::string>(value->second);
    }
    // Last resort: the record's raw text, converted for display.
    return settings::DisplayTextFromDevice(field.field.text(record));
}

std::string AreaView::describe(const ConfigField& field) const {
    const SaveStep* step = stepOf(field);
    if (step == nullptr) return "read only";
    // Bit steps are listed by bit number, not step order: steps on bits 2 and 0 read "bits 0|2".
    if (!field.bitSteps.empty()) {
        std::vector<int> numbers;
        for (const int bitStep : field.bitSteps)
            numbers.push_back(pageOf(field).steps[static_cast<std::size_t>(bitStep)].bit);
        std::sort(numbers.begin(), numbers.end());
        std::vector<std::string> bits;
        for (const int bit : numbers) bits.push_back(std::to_string(bit));
        return "number, bits " + Joined(bits, "|") + " each 0 or 1, other bits as they are";
    }
    if (IsChoice(*step)) {
        std::vector<std::string> offered;
        for (int index = 0; index < ItemCount(*step); ++index) {
            // Each item's value is its code, or its index plus offset: offset 1 gives values 1, 2
            // and so on.
            const std::int64_t value = step->codes.empty() ? index + step->choiceOffset
                                                           : step->codes[static_cast<std::size_t>(index)];
            if (field.words.empty()) {
                offered.push_back(std::to_string(value));
            } else if (value >= 0 && value < static_cast<std::int64_t>(field.words.size())) {
                offered.push_back(field.words[static_cast<std::size_t>(value)]);
            }
        }
        // Plain numbered choices of more than two items read as a range: 14 items from offset 1
        // give "1-14"; two items stay "0|1".
        if (field.words.empty() && step->codes.empty() && offered.size() > 2)
            return offered.front() + "-" + offered.back();
        return Joined(offered, "|");
    }
    std::string kind;
    switch (step->rule) {
        case Rule::kNone:
            kind = "text";
            break;
        case Rule::kIpAddress:
            kind = "address";
            break;
        case Rule::kNumberRange:
            // With ranges, the bounds depend on another field, so that field's name is given
            // instead of min and max.
            kind = step->ranges.empty()
                       ? "number " + std::to_string(step->min) + "-" + std::to_string(step->max)
                       : "number, its range set by " + settings::FieldKey(step->rangeBy.name());
            break;
        case Rule::kNotEmpty:
            kind = "text, not empty";
            break;
        case Rule::kPhoneNumber:
            kind = "telephone number";
            break;
        case Rule::kWepKey:
            kind = "WEP key (5 characters, or 0x and 10 hexadecimal digits)";
            break;
    }
    if (step->limit > 0) kind += ", at most " + std::to_string(step->limit) + " bytes";
    return kind;
}

std::vector<ValueRefusal> AreaView::stageValues(const std::vector<FieldValue>& values,
                                                settings::SettingsRecord& work) const {
    // By page and group.
    std::map<std::pair<int, int>, std::vector<const FieldValue*>> byPage;
    // Fields no page edits land under (-1, 0); values for the same field stay in the order given,
    // and the later one overwrites the earlier in the page's controls.
    for (const FieldValue& value : values) byPage[{value.field->page, value.field->group}].push_back(&value);

    std::vector<ValueRefusal> refusals;
    // Each value for a field shown only is refused on its own line, naming the field.
    for (const FieldValue* value : byPage[{-1, 0}]) {
        const std::string named = name() + "." + value->field->key;
        refusals.push_back({named + " is read only", {named}});
    }
    // The pages in the order the window's OK saves them; on a group-switch page each group given is saved
    // as OK saves the group shown, with its messages.
    for (const int pageIndex : settings::SaveOrder(plan_)) {
        const std::vector<settings::PagePlan>& plans = pagePlans_[static_cast<std::size_t>(pageIndex)];
        for (int group = 0; group < static_cast<int>(plans.size()); ++group) {
            const auto given = byPage.find({pageIndex, group});
            if (given == byPage.end()) continue;
            // work changes only when a page accepts, so later pages are saved over the results of
            // earlier ones.
            std::optional<ValueRefusal> refusal =
                stagePage(plans[static_cast<std::size_t>(group)], given->second, work);
            if (refusal) refusals.push_back(std::move(*refusal));
        }
    }
    // The checks across pages run only when every page took its values, read-only refusals
    // included.
    if (refusals.empty()) {
        if (std::optional<ValueRefusal> refusal = acrossPages(work)) refusals.push_back(std::move(*refusal));
    }
    return refusals;
}

std::optional<ValueRefusal> AreaView::acrossPages(const settings::SettingsRecord& work) const {
    const settings::PageCheck check = settings::CheckAcrossPages(plan_, work);
    if (check.errorCount == 0) return std::nullopt;
    // The failing check is found by its message text; the first check with that message is used.
    const auto failed = std::find_if(plan_.checks.begin(), plan_.checks.end(),
                                     [&](const SaveStep& step) { return step.message == check.message; });
    // Without a matching check, the refusal carries the message alone and names no field.
    if (failed == plan_.checks.end()) return ValueRefusal{check.message, {}};
    return refusalAt(*failed, check.message);
}

ValueRefusal AreaView::refusalAt(const SaveStep& step, const std::string& message) const {
    std::vector<const settings::Field*> looked;
    // A check across fields names every field its conditions look at; any other step names only
    // its own field.
    if (step.input == Input::kCheck) {
        for (const settings::Condition& condition : step.conditions) looked.push_back(&condition.field);
    } else {
        looked.push_back(&step.field);
    }
    std::vector<std::string> names;
    for (const settings::Field* field : looked) {
        const ConfigField* named = fieldOf(*field);
        // A non-check step's field that the view does not hold is left unnamed.
        if (named != nullptr) {
            names.push_back(name() + "." + named->key);
        } else if (step.input == Input::kCheck) {
            // A check may look at a field no control edits; it is still named, by the record's name.
            names.push_back(name() + "." + settings::FieldKey(field->name()));
        }
    }
    // The names are appended in parentheses: "message (area.key, area.other)"; with none, the
    // message stands alone.
    return {message + (names.empty() ? std::string() : " (" + Joined(names, ", ") + ")"), std::move(names)};
}

std::optional<ValueRefusal> AreaView::stagePage(const settings::PagePlan& page,
                                                const std::vector<const FieldValue*>& pageValues,
                                                settings::SettingsRecord& work) const {
    // What the page's controls show now; a choice with no item for its value shows no selection and is
    // left out, as the window leaves it out.
    PageValues controls = settings::PageValuesOf(page, work);
    for (const SaveStep& step : page.steps) {
        if (!IsChoice(step)) continue;
        const auto shown = controls.find(step.widget);
        if (shown == controls.end()) continue;
        // A choice control's value is read as an item index.
        const int index = std::get<int>(shown->second);
        if (index < 0 || index >= ItemCount(step)) controls.erase(shown);
    }

    // The user's values in the controls; one no control could hold is refused at its step.
    int firstUnheld = -1;
    ValueRefusal unheld;
    for (const FieldValue* value : pageValues) {
        const ConfigField& field = *value->field;
        const SaveStep& step = page.steps[static_cast<std::size_t>(field.step)];
        bool held = true;
        if (!field.bitSteps.empty()) {
            held = StageBits(field, page, value->text, work, controls);
        } else if (IsChoice(step)) {
            const std::optional<int> index = ChoiceIndex(field, step, value->text);
            if (index) controls[step.widget] = *index;
            held = index.has_value();
        } else {
            const std::optional<std::string> bytes = settings::DeviceTextFromInput(value->text);
            // Text is held when the step has no limit, when conversion to device bytes fails, or
            // when the bytes fit; e.g. limit 4 refuses five bytes. It is still put in the control,
            // so the page's rules run over it.
            held = step.limit <= 0 || !bytes || bytes->size() <= static_cast<std::size_t>(step.limit);
            controls[step.widget] = value->text;
        }
        if (!held && (firstUnheld < 0 || field.step < firstUnheld)) {
            firstUnheld = field.step;
            // A field of several bit steps has no one item to name: the first step's names one bit only.
            const bool oneItem = !step.item.empty() && field.bitSteps.empty();
            const std::string named = name() + "." + field.key;
            unheld = {(oneItem ? settings::InputMessage(step.item) + " " : std::string()) + "(" + named +
                          " takes " + describe(field) + ")",
                      {named}};
        }
    }

    // The page saves into a copy, so a refusal leaves work untouched.
    settings::SettingsRecord saved = work;
    const settings::PageCheck check = settings::ApplyPageValues(page, controls, saved);
    // The failing step: a control's by its widget, a check across fields (which has none) by its message.
    auto failed = page.steps.end();
    if (check.errorCount != 0) {
        // A failure without a widget comes from a check across fields and is matched by its
        // message.
        failed = std::find_if(page.steps.begin(), page.steps.end(), [&](const SaveStep& s) {
            return check.widget.empty() ? s.input == Input::kCheck && s.message == check.message
                                        : s.widget == check.widget;
        });
    }
    const int failedStep = failed == page.steps.end() ? -1 : static_cast<int>(failed - page.steps.begin());
    // Whichever comes first in step order is reported: an unheld value before the failing step
    // wins, otherwise the page's own failure.
    if (firstUnheld >= 0 && (failedStep < 0 || firstUnheld < failedStep)) return unheld;
    if (failedStep >= 0) return refusalAt(*failed, check.message);
    // An error whose step cannot be found still refuses the page, with its message alone.
    if (check.errorCount != 0) return ValueRefusal{check.message, {}};
    // A value whose control the page disables in the state it leaves would be dropped without a word.
    for (const FieldValue* value : pageValues) {
        if (std::optional<ValueRefusal> refusal = disabledValue(*value->field, page, saved)) return refusal;
    }
    work = saved;
    return std::nullopt;
}

const ConfigField* AreaView::fieldOf(const settings::Field& field) const {
    // The first view field whose record field has the same name.
    const auto named = std::find_if(fields_.begin(), fields_.end(),
                                    [&](const ConfigField& f) { return f.field.name() == field.name(); });
    return named == fields_.end() ? nullptr : &*named;
}

std::optional<ValueRefusal> AreaView::disabledValue(const ConfigField& field, const settings::PagePlan& page,
                                                    const settings::SettingsRecord& result) const {
    std::vector<int> steps = field.bitSteps;
    // A bit field checks every bit step; any other field checks its one step.
    if (steps.empty()) steps.push_back(field.step);
    for (const int index : steps) {
        const settings::Condition* unmet =
            settings::UnmetCondition(page.steps[static_cast<std::size_t>(index)], result);
        // No unmet condition means this step is enabled in the result.
        if (unmet == nullptr) continue;
        const ConfigField* governing = fieldOf(unmet->field);
        // The governing field is named by the view's key when the view holds it, otherwise by the
        // record field's name.
        const std::string governingName =
            name() + "." + (governing != nullptr ? governing->key : settings::FieldKey(unmet->field.name()));
        // Shows a number as the governing field would show it, by setting it on a copy of the
        // record: with words {"disable", "enable"}, 1 shows "enable".
        const auto shown = [&](std::int64_t number) {
            if (governing == nullptr) return std::to_string(number);
            settings::SettingsRecord record = result;
            unmet->field.setNumber(record, number);
            return valueText(*governing, record);
        };
        std::string enabling;
        switch (unmet->test) {
            case settings::Condition::Test::kEquals:
                enabling = governingName + "=" + shown(unmet->value);
                break;
            case settings::Condition::Test::kDiffers:
                enabling = governingName + " other than " + shown(unmet->value);
                break;
            case settings::Condition::Test::kEmpty:
                enabling = governingName + " empty";
                break;
            case settings::Condition::Test::kNotEmpty:
                enabling = governingName + " not empty";
                break;
        }
        // Without a view field, the present value cannot be shown and is written as "as it is".
        const std::string now =
            governing != nullptr ? valueText(*governing, result) : std::string("as it is");
        const std::string named = name() + "." + field.key;
        // The first disabled step returns at once; later steps of the field are not checked.
        return ValueRefusal{named + " would not be stored: the window disables it while " + governingName +
                                " is " + now + "; give " + enabling + " first",
                            {named}};
    }
    return std::nullopt;
}

void WriteValueRefusals(std::ostream& err, const std::vector<ValueRefusal>& refusals) {
    // An empty list prints nothing, not even the closing cause line.
    if (refusals.empty()) return;
    for (const ValueRefusal& refusal : refusals) err << "kvxctl: " << refusal.message << "\n";
    // The closing line names only the first refusal's fields, with wording for none, one or
    // several.
    const std::vector<std::string>& fields = refusals.front().fields;
    if (fields.empty()) {
        err << "kvxctl: a value given was refused before anything was sent to the device\n";
    } else if (fields.size() == 1) {
        err << "kvxctl: the value given for " << fields.front()
            << " was refused before anything was sent to the device\n";
    } else {
        err << "kvxctl: the values given for " << Joined(fields, ", ")
            << " were refused before anything was sent to the device\n";
    }
}

}  // namespace kvx::cli
