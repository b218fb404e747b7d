/*
 * Implements the page validators over device bytes, each returning 0 to accept and 1 to refuse.
 * Small helpers check allowed characters, dotted-quad addresses and mask bit counts, and the
 * public rules combine them with length and separator checks.
 */
#include "settings/engine/validators.h"

#include <algorithm>

#include "settings/engine/reply_value.h"

namespace kvx::settings {

namespace {

bool OnlyCharacters(std::string_view text, std::string_view allowed) {
    return text.find_first_not_of(allowed) == std::string_view::npos;
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Exactly four dot-separated octets of one to three digits, each 0-255.
bool IsPlainAddress(std::string_view address) {
    std::size_t pos = 0;
    for (int octet = 0; octet < 4; ++octet) {
        // A missing dot clamps to the end, so the last octet runs to the end of the text;
        // "1.2.3.4." leaves a dot after the fourth octet and is refused.
        const std::size_t end = std::min(address.find('.', pos), address.size());
        const std::string_view part = address.substr(pos, end - pos);
        if (part.empty() || part.size() > 3 || !OnlyCharacters(part, "0123456789") || DecimalValue(part) > 255)
            return false;
        if ((octet < 3) == (end == address.size())) return false;  // too few octets, or a fifth one follows
        pos = end + 1;
    }
    return true;
}

// Mask bits: digits reading 0-32 (the empty text reads 0).
bool IsMaskBits(std::string_view bits) {
    return OnlyCharacters(bits, "0123456789") && DecimalValue(bits) <= 32;
}

}  // namespace

int IsValidIpAddress(std::string_view text, int requireMask) {
    if (text.empty()) return 0;
    if (requireMask != 1) return IsPlainAddress(text) ? 0 : 1;
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) return 1;
    const std::string_view address = text.substr(0, slash);
    if (!IsMaskBits(text.substr(slash + 1))) return 1;
    return address.empty() || IsPlainAddress(address) ? 0 : 1;
}

int IsValidNetworkAddress(std::string_view text) {
    if (text.empty()) return 0;
    const std::size_t slash = text.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view bits = text.substr(slash + 1);
        if (bits.empty() || bits.size() > 2 || !IsMaskBits(bits)) return 1;
    }
    return IsPlainAddress(text.substr(0, slash)) ? 0 : 1;
}

void SplitAddressMask(std::string_view text, std::string& mask, std::string& address, char separator) {
    if (text.empty()) return;
    // Only the first separator splits: with "/" as separator, "a/b/c" gives address "a" and mask
    // "b/c".
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos) {
        address.assign(text);
        mask.clear();
        return;
    }
    address.assign(text.substr(0, at));
    mask.assign(text.substr(at + 1));
}

int IsNumberInRange(std::string_view text, std::int64_t min, std::int64_t max) {
    if (!OnlyCharacters(text, "0123456789")) return 1;
    const std::int64_t value = DecimalValue(text);
    return value >= min && value <= max ? 0 : 1;
}

int IsValidPhoneNumber(std::string_view text) {
    if (!OnlyCharacters(text, "0123456789()-#*")) return 1;
    // 52 is 32 number characters, the "*" and 19 sub-address characters. For example, "03-1234*5"
    // has its star at 7 and a one-character sub-address, so it passes.
    if (text.size() > 52) return 1;
    const std::size_t star = text.find('*');
    if (star == std::string_view::npos) return text.size() > 32 ? 1 : 0;
    return star > 32 || text.size() - star - 1 > 19 ? 1 : 0;
}

int IsAllDigits(std::string_view text) { return OnlyCharacters(text, "0123456789") ? 0 : 1; }

int IsValidWepKey(std::string_view text) {
    if (text.empty() || text.size() == 5) return 0;
    // Twelve is "0x" plus ten hex digits; any five-character text has already passed above without
    // further checks.
    if (text.size() != 12 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return 1;
    return std::all_of(text.begin() + 2, text.end(), IsHexDigit) ? 0 : 1;
}

}  // namespace kvx::settings
