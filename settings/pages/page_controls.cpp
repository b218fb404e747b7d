/*
 * Makes one widget, or one radio group, for each step of a page plan and keeps it with a copy of
 * its step in a Binding, in plan order. show() and values() carry values between these widgets and
 * a PageValues map keyed by each step's widget name: text for edits and spin boxes, an index for
 * combo boxes, check boxes and radio groups. Both functions tell the kinds of control apart by
 * trying qobject_casts in a fixed order. Every lookup by name is a linear search that returns the
 * first binding with that name.
 */
#include "settings/pages/page_controls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

#include "settings/engine/reply_value.h"
#include "settings/pages/device_text_limit.h"
#include "settings/pages/dial_edit.h"
#include "settings/pages/spin_edit.h"

namespace kvx::settings {

namespace {

// Widest text an edit is drawn for, in average characters; longer texts scroll.
constexpr int kWidestEditCharacters = 34;

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

// A DialEdit gets no DeviceTextLimit validator; only plain and masked edits are limited in device
// bytes.
QLineEdit* MakeEdit(const SaveStep& step, QWidget* owner) {
    QLineEdit* edit = nullptr;
    if (step.control == Control::kDialEdit) {
        edit = new DialEdit(owner);
    } else {
        edit = new QLineEdit(owner);
        if (step.control == Control::kMaskedEdit) edit->setEchoMode(QLineEdit::Password);
        edit->setValidator(new DeviceTextLimit(step.limit, edit));
    }
    // A limit of 0 leaves the edit's own maximum length, which is 32767 by default for a
    // QLineEdit, so the width becomes min(32767, 34) + 2 = 36 average characters. A limit of 16
    // instead gives 16 + 2 = 18.
    if (step.limit > 0) edit->setMaxLength(step.limit);
    const int characters = std::min(edit->maxLength(), kWidestEditCharacters) + 2;
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * characters);
    return edit;
}

QComboBox* MakeCombo(const SaveStep& step, QWidget* owner) {
    auto* combo = new QComboBox(owner);
    for (const std::string& item : step.items) combo->addItem(Utf8(item));
    return combo;
}

void CheckNone(QButtonGroup* group) {
    // An exclusive group will not let its last checked button be unchecked, so exclusivity is
    // lifted while every button is cleared.
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons()) button->setChecked(false);
    group->setExclusive(true);
}

// A value other than 0 and 1 shows neither state (as a combo box shows no selection) until the user clicks
// the box, which then toggles between the two.
void ShowCheck(QCheckBox* check, int index) {
    // For example, index 1 shows a checked box and index 0 an unchecked one, while index 2 makes
    // the box tristate and partially checked.
    const bool known = index == 0 || index == 1;
    check->setTristate(!known);
    check->setCheckState(!known ? Qt::PartiallyChecked : index == 1 ? Qt::Checked : Qt::Unchecked);
}

QCheckBox* MakeCheck(const SaveStep& step, QWidget* owner) {
    auto* check = new QCheckBox(Utf8(step.items.empty() ? step.item : step.items.front()), owner);
    // The first click drops the third state, so from then on the box only toggles between checked
    // and unchecked, and values() reports it.
    QObject::connect(check, &QCheckBox::clicked, check, [check] { check->setTristate(false); });
    return check;
}

}  // namespace

QString PageControls::ObjectName(std::string_view widget) {
    QString name = QString::fromUtf8(widget.data(), static_cast<qsizetype>(widget.size()));
    // Every bracket is removed, wherever it stands in the name.
    name.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    return name;
}

PageControls::Binding PageControls::Make(const SaveStep& step, QWidget* owner) {
    Binding binding;
    binding.step = step;
    // Each case sets either a control or a radio group with its buttons; a kNone step gets
    // neither, so show() and values() pass it by.
    switch (step.control) {
        case Control::kEdit:
        case Control::kDialEdit:
        case Control::kMaskedEdit:
            binding.control = MakeEdit(step, owner);
            break;
        case Control::kSpin:
            binding.control = new SpinEdit(step, owner);
            break;
        case Control::kCombo:
            binding.control = MakeCombo(step, owner);
            break;
        case Control::kNone:  // a check or rule of the plan, without a control
            break;
        case Control::kCheck:
            binding.control = MakeCheck(step, owner);
            break;
        case Control::kRadio:
            binding.group = new QButtonGroup(owner);
            binding.group->setObjectName(ObjectName(step.widget));
            for (std::size_t i = 0; i < step.items.size(); ++i) {
                auto* button = new QRadioButton(Utf8(step.items[i]), owner);
                button->setObjectName(ObjectName(step.widget) + QString::number(i));
                // Each button's id is its item index, so checkedId() reads back as the value
                // index, and button(index) finds the button to check.
                binding.group->addButton(button, static_cast<int>(i));
                binding.buttons.append(button);
            }
            break;
    }
    if (binding.control) {
        binding.control->setObjectName(ObjectName(step.widget));
        // Named for assistive technology by the item it edits; the page's layout gives it its visible label's
        // text instead where it draws one (a check box is named by its own text).
        if (step.control != Control::kCheck) binding.control->setAccessibleName(Utf8(step.item));
    }
    return binding;
}

PageControls::PageControls(const PagePlan& plan, QWidget* owner) {
    for (const SaveStep& step : plan.steps) bindings_.push_back(Make(step, owner));
}

// If two steps share a widget name, only the first one's binding is ever found.
const PageControls::Binding* PageControls::find(std::string_view widget) const {
    const auto found = std::find_if(bindings_.begin(), bindings_.end(),
                                    [widget](const Binding& b) { return b.step.widget == widget; });
    return found == bindings_.end() ? nullptr : &*found;
}

const SaveStep* PageControls::step(std::string_view widget) const {
    const Binding* binding = find(widget);
    return binding ? &binding->step : nullptr;
}

QWidget* PageControls::control(std::string_view widget) const {
    const Binding* binding = find(widget);
    return binding ? binding->control : nullptr;
}

QList<QRadioButton*> PageControls::radioButtons(std::string_view widget) const {
    const Binding* binding = find(widget);
    return binding ? binding->buttons : QList<QRadioButton*>{};
}

std::vector<const SaveStep*> PageControls::steps() const {
    std::vector<const SaveStep*> result;
    for (const Binding& binding : bindings_) result.push_back(&binding.step);
    return result;
}

PageValues PageControls::values() const {
    PageValues values;
    for (const Binding& b : bindings_) {
        // A line edit is tried first, so a DialEdit or masked edit is read as plain text.
        if (auto* edit = qobject_cast<QLineEdit*>(b.control)) {
            values[b.step.widget] = edit->text().toStdString();
        } else if (auto* spin = qobject_cast<QSpinBox*>(b.control)) {
            // A spin box is read by its text, and show() turns that text back into a number with
            // DecimalValue.
            values[b.step.widget] = spin->text().toStdString();
        } else if (auto* combo = qobject_cast<QComboBox*>(b.control)) {
            // A combo box showing no selection (index -1) is left out of the values.
            if (combo->currentIndex() >= 0) values[b.step.widget] = combo->currentIndex();
        } else if (auto* check = qobject_cast<QCheckBox*>(b.control)) {
            if (check->checkState() != Qt::PartiallyChecked) values[b.step.widget] = check->isChecked() ? 1 : 0;
        } else if (b.group && b.group->checkedId() >= 0) {
            values[b.step.widget] = b.group->checkedId();
        }
    }
    return values;
}

void PageControls::show(const PageValues& values) {
    for (const Binding& b : bindings_) {
        const auto found = values.find(b.step.widget);
        // A control whose widget name has no entry keeps whatever it currently shows.
        if (found == values.end()) continue;
        const std::string* text = std::get_if<std::string>(&found->second);
        const int* index = std::get_if<int>(&found->second);
        if (auto* edit = qobject_cast<QLineEdit*>(b.control)) {
            // A value held as an index instead of text leaves the edit unchanged.
            if (text) {
                edit->setText(Utf8(*text));
                // A value longer than the box shows its beginning, not its tail.
                edit->setCursorPosition(0);
            }
        } else if (auto* spin = qobject_cast<QSpinBox*>(b.control)) {
            // The spin box takes a text value only; an index value is ignored.
            if (text) spin->setValue(static_cast<int>(DecimalValue(*text)));
        } else if (auto* combo = qobject_cast<QComboBox*>(b.control)) {
            // An index out of range, or a text value, gives -1, which shows no selection; for
            // example, index 3 on a three-item box shows none.
            combo->setCurrentIndex(index && *index >= 0 && *index < combo->count() ? *index : -1);
        } else if (auto* check = qobject_cast<QCheckBox*>(b.control)) {
            // A text value is shown as index 0, so the box appears unchecked.
            ShowCheck(check, index ? *index : 0);
        } else if (b.group) {
            // An index with no button, such as 5 for a two-button group, and a text value both
            // clear every button.
            QAbstractButton* button = index ? b.group->button(*index) : nullptr;
            if (button) {
                button->setChecked(true);
            } else {
                CheckNone(b.group);
            }
        }
    }
}

void PageControls::focus(std::string_view widget) const {
    const Binding* binding = find(widget);
    if (!binding) return;
    QWidget* target = binding->control;
    // A radio group has no control, so its first button takes the focus.
    if (!target && !binding->buttons.isEmpty()) target = binding->buttons.front();
    if (!target) return;
    target->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(target)) edit->selectAll();
}

}  // namespace kvx::settings
