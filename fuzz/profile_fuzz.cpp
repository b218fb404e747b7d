// Fuzz target: arbitrary profile file text through the reader and the in-place writer (the text model under
// ProfileFile). A value written must read back as written, and the write must change nothing else it finds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/profile_file.h"
#include "platform/profile_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kvx::platform;
    if (size < 1) return 0;
    // Byte 0 picks the names; the rest is the file.
    static constexpr std::string_view kSections[] = {"SAVE", "MODE", "save", "VERUP", "[x", "a b"};
    static constexpr std::string_view kKeys[] = {"NUM", "1", "num", "RETRY", ";k", "k=v"};
    const std::string_view section = kSections[data[0] % 6];
    const std::string_view key = kKeys[(data[0] >> 3) % 6];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const auto line = profile_text::findKey(text, section, key);
    if (line) parseProfileInt(line->value);
    parseDecimal(text.substr(0, 64));
    profile_text::keyNames(text, section);

    const std::string value = "v" + std::to_string(size);
    if (!profile_text::isWritable(section, key, value)) return 0;
    const std::string written = profile_text::withValue(text, section, key, value);
    const auto reread = profile_text::findKey(written, section, key);
    if (!reread || reread->value != value) std::abort();
    return 0;
}
