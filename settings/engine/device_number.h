// The numbers of the settings record.
//
// Each area states a width for its numbers: switches and choices are 8-bit, counts and times 16- or 32-bit,
// and the pages produce only values within it. The record holds every number as the device reports it, in 64
// bits, so a value beyond its width is never cut to fit: "interface: 257" is held as 257, not as 1 (wan0).
// A page then shows it as it is (a choice without an item for it shows no selection, an edit the number),
// and whatever the user chooses differs from it and is stored. The names say the width the device keeps.
#pragma once

#include <cstdint>

namespace kvx::settings {

using Number8 = std::int64_t;
using Number16 = std::int64_t;
using Number32 = std::int64_t;

}  // namespace kvx::settings
