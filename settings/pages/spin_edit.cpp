#include "settings/pages/spin_edit.h"

#include <QLineEdit>
#include <cstdlib>
#include <limits>

#include "settings/engine/reply_value.h"

namespace kvx::settings {

SpinEdit::SpinEdit(const SaveStep& step, QWidget* parent) : QSpinBox(parent), step_(step) {
    // Any digits can be typed; the range is the page rule's business, not the box's.
    setRange(0, std::numeric_limits<int>::max());
    setWrapping(true);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    if (step_.limit > 0) lineEdit()->setMaxLength(step_.limit);
}

void SpinEdit::stepBy(int steps) {
    std::int64_t shown = DecimalValue(lineEdit()->text().toStdString());
    for (int i = 0; i < std::abs(steps); ++i) shown = SpinValue(step_, shown, steps > 0 ? 1 : -1);
    setValue(static_cast<int>(shown));
    // setValue leaves a typed text such as "007" alone when the value did not change.
    lineEdit()->setText(QString::number(shown));
}

QValidator::State SpinEdit::validate(QString& input, int&) const {
    if (input.isEmpty()) return QValidator::Intermediate;
    for (const QChar c : input) {
        if (!c.isDigit() || c.unicode() > '9') return QValidator::Invalid;
    }
    if (step_.limit > 0 && input.size() > step_.limit) return QValidator::Invalid;
    return QValidator::Acceptable;
}

}  // namespace kvx::settings
