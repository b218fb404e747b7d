// DeviceTextLimit: the validator of every edit of the settings windows. It refuses control characters
// (U+0000-U+001F and U+007F: a carriage return or line feed would end the command line early, and no value
// holds any of them), whether typed or pasted, so nothing the user put into an edit can be dropped or refused
// later when the window copies it. With a limit it also keeps the text within what the device can hold,
// counted in the device's CP932 bytes (a Japanese character takes two, an ASCII or half-width katakana
// character one), as the device counts its limits. A change that would break either rule is refused as a
// whole while typing or pasting, and the edit keeps its text. In an address or number edit (DialEdit) line
// breaks are taken out instead, with a beep: a pasted line ("192.168.0.1" and its line end) keeps its text.
//
// Characters CP932 cannot represent are let through here (counted as two bytes); the page refuses them with
// the item's input message when OK is pressed.
#pragma once

#include <QValidator>

namespace kvx::settings {

class DeviceTextLimit final : public QValidator {
    Q_OBJECT

  public:
    enum class LineBreaks { Refuse, Drop };

    // maxBytes 0: no limit, control characters only.
    DeviceTextLimit(int maxBytes, QObject* parent, LineBreaks lineBreaks = LineBreaks::Refuse);

    State validate(QString& input, int& pos) const override;

    // True when the text holds a control character.
    static bool HasControlCharacter(const QString& text);
    // The CP932 length of a text (characters without a CP932 form count two bytes).
    static int DeviceLength(const QString& text);

  private:
    int maxBytes_;
    LineBreaks lineBreaks_;
};

}  // namespace kvx::settings
