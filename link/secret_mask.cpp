#include "link/secret_mask.h"

#include <algorithm>

#include "link/password_command.h"

namespace kvx::link {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return (a >= 'A' && a <= 'Z' ? a + 32 : a) == (b >= 'A' && b <= 'Z' ? b + 32 : b);
    });
}

std::size_t LineBodyEnd(std::string_view line) {
    const std::size_t end = line.find_first_of("\r\n");
    return end == std::string_view::npos ? line.size() : end;
}

// A heading line holds the heading alone ("password", "lan0:"), with no leading blank.
std::string HeadingOf(std::string_view body) {
    while (!body.empty() && (body.back() == ' ' || body.back() == ':')) body.remove_suffix(1);
    return std::string(body);
}

}  // namespace

void SecretMask::addValue(std::string_view value) {
    if (value.empty() || std::find(values_.begin(), values_.end(), value) != values_.end()) return;
    values_.emplace_back(value);
    // The longest first, so that a secret holding another is masked whole.
    std::stable_sort(values_.begin(), values_.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

void SecretMask::noteCommand(std::string_view command) { addValue(PasswordInCommand(command)); }

bool SecretMask::secretKeyAt(std::string_view line, std::size_t& valueStart) const {
    for (const SecretKey& key : keys_) {
        if (!StartsWithNoCase(line, key.key)) continue;
        if (!key.block.empty() && !StartsWithNoCase(heading_, key.block)) continue;
        if (!key.block.empty() && heading_.size() != key.block.size()) continue;
        valueStart = key.key.size();
        while (valueStart < line.size() && line[valueStart] == ' ') ++valueStart;
        return true;
    }
    return false;
}

std::string SecretMask::line(std::string_view line) {
    const std::size_t bodyEnd = LineBodyEnd(line);
    const std::string_view body = line.substr(0, bodyEnd);
    std::string out;
    std::size_t valueStart = 0;
    const std::string_view password = PasswordInCommand(line);
    if (!password.empty()) {
        out = WithPasswordMasked(line);
    } else if (secretKeyAt(body, valueStart) && valueStart < bodyEnd) {
        out = std::string(line.substr(0, valueStart)) + std::string(kMaskedText) +
              std::string(line.substr(bodyEnd));
    } else {
        out = std::string(line);
    }
    for (const std::string& value : values_) out = Masked(std::move(out), value);
    if (!body.empty() && body.front() != ' ') heading_ = HeadingOf(body);
    return out;
}

std::string SecretMask::text(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
        out += line(text.substr(0, length));
        text.remove_prefix(length);
    }
    return out;
}

}  // namespace kvx::link
