// The telnet login password kvxctl uses when the device's is not the built-in one: from a file
// (--password-file FILE) or the environment (KVX_PASSWORD), never from the command line, where every user of
// the machine could read it in the process list. The file must be the user's own and readable by no one
// else (mode 0600 or stricter), as ssh asks of a private key; its first line is the password (its line end
// dropped). The file wins over the environment; with neither the built-in password stays.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kvx::cli {

// The environment variable that may hold the password.
constexpr const char* kPasswordVariable = "KVX_PASSWORD";

// False with `error` set when the file is refused (not the user's own regular file, readable by others,
// unreadable) or the password is empty or holds a control character; else true, `password` left unset when
// no password was given.
bool ReadLoginPassword(const std::optional<std::filesystem::path>& file, std::optional<std::string>& password,
                       std::string& error);

}  // namespace kvx::cli
