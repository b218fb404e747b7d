/*
 * Builds one-line explanations, in English or Japanese, of why a configuration file leaves a
 * program with no usable settings or no connection attempt. UnusableConfigLine first asks
 * ProfileFile whether any of the given sections has a key. Only when none does, it reads the raw
 * file through Fault to tell a missing, unreadable, blank or non-text file apart, and adds the
 * section list from SectionList. NoAttemptLine names either a command-line option or the file's
 * RETRY key, and WithCauseLine puts such a line under an existing message.
 */
#include "platform/config_file_check.h"

#include "platform/cp932.h"
#include "platform/profile_file.h"
#include "platform/profile_text.h"
#include "platform/whole_file.h"

namespace kvx::platform {

namespace {

// "[MODE]", "[MODE] or [SAVE]", "[MODE], [VERUP] or [SAVE]" (in Japanese "、" and "または").
std::string SectionList(const std::vector<std::string_view>& sections, bool japanese) {
    std::string list;
    // A separator goes before every item but the first, so a single section gives just "[MODE]"
    // and the last pair is joined by "or" instead of a comma.
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (i > 0) {
            if (japanese)
                list += i + 1 == sections.size() ? "または" : "、";
            else
                list += i + 1 == sections.size() ? " or " : ", ";
        }
        list += "[" + std::string(sections[i]) + "]";
    }
    return list;
}

// What is wrong with the file, as a sentence starting with its name; empty when it is text that simply lacks
// the sections.
std::string Fault(const std::filesystem::path& path, bool japanese) {
    const std::string name = path.filename().string();
    std::error_code error;
    // On failure the error code is what separates a missing path from a directory or an unreadable
    // file.
    const std::optional<std::string> bytes = readWholeFile(path, error);
    if (!bytes) {
        if (error == std::errc::no_such_file_or_directory)
            return japanese ? name + " が見つかりません（" + path.string() + "）。"
                            : name + ": not found (" + path.string() + ")";
        return japanese ? name + " を読み込めません（" + path.string() + "：" + error.message() + "）。"
                        : name + ": cannot be read (" + path.string() + ": " + error.message() + ")";
    }
    // A zero-byte file also finds nothing here. This check comes before isText, so a file of only
    // blanks and line breaks is reported as empty rather than as not text.
    if (bytes->find_first_not_of(" \t\r\n\f") == std::string::npos)
        return japanese ? name + " は空のファイルです（" + path.string() + "）。"
                        : name + ": empty file (" + path.string() + ")";
    if (!profile_text::isText(*bytes))
        return japanese ? name + " はテキストファイルではありません（" + path.string() + "）。"
                        : name + ": not a text file (" + path.string() + ")";
    return {};
}

}  // namespace

std::optional<std::string> UnusableConfigLine(const std::filesystem::path& path,
                                              const std::vector<std::string_view>& sections,
                                              Language language) {
    const ProfileFile file(path);
    // One key in any one section is enough to return nullopt, so the file is read a second time
    // (by Fault) only on the failing path.
    for (const std::string_view section : sections)
        if (!file.keys(section).empty()) return std::nullopt;
    const bool japanese = language == Language::Japanese;
    const std::string list = SectionList(sections, japanese);
    const std::string fault = Fault(path, japanese);
    if (japanese) {
        constexpr const char* kResult = "すべての設定が 0 または空になります。";
        // An empty fault means the file is readable text, so the line names the file itself as the
        // thing lacking the sections.
        if (fault.empty())
            return path.filename().string() + " に " + list + " の値がありません（" + path.string() + "）。" + kResult;
        return fault + list + " の値がないため、" + kResult;
    }
    // For example, a blank file gives "savedat.ini: empty file (<path>); it gives no [MODE]
    // values", and the suffix below is then appended.
    const std::string what = fault.empty() ? path.filename().string() + ": no " + list + " values (" +
                                                 path.string() + ")"
                                           : fault + "; it gives no " + list + " values";
    return what + ", so every setting reads as 0 or empty";
}

std::string NoAttemptLine(const std::filesystem::path& path, int retry, std::string_view retryText,
                          Language language, std::string_view option) {
    // When an option gave the count, path and retryText play no part and only the option and its
    // value are shown.
    if (!option.empty()) {
        const std::string given = std::string(option) + " " + std::to_string(retry);
        if (language == Language::Japanese)
            return given + " のため、接続を試みません。" + std::string(option) +
                   " に 1 以上を指定してください。";
        return given + ": no attempt is made; give " + std::string(option) + " 1 or more";
    }
    const std::string name = path.filename().string();
    // An empty retryText means the key was missing, which is never called "not a number". For
    // example, "three" fails startsWithProfileInt and is shown as written, while "0" gives "RETRY
    // is 0".
    const bool notANumber = !retryText.empty() && !startsWithProfileInt(retryText);
    // The text as the user wrote it, which may be CP932.
    const std::string written = cp932ToUtf8Lossy(retryText);
    if (language == Language::Japanese) {
        const std::string why = notANumber ? name + " の RETRY=" + written +
                                                 " は数値ではないため 0 となり、接続を試みません。"
                                           : name + " の RETRY が " + std::to_string(retry) +
                                                 " のため、接続を試みません。";
        return why + "RETRY=1 以上を設定してください。";
    }
    const std::string why = notANumber ? name + ": RETRY=" + written +
                                             " is not a number, so it reads as 0 and no attempt is made"
                                       : name + ": RETRY is " + std::to_string(retry) + ", so no attempt is made";
    return why + "; set RETRY=1 or more";
}

std::string WithCauseLine(std::string message, std::string_view line) {
    if (!line.empty()) {
        // The line break goes in only between two non-empty parts, so an empty message yields the
        // line alone.
        if (!message.empty()) message += "\r\n";
        message += line;
    }
    return message;
}

}  // namespace kvx::platform
