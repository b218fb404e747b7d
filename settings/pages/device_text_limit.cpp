/*
 * Implements the edits' validator: it optionally strips line breaks, then refuses control
 * characters, then checks the CP932 byte length against the limit.
 */
#include "settings/pages/device_text_limit.h"

#include <QApplication>
#include <algorithm>

#include "platform/cp932.h"

namespace kvx::settings {

namespace {

// ASCII and half-width katakana (U+FF61-U+FF9F) are one CP932 byte each; the estimate counts every
// other character as two.
bool IsSingleByteCharacter(char32_t c) { return c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F); }

}  // namespace

DeviceTextLimit::DeviceTextLimit(int maxBytes, QObject* parent, LineBreaks lineBreaks)
    : QValidator(parent), maxBytes_(maxBytes), lineBreaks_(lineBreaks) {}

QValidator::State DeviceTextLimit::validate(QString& input, int& pos) const {
    // A pasted line (an address copied with its line end) keeps its text: the line breaks go, with a beep.
    if (lineBreaks_ == LineBreaks::Drop && (input.contains(QLatin1Char('\r')) || input.contains(QLatin1Char('\n')))) {
        const auto isBreak = [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
        // The cursor moves back by the number of breaks before it, with pos clamped to the text:
        // "1.2\r\n" with pos 5 becomes "1.2" with pos 3.
        pos -= static_cast<int>(std::count_if(input.begin(), input.begin() + std::clamp<qsizetype>(pos, 0, input.size()), isBreak));
        input.removeIf(isBreak);
        QApplication::beep();
    }
    if (HasControlCharacter(input)) return Invalid;
    return maxBytes_ <= 0 || DeviceLength(input) <= maxBytes_ ? Acceptable : Invalid;
}

bool DeviceTextLimit::HasControlCharacter(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

int DeviceTextLimit::DeviceLength(const QString& text) {
    // Gives an exact byte count when the whole text converts; otherwise it falls back to the
    // per-character estimate.
    if (const auto bytes = platform::utf8ToCp932(text.toStdString())) return static_cast<int>(bytes->size());
    int length = 0;
    for (const char32_t c : text.toUcs4()) length += IsSingleByteCharacter(c) ? 1 : 2;
    return length;
}

}  // namespace kvx::settings
