#include "settings/pages/page_layout.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <set>

#include "settings/engine/reply_value.h"
#include "settings/pages/page_controls.h"

namespace kvx::settings {

namespace {

// The gap after a unit text that a further control follows, in average characters.
constexpr int kUnitGap = 2;

// A control takes its label's text as its accessible name: a screen reader finds the label of a control in
// the same parent by itself, but not of one inside a row with a unit or further controls beside it.
void NameAfter(const QLabel* label, QWidget* control) {
    if (control != nullptr && !qobject_cast<QRadioButton*>(control)) control->setAccessibleName(label->text());
}

// The index a control shows: a radio group's checked button, a combo box's item, a check box 0/1; -1 none.
int IndexShown(const PageControls& controls, const std::string& widget) {
    if (QWidget* control = controls.control(widget)) {
        if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentIndex();
        if (auto* check = qobject_cast<QCheckBox*>(control)) return check->isChecked() ? 1 : 0;
        return -1;
    }
    const QList<QRadioButton*> buttons = controls.radioButtons(widget);
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->isChecked()) return i;
    }
    return -1;
}

// Calls `changed` whenever the control's value changes (and once now).
void FollowControl(const PageControls& controls, const std::string& widget, QObject* context,
                   const std::function<void()>& changed) {
    if (QWidget* control = controls.control(widget)) {
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            QObject::connect(combo, &QComboBox::currentIndexChanged, context, changed);
        } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
            QObject::connect(check, &QCheckBox::toggled, context, changed);
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            QObject::connect(edit, &QLineEdit::textChanged, context, changed);
        } else if (auto* spin = qobject_cast<QSpinBox*>(control)) {
            // The box updates its own edit with the edit's signals blocked: follow the box's text, and the
            // edit for what is typed.
            QObject::connect(spin, &QSpinBox::textChanged, context, changed);
            if (auto* inner = spin->findChild<QLineEdit*>())
                QObject::connect(inner, &QLineEdit::textChanged, context, changed);
        }
    }
    for (QRadioButton* button : controls.radioButtons(widget)) {
        QObject::connect(button, &QAbstractButton::toggled, context, changed);
    }
    changed();
}

QString ControlText(const PageControls& controls, const std::string& widget) {
    QWidget* control = controls.control(widget);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
    if (auto* spin = qobject_cast<QSpinBox*>(control)) return spin->text();
    return {};
}

class PageBuilder {
  public:
    PageBuilder(QWidget* owner, const PageControls& controls) : owner_(owner), controls_(controls) {}

    void addSection(const PageSection& section, QVBoxLayout* column, int columnIndex) {
        QLayout* body = section.headings.empty() ? formOf(section, columnIndex) : gridOf(section);
        if (!section.inner.empty()) {
            auto* stack = new QVBoxLayout;
            if (section.title.isEmpty()) stack->setContentsMargins(0, 0, 0, 0);  // a frame keeps its margins
            stack->addLayout(body);
            for (const PageSection& inner : section.inner) addSection(inner, stack, columnIndex);
            body = stack;
        }
        if (section.title.isEmpty()) {
            column->addLayout(body);
            return;
        }
        auto* frame = new QGroupBox(section.title, owner_);
        frame->setLayout(body);
        column->addWidget(frame);
    }

    // Gives the form labels of each column one width, so that the column's controls line up whatever frames
    // their sections stand in. Called once the frames hold their layouts.
    void alignLabels() const {
        for (const auto& column : labels_) {
            int right = 0;
            for (QLabel* label : column.second) right = std::max(right, indentOf(label) + label->sizeHint().width());
            for (QLabel* label : column.second) label->setMinimumWidth(right - indentOf(label));
        }
    }

    // The controls of the plan that no section placed.
    PageSection leftOver() const {
        PageSection section({}, {});
        for (const SaveStep* step : controls_.steps()) {
            if (step->control != Control::kNone && !placed_.count(step->widget))
                section.rows.emplace_back(step->widget);
        }
        return section;
    }

    const std::vector<QWidget*>& tabOrder() const { return tabOrder_; }

  private:
    QLayout* formOf(const PageSection& section, int columnIndex) {
        auto* form = new QFormLayout;
        form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
        form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        for (const PageRow& row : section.rows) addRow(row, form, section.title, columnIndex);
        if (section.evenEdits) evenEdits(section);
        return form;
    }

    void evenEdits(const PageSection& section) const {
        std::vector<QLineEdit*> edits;
        for (const PageRow& row : section.rows)
            if (auto* edit = qobject_cast<QLineEdit*>(controls_.control(row.widget))) edits.push_back(edit);
        int widest = 0;
        for (QLineEdit* edit : edits) widest = std::max(widest, edit->minimumSizeHint().width());
        for (QLineEdit* edit : edits) widest = std::max(widest, edit->minimumWidth());
        for (QLineEdit* edit : edits) edit->setMinimumWidth(widest);
    }

    // How far right of the page's own margin a label stands: the margins of the frames around it.
    int indentOf(const QWidget* label) const {
        int x = 0;
        for (const QWidget* w = label->parentWidget(); w && w != owner_; w = w->parentWidget()) {
            x += w->contentsMargins().left();
            if (w->layout()) x += w->layout()->contentsMargins().left();
        }
        return x;
    }

    QLayout* gridOf(const PageSection& section) {
        auto* grid = new QGridLayout;
        for (std::size_t c = 0; c < section.headings.size(); ++c) {
            auto* heading = new QLabel(section.headings[c], owner_);
            heading->setAlignment(Qt::AlignCenter);
            grid->addWidget(heading, 0, static_cast<int>(c));
        }
        int line = 1;
        for (const PageRow& row : section.rows) {
            const SaveStep* step = controls_.step(row.widget);
            if (!step) continue;
            QWidget* first = place(row.widget);
            auto* label = new QLabel(row.label.isEmpty() ? QString::fromStdString(step->item) : row.label, owner_);
            label->setObjectName(PageControls::ObjectName(row.widget) + QStringLiteral("Label"));
            label->setBuddy(first);
            nameCell(section, label->text(), first, 1);
            grid->addWidget(label, line, 0);
            grid->addWidget(first, line, 1);
            int c = 2;
            for (const std::string& other : row.alongside) {
                QWidget* control = place(other);
                nameCell(section, label->text(), control, c);
                grid->addWidget(control, line, c++);
            }
            if (row.enabledBy) enableWhile(*row.enabledBy, row);
            ++line;
        }
        return grid;
    }

    // A control beside the row's first one that would be read out as the row's label (its item is the
    // row's item) is named by the label and the unit after it ("接続回数 分"), else by its place in the row.
    QWidget* nameAlongside(QWidget* control, const PageRow& row) const {
        if (control == nullptr) return control;
        const SaveStep* step = controls_.step(row.widget);
        const QString label = !row.label.isEmpty() ? row.label : step ? QString::fromStdString(step->item) : QString();
        if (!control->accessibleName().isEmpty() && control->accessibleName() != label) return control;
        const auto at = std::find_if(row.alongside.begin(), row.alongside.end(), [&](const std::string& widget) {
            return controls_.control(widget) == control;
        });
        const bool last = at != row.alongside.end() && at + 1 == row.alongside.end();
        const QString unit = last && !row.trailing.isEmpty()
                                 ? row.trailing
                                 : QString::number(static_cast<int>(at - row.alongside.begin()) + 2);
        control->setAccessibleName(label + QLatin1Char(' ') + unit);
        return control;
    }

    // A grid's control is named for assistive technology by where it stands: the grid's title, its row's
    // label and its column's heading ("着信順位 ２ TEL1"), as a user reads them off the screen.
    static void nameCell(const PageSection& section, QString rowLabel, QWidget* control, int column) {
        if (control == nullptr) return;
        QStringList parts;
        if (!section.title.isEmpty()) parts << section.title;
        parts << rowLabel.remove(QLatin1Char('\n'));
        if (static_cast<std::size_t>(column) < section.headings.size() && !section.headings[column].isEmpty())
            parts << section.headings[column];
        control->setAccessibleName(parts.join(QLatin1Char(' ')));
    }

    // A control of the plan, recorded in the Tab order (a radio group as its box of buttons).
    QWidget* place(const std::string& widget) {
        placed_.insert(widget);
        const SaveStep* step = controls_.step(widget);
        if (step && step->control == Control::kRadio) return radioGroup(PageRow(widget));
        QWidget* control = controls_.control(widget);
        if (control) tabOrder_.push_back(control);
        return control;
    }

    // How many buttons of a radio group stand side by side: all of them when they fit in kWidestRadioRow
    // average characters, else the most that fit with the lines evenly filled (4 buttons: 4, 2 or 1).
    int radioColumns(const QList<QRadioButton*>& buttons) const {
        const int count = static_cast<int>(buttons.size());
        const int widest = owner_->fontMetrics().averageCharWidth() * kWidestRadioRow;
        const int spacing = owner_->fontMetrics().averageCharWidth() * 2;
        int columns = count;
        for (int lines = 1; lines <= count; ++lines) {
            columns = (count + lines - 1) / lines;
            std::vector<int> widths(static_cast<std::size_t>(columns), 0);
            for (int i = 0; i < count; ++i) {
                int& width = widths[static_cast<std::size_t>(i % columns)];
                width = std::max(width, buttons[i]->sizeHint().width());
            }
            int total = spacing * (columns - 1);
            for (const int width : widths) total += width;
            if (total <= widest) break;
        }
        return std::max(columns, 1);
    }

    // A radio group's buttons in a row, wrapped to further lines when long (or, with a control beside each,
    // one under the other).
    QWidget* radioGroup(const PageRow& row) {
        placed_.insert(row.widget);
        auto* box = new QWidget(owner_);
        box->setObjectName(PageControls::ObjectName(row.widget) + QStringLiteral("Buttons"));
        const QList<QRadioButton*> buttons = controls_.radioButtons(row.widget);
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(0, 0, 0, 0);
        if (row.besideButtons.empty()) {
            const int columns = radioColumns(buttons);
            for (int i = 0; i < buttons.size(); ++i) {
                grid->addWidget(buttons[i], i / columns, i % columns);
                tabOrder_.push_back(buttons[i]);
            }
            grid->setColumnStretch(columns, 1);
            return box;
        }
        for (int i = 0; i < buttons.size(); ++i) {
            grid->addWidget(buttons[i], i, 0);
            tabOrder_.push_back(buttons[i]);
            if (static_cast<std::size_t>(i) < row.besideButtons.size()) {
                QWidget* beside = place(row.besideButtons[static_cast<std::size_t>(i)]);
                // Named apart from its button ("暗号キー１" chooses, "暗号キー１の値" holds it).
                if (beside) beside->setAccessibleName(buttons[i]->text() + QStringLiteral("の値"));
                grid->addWidget(beside, i, 1);
            }
        }
        return box;
    }

    // The row's controls enabled only while the radio group or combo box shows the index.
    void enableWhile(const ControlIs& condition, const PageRow& row) {
        std::vector<QWidget*> targets;
        for (const std::string& widget : RowWidgets(row)) {
            if (QWidget* control = controls_.control(widget)) targets.push_back(control);
            for (QRadioButton* button : controls_.radioButtons(widget)) targets.push_back(button);
            if (QWidget* label = owner_->findChild<QLabel*>(PageControls::ObjectName(widget) + QStringLiteral("Label")))
                targets.push_back(label);
        }
        const PageControls& controls = controls_;
        FollowControl(controls_, condition.widget, owner_, [&controls, condition, targets] {
            const bool enabled = IndexShown(controls, condition.widget) == condition.index;
            for (QWidget* target : targets) target->setEnabled(enabled);
        });
    }

    static std::vector<std::string> RowWidgets(const PageRow& row) {
        std::vector<std::string> widgets = {row.widget};
        widgets.insert(widgets.end(), row.alongside.begin(), row.alongside.end());
        widgets.insert(widgets.end(), row.besideButtons.begin(), row.besideButtons.end());
        return widgets;
    }

    void addNote(const PageRow& row, QFormLayout* form) {
        auto* note = new QLabel(row.note, owner_);
        note->setObjectName(QString::fromStdString(row.widget));
        note->setWordWrap(true);
        form->addRow(note);
        if (!row.shownWhen) return;
        const PageControls& controls = controls_;
        const ControlIs when = *row.shownWhen;
        FollowControl(controls_, when.widget, note,
                      [&controls, when, note] { note->setVisible(IndexShown(controls, when.widget) == when.index); });
    }

    // The label under a control that follows another control's number.
    QWidget* withLiveLabel(QWidget* field, const PageRow& row) {
        auto* box = new QWidget(owner_);
        auto* lines = new QVBoxLayout(box);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->addWidget(field);
        auto* live = new QLabel(owner_);
        live->setObjectName(PageControls::ObjectName(row.widget) + QStringLiteral("Live"));
        lines->addWidget(live);
        const PageControls& controls = controls_;
        const LiveLabel how = *row.live;
        FollowControl(controls_, how.source, live, [&controls, how, live] {
            const double value =
                static_cast<double>(DecimalValue(ControlText(controls, how.source).toStdString())) * how.factor;
            live->setText(QString::asprintf(how.format.c_str(), value));
        });
        return box;
    }

    void addRow(const PageRow& row, QFormLayout* form, const QString& sectionTitle, int columnIndex) {
        if (!row.note.isEmpty()) {
            addNote(row, form);
            return;
        }
        const SaveStep* step = controls_.step(row.widget);
        if (!step || step->control == Control::kNone) return;
        QWidget* field = step->control == Control::kRadio ? radioGroup(row) : place(row.widget);
        if (!row.suffix.isEmpty() || !row.alongside.empty()) {
            auto* line = new QHBoxLayout;
            line->addWidget(field);
            if (!row.suffix.isEmpty()) {
                line->addWidget(new QLabel(row.suffix, owner_));
                // A unit is set off from the control after it, so "円" does not read as part of a choice.
                if (!row.alongside.empty()) line->addSpacing(owner_->fontMetrics().averageCharWidth() * kUnitGap);
            }
            for (const std::string& other : row.alongside) line->addWidget(nameAlongside(place(other), row));
            if (!row.trailing.isEmpty()) line->addWidget(new QLabel(row.trailing, owner_));
            line->addStretch();
            field = new QWidget(owner_);
            line->setContentsMargins(0, 0, 0, 0);
            field->setLayout(line);
        }
        if (row.live) field = withLiveLabel(field, row);
        const QString labelText = row.label.isEmpty() ? QString::fromStdString(step->item) : row.label;
        if (step->control == Control::kCheck && row.label.isEmpty()) {
            form->addRow(QString(), field);  // a check box carries its own text, under the other controls
        } else if (!sectionTitle.isEmpty() && labelText == sectionTitle) {
            // The frame's title names it, for assistive technology too.
            if (QWidget* control = controls_.control(row.widget)) control->setAccessibleName(labelText);
            form->addRow(field);
        } else {
            auto* label = new QLabel(labelText, owner_);
            label->setObjectName(PageControls::ObjectName(row.widget) + QStringLiteral("Label"));
            if (QWidget* buddy = controls_.control(row.widget)) {
                label->setBuddy(buddy);
                NameAfter(label, buddy);
            }
            form->addRow(label, field);
            labels_[columnIndex].push_back(label);
        }
        if (row.enabledBy) enableWhile(*row.enabledBy, row);
    }

    QWidget* owner_;
    const PageControls& controls_;
    std::set<std::string> placed_;
    std::vector<QWidget*> tabOrder_;
    std::map<int, std::vector<QLabel*>> labels_;  // the form labels of each column
};

// What assistive technology reads for a control: its accessible name, else its own text (a button's).
QString SpokenName(const QWidget* control) {
    if (!control->accessibleName().isEmpty()) return control->accessibleName();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text().remove(QLatin1Char('&'));
    return {};
}

// The texts that say where a control stands inside `owner`, outermost first: the titles of the frames
// around it and, for a control in a form row, that row's label (two radio groups "なし" / "あり" of one frame
// are told apart by it). A text the name already holds is left out.
QStringList PlaceOf(const QWidget* control, const QWidget* owner, const QString& name) {
    QStringList where;
    for (const QWidget* w = control; w && w != owner; w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        const QList<QFormLayout*> forms = parent ? parent->findChildren<QFormLayout*>() : QList<QFormLayout*>{};
        for (const QFormLayout* form : forms) {
            if (const auto* label = qobject_cast<const QLabel*>(form->labelForField(const_cast<QWidget*>(w))))
                if (!name.contains(label->text())) where.prepend(label->text());
        }
        if (const auto* frame = qobject_cast<const QGroupBox*>(parent))
            if (!frame->title().isEmpty() && !name.contains(frame->title())) where.prepend(frame->title());
    }
    where.removeDuplicates();
    return where;
}

// Controls of one page that would be read out alike ("動作" in each of three frames, "無効" in each of three
// radio groups) are named with the place they stand in before their name ("ＬＡＮ０ 動作",
// "ＬＡＮ０ ＲＩＰ２認証 無効"), so that a screen reader tells them apart as the eye does.
void NameRepeatsWhereTheyStand(QWidget* owner, const std::vector<QWidget*>& controls) {
    std::map<QString, std::vector<QWidget*>> byName;
    for (QWidget* control : controls) byName[SpokenName(control)].push_back(control);
    for (auto& [name, alike] : byName) {
        if (name.isEmpty() || alike.size() < 2) continue;
        for (QWidget* control : alike) {
            QStringList parts = PlaceOf(control, owner, name);
            if (parts.isEmpty()) continue;
            parts << name;
            control->setAccessibleName(parts.join(QLatin1Char(' ')));
        }
    }
}

}  // namespace

PageRow Labelled(std::string widget, const char* label) {
    return PageRow(std::move(widget), QString::fromUtf8(label));
}

PageRow Note(std::string name, const char* text, std::optional<ControlIs> when) {
    PageRow row(std::move(name));
    row.note = QString::fromUtf8(text);
    row.shownWhen = std::move(when);
    return row;
}

PageSection Group(std::string widget, const char* title, int column) {
    return {QString::fromUtf8(title), {Labelled(std::move(widget), title)}, column};
}

PageSection Holding(PageSection outer, std::vector<PageSection> inner) {
    outer.inner = std::move(inner);
    return outer;
}

PageSection GridSection(QString title, std::vector<const char*> headings, std::vector<PageRow> rows, int column) {
    PageSection section(std::move(title), std::move(rows), column);
    for (const char* heading : headings) section.headings.push_back(QString::fromUtf8(heading));
    return section;
}

std::vector<QWidget*> LayOutPage(QWidget* owner, const PageControls& controls, const PageLayout& sections) {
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
    // Built column by column so that the Tab order follows the screen, not the order of the plan's steps.
    std::vector<const PageSection*> ordered;
    for (const PageSection& section : sections) ordered.push_back(&section);
    std::stable_sort(ordered.begin(), ordered.end(), [](const PageSection* a, const PageSection* b) {
        return std::max(a->column, 0) < std::max(b->column, 0);
    });
    PageBuilder builder(owner, controls);
    for (const PageSection* section : ordered) {
        const int index = std::max(section->column, 0);
        builder.addSection(*section, columnAt(index), index);
    }
    const PageSection rest = builder.leftOver();
    if (!rest.rows.empty()) builder.addSection(rest, columnAt(0), 0);
    for (QVBoxLayout* each : column) each->addStretch();
    builder.alignLabels();
    const std::vector<QWidget*>& order = builder.tabOrder();
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
    NameRepeatsWhereTheyStand(owner, order);
    return order;
}

}  // namespace kvx::settings
