// Fuzz target: arbitrary bytes through the CP932 and UTF-8 conversions and the byte helpers. Valid CP932 must
// survive a round trip through UTF-8 unchanged, except for the characters CP932 itself maps twice.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/cp932.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kvx::platform;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    cp932ToUtf8Lossy(bytes);
    if (const auto utf8 = cp932ToUtf8(bytes)) {
        const auto back = utf8ToCp932(*utf8);
        if (!back) std::abort();  // what decoded must encode again
        if (const auto again = cp932ToUtf8(*back); !again || *again != *utf8) std::abort();
    }
    if (const auto cp932 = utf8ToCp932(bytes)) cp932ToUtf8Lossy(*cp932);
    return 0;
}
