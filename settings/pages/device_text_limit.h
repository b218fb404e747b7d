// DeviceTextLimit: limits a text edit to what the device can hold, counted in the device's CP932 bytes (a
// Japanese character takes two, an ASCII or half-width katakana character one), as the device counts its
// limits. An edit that would go beyond the limit is refused while typing or pasting, so the device never
// receives a text longer than it takes.
//
// Characters CP932 cannot represent are let through here (counted as two bytes); the page refuses them with
// the item's input message when OK is pressed.
#pragma once

#include <QValidator>

namespace kvx::settings {

class DeviceTextLimit final : public QValidator {
    Q_OBJECT

  public:
    DeviceTextLimit(int maxBytes, QObject* parent);

    State validate(QString& input, int& pos) const override;

    // The CP932 length of a text (characters without a CP932 form count two bytes).
    static int DeviceLength(const QString& text);

  private:
    int maxBytes_;
};

}  // namespace kvx::settings
