#include "settings/areas/table_listing.h"

#include <array>

#include "settings/engine/text_input.h"

namespace kvx::settings {
namespace {

constexpr std::array<std::string_view, 3> kPrompts{"\r\n# ", "\r\n#", "\r\n>"};

// The line ends before the table's first line: the echo's own (CR LF, or CR with the answer then starting with
// CR LF) and any blank line the device sends before it, so the box never opens on an empty line.
void SkipLineEnds(std::string_view& text) {
    while (text.starts_with("\r") || text.starts_with("\n")) text.remove_prefix(1);
}

}  // namespace

std::string TableListingText(std::string_view reply, std::string_view command) {
    std::string_view text = reply;
    std::string_view echo = command;
    while (!echo.empty() && (echo.back() == '\r' || echo.back() == '\n')) echo.remove_suffix(1);
    if (!echo.empty() && text.starts_with(echo)) text.remove_prefix(echo.size());
    for (const auto prompt : kPrompts) {
        if (text.ends_with(prompt)) {
            text.remove_suffix(prompt.size());
            break;
        }
    }
    SkipLineEnds(text);
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        lines += text[i] == '\r' ? '\n' : text[i];
    }
    while (!lines.empty() && lines.back() == '\n') lines.pop_back();
    return DisplayTextFromDevice(lines);
}

}  // namespace kvx::settings
