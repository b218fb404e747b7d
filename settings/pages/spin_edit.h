// SpinEdit: a number edit with spin arrows whose steps wrap around (the throughput thresholds and times).
//
// The text is what the user typed, digits only and at most the step's limit of characters; it is checked by
// the page's rule on save like any other number edit, so a value out of range can be typed and is refused
// with the item's message. An arrow (button, key or wheel) steps the shown value by one unit of the step's
// scale and wraps from the end of the spin range to its other end (SpinValue of page_plan.h). It is a
// QSpinBox, so assistive tools read its text and value as any spin box's.
#pragma once

#include <QSpinBox>

#include "settings/engine/page_plan.h"

namespace kvx::settings {

class SpinEdit final : public QSpinBox {
    Q_OBJECT

  public:
    SpinEdit(const SaveStep& step, QWidget* parent = nullptr);

    void stepBy(int steps) override;

  protected:
    QValidator::State validate(QString& input, int& pos) const override;
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

  private:
    SaveStep step_;
};

}  // namespace kvx::settings
