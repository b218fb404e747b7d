/*
 * Reads the telnet login password from an optional file, else from the environment, and leaves it
 * unset when neither gives one. A file is refused before it is read when it belongs to another
 * user or grants any group or other permission, and only its first line counts; a value from
 * either source must pass UsablePassword.
 */
#include "cli/login_password.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "cli/input_file.h"

namespace kvx::cli {

namespace {

bool UsablePassword(const std::string& password, const std::string& origin, std::string& error) {
    if (password.empty()) {
        error = origin + " holds no password";
        return false;
    }
    for (const char c : password) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes 0x80 and above pass, so multibyte text is kept; only ASCII control bytes and DEL
        // are refused.
        if (byte < 0x20 || byte == 0x7F) {
            error = origin + ": the password holds a control character";
            return false;
        }
    }
    return true;
}

}  // namespace

bool ReadLoginPassword(const std::optional<std::filesystem::path>& file, std::optional<std::string>& password,
                       std::string& error) {
    password.reset();
    if (file) {
        const std::string name = "the password file " + file->string();
        struct stat status {};
        // A failed stat is not refused here; ReadInputFile then reports the file it cannot read.
        if (::stat(file->c_str(), &status) == 0 &&
            (status.st_uid != ::geteuid() || (status.st_mode & (S_IRWXG | S_IRWXO)) != 0)) {
            error = name + " must be your own and readable by you only (chmod 600)";
            return false;
        }
        std::optional<std::string> text = ReadInputFile(*file, "password file", error);
        if (!text) return false;
        // For a one-line file find_first_of gives npos and the whole text is kept; "abc\r\ndef"
        // gives "abc".
        std::string line = text->substr(0, text->find_first_of("\r\n"));
        if (!UsablePassword(line, name, error)) return false;
        password = std::move(line);
        return true;
    }
    const char* variable = std::getenv(kPasswordVariable);
    if (variable == nullptr) return true;
    std::string value(variable);
    if (!UsablePassword(value, kPasswordVariable, error)) return false;
    password = std::move(value);
    return true;
}

}  // namespace kvx::cli
