#include "platform/config_file_check.h"

#include <algorithm>

#include "platform/profile_file.h"
#include "platform/whole_file.h"

namespace kvx::platform {

namespace {

// Bytes no profile text holds: controls other than tab, line breaks, form feed and the old end-of-file mark.
bool HoldsControlBytes(std::string_view bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n' && byte != '\f' &&
                byte != 0x1a) ||
               byte == 0x7f;
    });
}

// "[MODE]", "[MODE] or [SAVE]", "[MODE], [VERUP] or [SAVE]".
std::string SectionList(const std::vector<std::string_view>& sections) {
    std::string list;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (i > 0) list += i + 1 == sections.size() ? " or " : ", ";
        list += "[" + std::string(sections[i]) + "]";
    }
    return list;
}

// What is wrong with the file, with its path; empty when it is text that simply lacks the sections.
std::string Fault(const std::filesystem::path& path) {
    std::error_code error;
    const std::optional<std::string> bytes = readWholeFile(path, error);
    if (!bytes) {
        if (error == std::errc::no_such_file_or_directory) return "not found (" + path.string() + ")";
        return "cannot be read (" + path.string() + ": " + error.message() + ")";
    }
    if (bytes->find_first_not_of(" \t\r\n\f") == std::string::npos)
        return "empty file (" + path.string() + ")";
    if (HoldsControlBytes(*bytes)) return "not a text file (" + path.string() + ")";
    return {};
}

}  // namespace

std::optional<std::string> UnusableConfigLine(const std::filesystem::path& path,
                                              const std::vector<std::string_view>& sections) {
    const ProfileFile file(path);
    for (const std::string_view section : sections)
        if (!file.keys(section).empty()) return std::nullopt;
    const std::string lacking = "no " + SectionList(sections) + " values";
    const std::string fault = Fault(path);
    const std::string what =
        fault.empty() ? lacking + " (" + path.string() + ")" : fault + "; it gives " + lacking;
    return path.filename().string() + ": " + what + ", so every setting reads as 0 or empty";
}

std::string NoAttemptLine(const std::filesystem::path& path, int retry) {
    return path.filename().string() + ": RETRY is " + std::to_string(retry) +
           ", so no attempt is made; set RETRY=1 or more";
}

std::string WithCauseLine(std::string message, std::string_view line) {
    if (!line.empty()) {
        if (!message.empty()) message += "\r\n";
        message += line;
    }
    return message;
}

}  // namespace kvx::platform
