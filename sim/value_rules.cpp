/*
 * Checks a set command's argument against a ValueCheck and returns the text the device stores.
 * acceptValue dispatches on the kind, acceptChoice turns a word into its index, and parseDecimal
 * and isDottedQuad serve both the number and the address paths.
 */
#include "sim/value_rules.h"

#include <charconv>

namespace kvx::sim {
namespace {

constexpr std::string_view kUnsetAddress = "0.0.0.0";

// Matches the space-separated words left to right and returns the first hit's index as text; with
// "disable enable", "enable" gives "1", and an unknown word gives nullopt.
std::optional<std::string> acceptChoice(std::string_view words, std::string_view argument) {
    int index = 0;
    while (!words.empty()) {
        const auto space = words.find(' ');
        if (words.substr(0, space) == argument) return std::to_string(index);
        if (space == std::string_view::npos) break;
        words.remove_prefix(space + 1);
        ++index;
    }
    return std::nullopt;
}

}  // namespace

bool isDottedQuad(std::string_view text) {
    for (int octet = 0; octet < 4; ++octet) {
        if (octet > 0) {
            if (text.empty() || text.front() != '.') return false;
            text.remove_prefix(1);
        }
        // Counting stops at four digits, which is enough to see that an octet such as "1234" is
        // too long.
        std::size_t digits = 0;
        while (digits < text.size() && digits < 4 && text[digits] >= '0' && text[digits] <= '9') ++digits;
        const auto value = parseDecimal(text.substr(0, digits));
        if (digits == 0 || digits > 3 || !value || *value > 255) return false;
        text.remove_prefix(digits);
    }
    // Text after the fourth octet, e.g. "1.2.3.4.5", is refused.
    return text.empty();
}

namespace {

std::optional<std::string> acceptAddress(std::string_view argument) {
    if (argument.empty()) return std::string(kUnsetAddress);
    if (!isDottedQuad(argument)) return std::nullopt;
    return std::string(argument);
}

std::optional<std::string> acceptAddressPrefix(std::string_view argument) {
    const auto slash = argument.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const auto address = acceptAddress(argument.substr(0, slash));
    const auto prefix = parseDecimal(argument.substr(slash + 1));
    if (!address || !prefix || *prefix > 32) return std::nullopt;
    return *address + "/" + std::to_string(*prefix);
}

}  // namespace

std::optional<long> parseDecimal(std::string_view text) {
    long value = 0;
    if (text.empty()) return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars takes a leading minus for a signed type, hence the explicit check; it already
    // rejects '+', blanks and values too big for long, and a partial parse such as "12a" fails the
    // end test.
    if (error != std::errc() || end != text.data() + text.size() || text.front() == '-') return std::nullopt;
    return value;
}

bool isStorableText(std::string_view text, std::size_t maxBytes) {
    if (text.size() > maxBytes) return false;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20) return false;
    }
    return true;
}

std::optional<std::string> acceptValue(const ValueCheck& check, std::string_view argument) {
    switch (check.kind) {
        case ValueCheck::Kind::Text:
            if (!isStorableText(argument, check.maxBytes)) return std::nullopt;
            return std::string(argument);
        case ValueCheck::Kind::Switch:
            return acceptChoice("disable enable", argument);
        case ValueCheck::Kind::Choice:
            return acceptChoice(check.choices, argument);
        case ValueCheck::Kind::Number: {
            const auto value = parseDecimal(argument);
            if (!value || *value < check.min || *value > check.max) return std::nullopt;
            // Re-spelled from the value, so "0060" is stored as "60".
            return std::to_string(*value);
        }
        case ValueCheck::Kind::Address:
            return acceptAddress(argument);
        case ValueCheck::Kind::AddressPrefix:
            return acceptAddressPrefix(argument);
    }
    return std::nullopt;
}

}  // namespace kvx::sim
