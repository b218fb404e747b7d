// GroupSwitchPage: a plan page showing one of N groups at a time (group_switch.h), with the selector combo
// above its controls. The page's plan is group 0's; the selector's object name and items come from the
// GroupSwitch. See group_switch.h for when the private copy is stored and what SavePage copies.
#pragma once

#include <QComboBox>
#include <memory>

#include "settings/engine/group_switch.h"
#include "settings/pages/plan_page.h"

namespace kvx::settings {

class GroupSwitchPage : public PlanPage {
    Q_OBJECT

  public:
    GroupSwitchPage(GroupSwitch groups, const PageLayout& layout, QWidget* parent = nullptr);
    ~GroupSwitchPage() override;

    int shownGroup() const { return shown_; }
    QComboBox* selector() const { return select_; }

  protected:
    void showValues(const SettingsRecord& work) override;
    PageCheck saveValues(SettingsRecord& work) override;

  private:
    void switchGroup(int group);

    GroupSwitch groups_;
    std::unique_ptr<SettingsRecord> copy_;  // the private copy; only the groups' fields are used
    QComboBox* select_ = nullptr;
    int shown_ = 0;
};

}  // namespace kvx::settings
