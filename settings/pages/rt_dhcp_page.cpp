#include "settings/pages/rt_dhcp_page.h"

#include <QFormLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "settings/areas/router_pages.h"

namespace kvx::settings {

namespace {

PageLayout DhcpLayout() {
    PageRow lease = Labelled("leaseTime", "リース時間");
    lease.suffix = QStringLiteral("時間");
    return {{{},
             {Labelled("active", "ＤＨＣＰサーバ機能"), Labelled("rangeStart", "開始ＩＰアドレス"),
              Labelled("rangeEnd", "終了ＩＰアドレス"), lease, Labelled("domainName", "ＤＮＳドメイン名"),
              Labelled("dnsAddress", "ＤＮＳサーバＩＰアドレス"),
              Labelled("defaultAddress", "デフォルトゲートウェイ")}}};
}

}  // namespace

CRtDhcp::CRtDhcp(QWidget* parent)
    : PlanPage(RouterDhcpPage(0), DhcpLayout(), parent), groups_{RouterDhcpPage(0), RouterDhcpPage(1)} {
    select_ = new QComboBox(this);
    select_->setObjectName(QStringLiteral("dhcpLanSelect"));
    for (const std::string& item : DhcpGroupItems()) select_->addItem(QString::fromStdString(item));
    auto* label = new QLabel(QStringLiteral("経路選択"), this);
    label->setObjectName(QStringLiteral("dhcpLanSelectLabel"));
    label->setBuddy(select_);
    auto* row = new QFormLayout;
    row->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    row->addRow(label, select_);
    static_cast<QVBoxLayout*>(layout())->insertLayout(0, row);
    connect(select_, &QComboBox::currentIndexChanged, this, &CRtDhcp::switchGroup);
}

void CRtDhcp::showValues(const SettingsRecord& work) {
    localGroups() = work.main.router.dhcps;
    shown_ = 0;
    const QSignalBlocker quiet(select_);
    select_->setCurrentIndex(0);
    controls().show(PageValuesOf(groups_[0], local_));
}

void CRtDhcp::switchGroup(int group) {
    if (group < 0 || group >= static_cast<int>(groups_.size())) return;
    ApplyPageValues(groups_[static_cast<std::size_t>(shown_)], controls().values(), local_, OnInvalid::kSkip);
    shown_ = group;
    controls().show(PageValuesOf(groups_[static_cast<std::size_t>(shown_)], local_));
}

PageCheck CRtDhcp::saveValues(SettingsRecord& work) {
    work.main.router.dhcps = localGroups();
    return ApplyPageValues(groups_[static_cast<std::size_t>(shown_)], controls().values(), work);
}

}  // namespace kvx::settings
