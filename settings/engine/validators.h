// The validation functions of the pages. Each returns 0 when the text is acceptable and 1 when it is not, and
// looks only at the text it is given (the pages hand it the device bytes of what the user typed).
//
// Adding an area: a page step names one of these as its rule (page_plan.h); a new kind of rule is added here
// and to the Rule list there.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kvx::settings {

// Every character one of "0123456789./" (the empty text passes). The text is split at the first "/" into
// address and mask. requireMask 1: a text without "/" fails unless it is empty, and the mask must read as
// 0-32. An empty address passes; otherwise the address is read as dot-separated decimal octets from the left,
// each present and 0-255, and the text passes as soon as four were read (what follows is not examined).
int IsValidIpAddress(std::string_view text, int requireMask);

// Splits "address/mask" at the first separator: address before it, mask after it; without the separator the
// whole text is the address and the mask is empty. An empty text leaves both outputs unchanged.
void SplitAddressMask(std::string_view text, std::string& mask, std::string& address, char separator);

// Every character a decimal digit and the value within min..max; the empty text counts as 0.
int IsNumberInRange(std::string_view text, std::int64_t min, std::int64_t max);

// Every character one of "0123456789()-#*", at most 52 characters; split at the first "*" into number (at
// most 32) and sub-address (at most 19).
int IsValidPhoneNumber(std::string_view text);

// Every character a decimal digit (the empty text passes).
int IsAllDigits(std::string_view text);

// A WEP key: empty, exactly five characters (a 40-bit key as text), or "0x"/"0X" and exactly ten hexadecimal
// digits.
int IsValidWepKey(std::string_view text);

}  // namespace kvx::settings
