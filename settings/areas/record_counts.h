// The sizes of the record's numbered lists that area headers need without the whole record (record_parts.h).
#pragma once

#include <cstddef>

namespace kvx::settings {

constexpr std::size_t kShortNumbers = 20;

// An incoming-call rule: the answering precedence of TEL1, TEL2, TEL3, DATA, USB and LAN (0 precede,
// 1 normal, 2 delay, 3 reject) and the emulated ring pattern (0-2), in this order.
constexpr std::size_t kRuleValues = 7;

constexpr std::size_t kArriveEntries = 20;

}  // namespace kvx::settings
