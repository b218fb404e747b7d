/*
 * Moves a group-switching page's edits between its controls, its private copy of the record and
 * the working record, using each group's save plan.
 */
#include "settings/engine/group_switch.h"

namespace kvx::settings {

void StoreShownGroup(const GroupSwitch& groups, int shown, const PageValues& values, SettingsRecord& copy) {
    if (shown < 0 || shown >= groups.groupCount()) return;
    ApplyPageValues(groups.plan(shown), values, copy, OnInvalid::kSkip);
}

PageCheck SaveGroups(const GroupSwitch& groups, int shown, const PageValues& values, const SettingsRecord& copy,
                     SettingsRecord& work) {
    for (int group = 0; group < groups.groupCount(); ++group) {
        for (const SaveStep& step : groups.plan(group).steps) {
            if (step.field) step.field.copyValue(work, copy);
        }
    }
    if (shown < 0 || shown >= groups.groupCount()) return {};
    // This runs after the copy of every group, so for the shown group the controls' values, not
    // the copy's, end up in work.
    return ApplyPageValues(groups.plan(shown), values, work);
}

}  // namespace kvx::settings
