// Numbered entries (short-dial numbers, incoming-call entries) are named by two decimal digits: "05", "12".
// Their reply key is those digits and a colon, their input message names "電話番号" and those digits.
#pragma once

#include <cstddef>
#include <string>

namespace kvx::settings {

// "05" for 5, "12" for 12 (entries run from 0 to 99).
inline std::string TwoDigits(std::size_t n) {
    return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10);
}

}  // namespace kvx::settings
