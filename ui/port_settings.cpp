/*
 * Maps the remembered port choice onto keys of a ProfileFile: PORT and COM sit in one section and
 * the address in another, each read back with a default and written as an int or as text, with
 * every write reporting whether it reached the file. UnsavedChoiceLine builds the single line
 * shown when such a write fails. It names either a file that is not text or one that cannot be
 * replaced, with the system's reason, and adds the user configuration file that would keep the
 * choice.
 */
#include "ui/port_settings.h"

#include "platform/config_location.h"
#include "platform/whole_file.h"

namespace kvx::ui::port_settings {

namespace {

constexpr const char* kPortSection = "PORTSEL";
constexpr const char* kKindKey = "PORT";
constexpr const char* kComKey = "COM";
constexpr const char* kAddressSection = "IPADDR";
constexpr const char* kAddressKey = "FIELD";
// Long enough for an address with a port, "255.255.255.255:65535" (the address box holds as many).
constexpr std::size_t kAddressReadLength = 21;

}  // namespace

// Any PORT value other than 1 reads as serial, and so does a missing key, which defaults to 0.
bool readLan(const platform::ProfileFile& file) { return file.readInt(kPortSection, kKindKey, 0) == 1; }

// COM is returned as stored, with no range check here, so a value outside 1-9 passes through
// unchanged.
int readComNumber(const platform::ProfileFile& file) { return file.readInt(kPortSection, kComKey, 1); }

std::string readAddress(const platform::ProfileFile& file) {
    return file.readString(kAddressSection, kAddressKey, {}, kAddressReadLength);
}

bool writeLan(platform::ProfileFile& file, bool lan) {
    return file.writeInt(kPortSection, kKindKey, lan ? 1 : 0);
}

bool writeComNumber(platform::ProfileFile& file, int comNumber) {
    return file.writeInt(kPortSection, kComKey, comNumber);
}

bool writeAddress(platform::ProfileFile& file, const std::string& address) {
    return file.writeString(kAddressSection, kAddressKey, address);
}

std::string UnsavedChoiceLine(const std::filesystem::path& file, platform::Language language) {
    const bool japanese = language == platform::Language::Japanese;
    const std::string name = file.filename().string();
    std::string line;
    // A fresh ProfileFile on the same path says whether the file is text; that case gets its own
    // wording instead of an error from the system.
    if (platform::ProfileFile(file).notText()) {
        line = japanese ? name + " はテキストファイルではないため、ポートの選択を書き込みませんでした（" +
                              file.string() + "）。選択は今回の起動の間だけ有効です。"
                        : name + ": the port choice is kept for this run only: " + file.string() +
                              " is not a text file, so it is not written to";
    } else {
        const std::error_code cause = platform::checkReplaceable(file);
        // When checkReplaceable reports no error, why stays empty; otherwise the error's message
        // follows " (" and is closed by ")" in English, or follows "：" in Japanese.
        const std::string why = cause ? (japanese ? "：" : " (") + cause.message() + (japanese ? "" : ")") : "";
        line = japanese ? "ポートの選択を " + name + " に保存できませんでした（" + file.string() + why +
                              "）。選択は今回の起動の間だけ有効です。"
                        : name + ": the port choice cannot be remembered: " + file.string() + " cannot be written" +
                              why + "; it is kept for this run only";
    }
    const std::filesystem::path userFolder = platform::UserConfigDirectory();
    // The hint is added only when a user folder is known and differs from the file's own folder,
    // since pointing at the same folder would repeat the path that just failed.
    if (!userFolder.empty() && userFolder != file.parent_path()) {
        const std::string userFile = (userFolder / file.filename()).string();
        line += japanese ? name + " のないフォルダで起動すると " + userFile + " が読まれ、選択はそこに保存されます。"
                         : "; " + userFile + " can keep it (the program reads that file when it starts in a folder without " +
                               name + ")";
    }
    return line;
}

}  // namespace kvx::ui::port_settings
