#include "settings/pages/group_switch_page.h"

#include <QFormLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "settings/areas/record_parts.h"

namespace kvx::settings {

GroupSwitchPage::GroupSwitchPage(GroupSwitch groups, const PageLayout& layout, QWidget* parent)
    : PlanPage(groups.plan(0), layout, parent),
      groups_(std::move(groups)),
      copy_(std::make_unique<SettingsRecord>()) {
    select_ = new QComboBox(this);
    const QString name = QString::fromStdString(groups_.selector);
    select_->setObjectName(name);
    for (const std::string& item : groups_.items) select_->addItem(QString::fromStdString(item));
    auto* label = new QLabel(QString::fromStdString(groups_.label), this);
    label->setObjectName(name + QStringLiteral("Label"));
    label->setBuddy(select_);
    auto* row = new QFormLayout;
    row->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    row->addRow(label, select_);
    static_cast<QVBoxLayout*>(this->layout())->insertLayout(0, row);
    // The selector stands above the group's controls, so it comes first in the Tab order. Made last, it is
    // last in the page's order, and Qt leaves an order alone that Tab already follows by wrapping round (the
    // selector, then the first control): the selector goes behind the first control first, then that control
    // behind the selector.
    if (!tabOrder().empty()) {
        QWidget* first = tabOrder().front();
        setTabOrder(first, select_);
        setTabOrder(select_, first);
    }
    // Any change of the selection (list, wheel, keyboard) stores the shown group before showing the next.
    connect(select_, &QComboBox::currentIndexChanged, this, &GroupSwitchPage::switchGroup);
}

GroupSwitchPage::~GroupSwitchPage() = default;

void GroupSwitchPage::showValues(const SettingsRecord& work) {
    *copy_ = work;
    shown_ = 0;
    const QSignalBlocker quiet(select_);
    select_->setCurrentIndex(0);
    controls().show(PageValuesOf(groups_.plan(0), *copy_));
}

void GroupSwitchPage::switchGroup(int group) {
    if (group < 0 || group >= groups_.groupCount()) return;
    StoreShownGroup(groups_, shown_, controls().values(), *copy_);
    shown_ = group;
    controls().show(PageValuesOf(groups_.plan(shown_), *copy_));
}

PageCheck GroupSwitchPage::saveValues(SettingsRecord& work) {
    return SaveGroups(groups_, shown_, controls().values(), *copy_, work);
}

}  // namespace kvx::settings
