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

// An address edit's text (the empty text passes). requireMask 0, a plain address: four dot-separated decimal
// octets, each of one to three digits and 0-255, and nothing else: a "/", a fifth octet or a trailing dot
// refuses it, since the device would refuse the command and the commands after it in the same store would
// never be sent. requireMask 1, address and mask: split at the first "/", a text without "/" fails unless it
// is empty, the mask is digits reading 0-32 (an empty mask reads 0), and the address before it is empty or a
// plain address.
int IsValidIpAddress(std::string_view text, int requireMask);

// A network: a plain address, optionally followed by "/" and the number of mask bits, one or two digits
// reading 0-32 (the empty text passes). The static routes' destinations and the IP filter's addresses.
int IsValidNetworkAddress(std::string_view text);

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
