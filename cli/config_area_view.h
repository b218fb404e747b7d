// AreaView: one settings area of the registry as kvxctl config reads and writes it in one operating mode.
//
// The view is made from the registry entry only (settings/areas/all_areas.h): its fields are the fields the
// area's table reads or writes in that mode, each under the registry's stable name ("router-name"), and each
// is bound to the step of the window's page that edits it through a control, when there is one. A field
// without such a step is shown but cannot be set. On a page that shows one group at a time (the registry's
// group switches) group n's fields are bound to group n's steps: setting one is choosing that group, typing
// and OK. A field edited bit by bit (radio pairs or check boxes, one per bit) is bound to all its bit steps
// and set as a number whose bits go into them; bits no step edits must stay as they are.
//
// Values in and out go through the page plans, the code the window runs:
//   - out: what the page's control shows for the record (PageValuesOf): texts decoded from CP932, numbers in
//     decimal; a choice is shown by its command word when the table sends one whole command per value
//     ("router.nat = enable", "router.ether-mode = 10_full"), otherwise by its value ("router.channel = 3",
//     "router.lan0-mask = 24"); a secret (a masked edit, a WEP or RIP2 key) by kHiddenValue, never by its text, so
//     that a saved `show` holds no password; given back unchanged, kHiddenValue is no change;
//   - in: StageValues turns each value into what the control would hold (the edit's text, or the index of a
//     combo box or radio group: value - offset, or the index of the value's code) and runs the page's
//     SavePage (ApplyPageValues) over the whole page, so every rule and check across fields of the page runs
//     in its order and a refusal is the window's own message. Only the pages that hold a given value are
//     saved, in the sheet's save order, as only visited pages are saved in the window; then the sheet's
//     checks across pages run over the result, as the window's OK runs them. Edits are shown as the page
//     shows them (a scaled number times its scale) and typed back the same way.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "link/password_command.h"
#include "settings/engine/area_registry.h"
#include "settings/engine/settings_record.h"

namespace kvx::cli {

// What a masked edit shows: the one mask every output writes for a secret.
constexpr std::string_view kHiddenValue = link::kMaskedText;

// A value refused before anything is sent: the line the user reads (the window's message, with the field it
// is about and, where no control could hold the value, what the field takes) and the fields it is about, as
// the user names them ("router.channel").
struct ValueRefusal {
    std::string message;
    std::vector<std::string> fields;

    bool operator==(const ValueRefusal&) const = default;
};

struct ConfigField {
    std::string key;  // the registry's field name ("router-name")
    settings::Field field;
    int page = -1;  // the page whose step edits it; -1 when no page does (shown only)
    int group = 0;  // on a group-switch page: the group whose steps edit it
    int step = -1;
    std::vector<int> bitSteps;       // a field edited bit by bit: every step of its bits (step is the first)
    std::vector<std::string> words;  // a choice sent as one command per value: the word of each value
};

// A value for one field, as the user wrote it (UTF-8).
struct FieldValue {
    const ConfigField* field = nullptr;
    std::string text;
};

class AreaView {
  public:
    AreaView(const settings::AreaEntry& entry, int mode, int routerActionIsRouter);

    const settings::AreaEntry& entry() const { return *entry_; }
    const std::string& name() const { return entry_->name; }
    int mode() const { return mode_; }
    const settings::SheetPlan& plan() const { return plan_; }
    const std::vector<ConfigField>& fields() const { return fields_; }

    // nullptr when the area has no field of that name in this mode.
    const ConfigField* find(std::string_view key) const;
    // The step that edits the field; nullptr for a field shown only.
    const settings::SaveStep* stepOf(const ConfigField& field) const;
    // The page plan (of its group) holding that step; the field must have one.
    const settings::PagePlan& pageOf(const ConfigField& field) const;

    // A secret field: a masked edit in its window, or one its table sets with a password command (a WEP
    // key); shown as kHiddenValue.
    bool isSecret(const ConfigField& field) const;

    // The value as the window shows it (see above).
    std::string valueText(const ConfigField& field, const settings::SettingsRecord& record) const;

    // What the field takes: "text, at most 64 bytes", "address", "number 0-3000", "disable|enable", "1-14";
    // "read only" for a field no page edits.
    std::string describe(const ConfigField& field) const;

    // Copies the values into `work` through the pages that edit them, in page order. Returns the refusals,
    // one message per page that refused (the page's input message; a value no control could hold names the
    // item and what it takes; a value the page would not store because its control is disabled names the
    // field that enables it); empty when every page took its values.
    std::vector<ValueRefusal> stageValues(const std::vector<FieldValue>& values,
                                          settings::SettingsRecord& work) const;

  private:
    // Binds the field to the first step that edits it (and to its other bit steps).
    void bind(ConfigField& field) const;
    // The field bound to a record field; nullptr when the view has none.
    const ConfigField* fieldOf(const settings::Field& field) const;
    // The refusal of a value whose control the page disables in `result` (a step whose `when` does not hold:
    // SavePage would store nothing from it), naming the field that governs it and the value that enables it.
    std::optional<ValueRefusal> disabledValue(const ConfigField& field, const settings::PagePlan& page,
                                              const settings::SettingsRecord& result) const;
    // The refusal of a failing step: its message, naming the field its control edits or, for a check across
    // fields, every field the check looks at.
    ValueRefusal refusalAt(const settings::SaveStep& step, const std::string& message) const;
    // The sheet's checks across pages over the values staged (the window's OK runs them once every visited
    // page was saved); the refusal names the fields the failing check looks at.
    std::optional<ValueRefusal> acrossPages(const settings::SettingsRecord& work) const;
    // One page (or one group's page) saved with the values given for it; the refusal, if any.
    std::optional<ValueRefusal> stagePage(const settings::PagePlan& page,
                                          const std::vector<const FieldValue*>& pageValues,
                                          settings::SettingsRecord& work) const;

    const settings::AreaEntry* entry_;
    int mode_;
    settings::SheetPlan plan_;
    // Each page's plans: the sheet's page, or one plan per group of a group-switch page.
    std::vector<std::vector<settings::PagePlan>> pagePlans_;
    std::vector<ConfigField> fields_;
};

// Writes refusals of stageValues (or of a table entry), one "kvxctl: " line each, then the English cause:
// which values were refused, named by the fields of the first refusal.
void WriteValueRefusals(std::ostream& err, const std::vector<ValueRefusal>& refusals);

}  // namespace kvx::cli
