/*
 * Derives the device's lock identity from the "show version" reply: LanMacOf finds the line that
 * starts with the MAC key and MacIdentity normalises the text behind it. IdentityInUseText builds
 * the message for a refused start-up.
 */
#include "link/device_identity.h"

namespace kvx::link {

namespace {

constexpr std::string_view kMacKey = "Eth0 Mac Address";

}  // namespace

// Characters other than hex digits and the two separators are dropped. A remainder such as " :
// 00:1A:2B" gives "-00-1a-2b", because the colon after the key is kept as '-'.
std::string MacIdentity(std::string_view text) {
    std::string mac;
    for (const char c : text) {
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))
            mac += c;
        else if (c >= 'A' && c <= 'F')
            mac += static_cast<char>(c - 'A' + 'a');
        else if (c == ':' || c == '-')
            mac += '-';
    }
    return mac;
}

std::string LanMacOf(std::string_view reply) {
    // Lines end at CR or LF. The key must start its line and match case for case, and the first
    // matching line wins.
    for (std::size_t line = 0; line < reply.size();) {
        std::size_t end = reply.find_first_of("\r\n", line);
        if (end == std::string_view::npos) end = reply.size();
        const std::string_view text = reply.substr(line, end - line);
        line = end + 1;
        if (text.starts_with(kMacKey)) return MacIdentity(text.substr(kMacKey.size()));
    }
    return {};
}

std::string IdentityInUseText(const platform::PortOpenFailure& holder) {
    return "接続に失敗しました。\r\n" + platform::DescribePortFailure(holder, platform::Language::Japanese);
}

}  // namespace kvx::link
