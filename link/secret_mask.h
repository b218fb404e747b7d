// Which text on the wire is secret, and that text masked on whole lines, for every output that shows traffic
// (the session log, kvxctl send's replies).
//
// Three kinds of secret, one mask ("********", kMaskedText):
//   - a value known to be secret: the login password, and the password a command sets (PasswordInCommand),
//     wherever it appears, so the device's echo of it too;
//   - the password in a line shaped like a password command, received or sent ("bband password NEW" echoed);
//   - the value of a secret key in a show reply: a line that starts with the key ("password:",
//     "admin_password:", "  key0:"), only inside the block under the key's heading when it names one
//     ("  send:" under "password", not under "user_id"). The keys come from the area tables' password fields
//     (settings/areas/secret_fields.h); the link knows no area.
//
// Masking needs the whole line: a line is masked only once it ends (or the exchange ends), whatever pieces
// its bytes came in. A value a secret key holds is replaced up to the line's end, its line end kept; an
// empty value stays empty.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kvx::link {

struct SecretKey {
    std::string key;    // the line's start, leading blanks included ("  send:")
    std::string block;  // the heading of the block the line must be in; empty: a line outside any block
};

class SecretMask {
  public:
    SecretMask() = default;
    explicit SecretMask(std::vector<SecretKey> keys) : keys_(std::move(keys)) {}

    void setKeys(std::vector<SecretKey> keys) { keys_ = std::move(keys); }
    // A value that is secret wherever it appears; empty values are ignored.
    void addValue(std::string_view value);
    // Notes the password a sent command sets (PasswordInCommand) as a secret value.
    void noteCommand(std::string_view command);

    // One line (up to and with its line end, or the last part of a reply), masked; keeps track of the block
    // it is in for the lines that follow.
    std::string line(std::string_view line);
    // Every line of `text`, masked.
    std::string text(std::string_view text);

  private:
    bool secretKeyAt(std::string_view line, std::size_t& valueStart) const;

    std::vector<SecretKey> keys_;
    std::vector<std::string> values_;
    std::string heading_;  // the heading of the block the last line was in
};

}  // namespace kvx::link
