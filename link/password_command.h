// The password a command sets, found by the command's own shape, so that a session log or a report can
// write "********" in its place wherever the command came from (a settings page, kvxctl config or a raw
// kvxctl send).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kvx::link {

// What a masked secret is written as.
constexpr std::string_view kMaskedText = "********";

// The password or key a command line sets ("bband password VALUE\r", "dialup password send 2 VALUE\r",
// "ras password USER VALUE\r", "wireless security key N VALUE\r", "rip key lan0 VALUE\r", ...), found as the
// device reads the command: its words in any case, separated by runs of blanks (spaces, TABs), blanks before
// the first. The password is the text after the fixed words, the one index, user or interface word and the
// blanks behind them, up to the end of `command` without its line end (CR, LF, NUL): a text holding a CR
// inside is masked to its end. Empty for any other command.
std::string_view PasswordInCommand(std::string_view command);

// The shape of a command that sets a password: its fixed words, and whether one word (an index or a user)
// stands between them and the password.
struct PasswordCommandShape {
    std::string_view words;
    bool indexed;
};
// Every such shape, for tools outside this program that mask as it does (kvxctl config fields --json).
std::vector<PasswordCommandShape> PasswordCommandShapes();

// `command` with the password it sets (PasswordInCommand) written as kMaskedText; as it is for any other
// command.
std::string WithPasswordMasked(std::string_view command);

// `command` as a report or a cause line may show it: a putdata's item text (which may be a password) and the
// password a command sets written as kMaskedText.
std::string WithSecretsMasked(std::string_view command);

}  // namespace kvx::link
