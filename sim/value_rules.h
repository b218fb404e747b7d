// The checks a set command's value must pass before the device takes it, and the form in which it is stored.
//
//   Text           any bytes from 0x20 on (CP932 included), at most maxBytes; stored as given, empty allowed.
//   Switch         "disable" or "enable"; stored as "0" or "1".
//   Choice         one of the space-separated words of `choices`; stored as its index in decimal.
//   Number         decimal digits only, value in min..max; stored without leading zeros.
//   Address        dotted IPv4 (four octets 0-255, nothing else); empty means unset and is stored "0.0.0.0".
//   AddressPrefix  address "/" prefix length 0-32; an empty address is stored as "0.0.0.0".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kvx::sim {

struct ValueCheck {
    enum class Kind { Text, Switch, Choice, Number, Address, AddressPrefix };
    Kind kind = Kind::Text;
    std::string_view choices{};  // Choice
    long min = 0;                // Number
    long max = 0;                // Number
    std::size_t maxBytes = 64;   // Text
};

constexpr ValueCheck textUpTo(std::size_t maxBytes) { return {ValueCheck::Kind::Text, {}, 0, 0, maxBytes}; }
constexpr ValueCheck onOff() { return {ValueCheck::Kind::Switch}; }
constexpr ValueCheck oneOf(std::string_view words) { return {ValueCheck::Kind::Choice, words}; }
constexpr ValueCheck numberIn(long min, long max) { return {ValueCheck::Kind::Number, {}, min, max}; }
constexpr ValueCheck address() { return {ValueCheck::Kind::Address}; }
constexpr ValueCheck addressWithPrefix() { return {ValueCheck::Kind::AddressPrefix}; }

// The value as the device stores it, or nullopt when the command's argument is malformed.
std::optional<std::string> acceptValue(const ValueCheck& check, std::string_view argument);

// Text the device can hold as one line: no byte below 0x20 and at most maxBytes.
bool isStorableText(std::string_view text, std::size_t maxBytes);

// A dotted IPv4 address: four octets 0-255 of one to three digits, nothing else.
bool isDottedQuad(std::string_view text);

// A decimal number made of digits only (no sign, no blanks) that fits in `long`.
std::optional<long> parseDecimal(std::string_view text);

}  // namespace kvx::sim
