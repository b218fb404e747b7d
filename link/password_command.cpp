#include "link/password_command.h"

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

}  // namespace

std::string_view PasswordInCommand(std::string_view command) {
    command = command.substr(0, command.find_first_of("\r\n"));
    for (const PasswordCommandShape& shape : kPasswordCommands) {
        if (!command.starts_with(shape.words)) continue;
        std::string_view rest = command.substr(shape.words.size());
        if (shape.indexed) {
            const std::size_t space = rest.find(' ');
            if (space == std::string_view::npos) return {};
            rest = rest.substr(space + 1);
        }
        return rest;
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

std::string Masked(std::string text, std::string_view secret) {
    if (secret.empty()) return text;
    for (std::size_t at = text.find(secret); at != std::string::npos;
         at = text.find(secret, at + kMaskedText.size()))
        text.replace(at, secret.size(), kMaskedText);
    return text;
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
