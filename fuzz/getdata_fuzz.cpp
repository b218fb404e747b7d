// Fuzz target: arbitrary answers to "getdata" through the parser the save uses. Whatever it accepts must be
// exactly the group's count of items, none holding a byte that would break the archive's lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "backup/getdata_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int group = 1 + data[0] % 128;
    const int count = data[1] % 40;
    const std::string_view reply(reinterpret_cast<const char*>(data + 2), size - 2);
    const kvx::backup::GetdataItems parsed = kvx::backup::ParseGetdataReply(reply, group, count);
    if (!parsed.ok()) return 0;
    if (count > 0 && parsed.items.size() != static_cast<std::size_t>(count)) std::abort();
    for (const auto& item : parsed.items)
        if (item.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) std::abort();
    return 0;
}
