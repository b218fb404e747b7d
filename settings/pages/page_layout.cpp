#include "settings/pages/page_layout.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "settings/pages/page_controls.h"

namespace kvx::settings {

namespace {

class PageBuilder {
  public:
    PageBuilder(QWidget* owner, const PageControls& controls) : owner_(owner), controls_(controls) {}

    void addSection(const PageSection& section, QVBoxLayout* column) {
        auto* form = new QFormLayout;
        form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        for (const PageRow& row : section.rows) addRow(row, form);
        if (section.title.isEmpty()) {
            column->addLayout(form);
            return;
        }
        auto* frame = new QGroupBox(section.title, owner_);
        frame->setLayout(form);
        column->addWidget(frame);
    }

    // The controls of the plan that no section placed.
    PageSection leftOver() const {
        PageSection section({}, {});
        for (const SaveStep* step : controls_.steps()) {
            if (!placed_.count(step->widget)) section.rows.emplace_back(step->widget);
        }
        return section;
    }

  private:
    // A radio group's buttons in a row (or, with a control beside each, one under the other).
    QWidget* radioGroup(const PageRow& row) {
        auto* box = new QWidget(owner_);
        box->setObjectName(PageControls::ObjectName(row.widget) + QStringLiteral("Buttons"));
        const QList<QRadioButton*> buttons = controls_.radioButtons(row.widget);
        if (row.besideButtons.empty()) {
            auto* line = new QHBoxLayout(box);
            line->setContentsMargins(0, 0, 0, 0);
            for (QRadioButton* button : buttons) line->addWidget(button);
            line->addStretch();
            return box;
        }
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(0, 0, 0, 0);
        for (int i = 0; i < buttons.size(); ++i) {
            grid->addWidget(buttons[i], i, 0);
            if (static_cast<std::size_t>(i) < row.besideButtons.size()) {
                grid->addWidget(take(row.besideButtons[static_cast<std::size_t>(i)]), i, 1);
            }
        }
        return box;
    }

    QWidget* take(const std::string& widget) {
        placed_.insert(widget);
        return controls_.control(widget);
    }

    void addRow(const PageRow& row, QFormLayout* form) {
        const SaveStep* step = controls_.step(row.widget);
        if (!step) return;
        placed_.insert(row.widget);
        QWidget* field = step->control == Control::kRadio ? radioGroup(row) : controls_.control(row.widget);
        if (!row.suffix.isEmpty() || !row.alongside.empty()) {
            auto* line = new QHBoxLayout;
            line->addWidget(field);
            for (const std::string& other : row.alongside) line->addWidget(take(other));
            if (!row.suffix.isEmpty()) line->addWidget(new QLabel(row.suffix, owner_));
            line->addStretch();
            field = new QWidget(owner_);
            line->setContentsMargins(0, 0, 0, 0);
            field->setLayout(line);
        }
        if (step->control == Control::kCheck && row.label.isEmpty()) {
            form->addRow(QString(), field);  // a check box carries its own text, under the other controls
            return;
        }
        auto* label =
            new QLabel(row.label.isEmpty() ? QString::fromStdString(step->item) : row.label, owner_);
        label->setObjectName(PageControls::ObjectName(row.widget) + QStringLiteral("Label"));
        if (QWidget* buddy = controls_.control(row.widget)) label->setBuddy(buddy);
        form->addRow(label, field);
    }

    QWidget* owner_;
    const PageControls& controls_;
    std::set<std::string> placed_;
};

}  // namespace

PageRow Labelled(std::string widget, const char* label) {
    return PageRow(std::move(widget), QString::fromUtf8(label));
}

void LayOutPage(QWidget* owner, const PageControls& controls, const PageLayout& sections) {
    auto* page = new QVBoxLayout(owner);
    auto* columns = new QHBoxLayout;
    page->addLayout(columns);
    page->addStretch();
    std::vector<QVBoxLayout*> column;
    const auto columnAt = [&](int index) {
        while (static_cast<int>(column.size()) <= index) {
            column.push_back(new QVBoxLayout);
            columns->addLayout(column.back(), 1);
        }
        return column[static_cast<std::size_t>(index)];
    };
    PageBuilder builder(owner, controls);
    for (const PageSection& section : sections)
        builder.addSection(section, columnAt(std::max(section.column, 0)));
    const PageSection rest = builder.leftOver();
    if (!rest.rows.empty()) builder.addSection(rest, columnAt(0));
    for (QVBoxLayout* each : column) each->addStretch();
}

}  // namespace kvx::settings
