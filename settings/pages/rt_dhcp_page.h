// CRtDhcp "ＤＨＣＰサーバ": the DHCP servers of lan0 and lan1 on one set of controls.
//
// The combo "経路選択" ("lan0", "lan1"; object name "dhcpLanSelect") chooses the group shown. When the page
// is filled it takes page-local copies of both groups from workRecord and shows lan0. When the selection
// changes (by the list or by the keyboard), the controls are first stored into the local copy of the group
// that was shown, each field only if it passes its rule (a failing field silently keeps its previous value),
// and then the newly selected group is shown. SavePage copies both local groups into workRecord and then the
// controls of the group shown, with the usual rules and messages; the other group is not examined again.
#pragma once

#include <QComboBox>
#include <array>

#include "settings/pages/plan_page.h"

namespace kvx::settings {

class CRtDhcp final : public PlanPage {
    Q_OBJECT

  public:
    explicit CRtDhcp(QWidget* parent = nullptr);

    // 0 lan0, 1 lan1.
    int shownGroup() const { return shown_; }

  protected:
    void showValues(const SettingsRecord& work) override;
    PageCheck saveValues(SettingsRecord& work) override;

  private:
    void switchGroup(int group);
    std::array<DhcpServer, 2>& localGroups() { return local_.main.router.dhcps; }

    std::array<PagePlan, 2> groups_;
    SettingsRecord local_;  // only its DHCP groups are used: the page-local copies
    QComboBox* select_ = nullptr;
    int shown_ = 0;
};

}  // namespace kvx::settings
