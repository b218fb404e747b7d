// Number rules of the profile calls and of the C library, written out so that they do not depend on the
// locale.
#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <climits>
#include <string>

#include "platform/profile_file.h"

namespace kvx::platform {
namespace {

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int digitValue(char c, int base) {
    int value = 99;
    if (isDigit(c))
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

// Position of the first character at or after `at` that is not a decimal digit.
std::size_t skipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && isDigit(text[at])) ++at;
    return at;
}

std::size_t skipSign(std::string_view text, std::size_t at) {
    return at < text.size() && (text[at] == '+' || text[at] == '-') ? at + 1 : at;
}

std::size_t skipWhiteSpace(std::string_view text) {
    return std::min(text.find_first_not_of(kWhiteSpace), text.size());
}

}  // namespace

bool startsWithProfileInt(std::string_view text) {
    const std::size_t at = skipSign(text, skipWhiteSpace(text));
    return at < text.size() && isDigit(text[at]);
}

int parseProfileInt(std::string_view text) {
    std::size_t at = skipWhiteSpace(text);
    const bool negative = at < text.size() && text[at] == '-';
    at = skipSign(text, at);
    int base = 10;
    if (at + 1 < text.size() && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
        base = 16;
        at += 2;
    }
    // The magnitude saturates just beyond the int range, so it never overflows and still clamps correctly.
    constexpr long long kLimit = static_cast<long long>(INT_MAX) + 1;
    long long magnitude = 0;
    for (; at < text.size(); ++at) {
        const int digit = digitValue(text[at], base);
        if (digit < 0) break;
        magnitude = std::min(magnitude * base + digit, kLimit);
    }
    return static_cast<int>(std::clamp<long long>(negative ? -magnitude : magnitude, INT_MIN, INT_MAX));
}

double parseDecimal(std::string_view text) {
    const std::size_t start = skipWhiteSpace(text);
    const std::size_t mantissa = skipSign(text, start);
    std::size_t at = skipDigits(text, mantissa);
    bool anyDigit = at > mantissa;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fraction = at + 1;
        at = skipDigits(text, fraction);
        anyDigit = anyDigit || at > fraction;
    }
    if (!anyDigit) return 0.0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        const std::size_t exponent = skipSign(text, at + 1);
        const std::size_t end = skipDigits(text, exponent);
        if (end > exponent) at = end;  // an 'e' without digits is not part of the number
    }
    // What is left is a plain decimal number; strtod in the "C" locale gives it the C library's exact
    // rounding and its HUGE_VAL on overflow.
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", locale_t{});
    const std::string number(text.substr(start, at - start));
    return ::strtod_l(number.c_str(), nullptr, cLocale);
}

}  // namespace kvx::platform
