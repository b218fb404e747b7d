#include "link/password_command.h"

#include <algorithm>
#include <array>

namespace kvx::link {

namespace {

// Each command that sets a password or a key; the word between, if any, is a profile or account number, a
// user or an interface (RIP2's authentication key is a password its routers share).
constexpr std::array<PasswordCommandShape, 10> kPasswordCommands{{
    {"administrator password ", false},
    {"bband password ", false},
    {"network password send ", false},
    {"network password recv ", false},
    {"dialup password send ", true},
    {"dialup password recv ", true},
    {"ras password ", true},
    {"mail password ", true},
    {"wireless security key ", true},
    {"rip key ", true},
}};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool EqualNoCase(std::string_view text, std::string_view lower) {
    return text.size() == lower.size() && std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? static_cast<char>(a + 32) : a) == b;
           });
}

}  // namespace

std::string_view PasswordInCommand(std::string_view command) {
    while (!command.empty() && (command.back() == '\r' || command.back() == '\n' || command.back() == '\0'))
        command.remove_suffix(1);
    const auto blankAt = [&](std::size_t at) { return at < command.size() && IsBlank(command[at]); };
    const auto skipBlanks = [&](std::size_t at) {
        while (blankAt(at)) ++at;
        return at;
    };
    for (const PasswordCommandShape& shape : kPasswordCommands) {
        std::size_t at = skipBlanks(0);
        bool matches = true;
        std::string_view words = shape.words;
        while (matches && !words.empty()) {
            const std::string_view word = words.substr(0, words.find(' '));
            words.remove_prefix(std::min(words.size(), word.size() + 1));
            // Each word as the device reads it: any case, followed by at least one blank.
            matches = EqualNoCase(command.substr(at, word.size()), word) && blankAt(at + word.size());
            at = skipBlanks(at + word.size());
        }
        if (!matches) continue;
        if (shape.indexed) {
            std::size_t end = at;
            while (end < command.size() && !IsBlank(command[end])) ++end;
            if (end == at || !blankAt(end)) return {};
            at = skipBlanks(end);
        }
        return command.substr(at);
    }
    return {};
}

std::vector<PasswordCommandShape> PasswordCommandShapes() {
    return {kPasswordCommands.begin(), kPasswordCommands.end()};
}

std::string WithPasswordMasked(std::string_view command) {
    const std::string_view password = PasswordInCommand(command);
    if (password.empty()) return std::string(command);
    const auto at = static_cast<std::size_t>(password.data() - command.data());
    return std::string(command.substr(0, at)) + std::string(kMaskedText) +
           std::string(command.substr(at + password.size()));
}

std::string WithSecretsMasked(std::string_view command) {
    constexpr std::string_view kPutdata = "putdata ";
    if (!command.starts_with(kPutdata)) return WithPasswordMasked(command);
    // "putdata G I TEXT": the group and item stay, the text goes.
    const std::size_t group = command.find(' ', kPutdata.size());
    const std::size_t item = group == std::string_view::npos ? group : command.find(' ', group + 1);
    if (item == std::string_view::npos) return std::string(command);
    return std::string(command.substr(0, item + 1)) + std::string(kMaskedText);
}

}  // namespace kvx::link
