// The archive file (*.sav): the product title line, then the items of group 1, group 2, ... in order, every
// line (the last one too) ending in CR LF, and nothing else: no counts, no separators, no byte order mark, no
// code-page conversion. A file can only be read back with the title, NUM and counts it was written with.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "backup/item_table.h"

namespace kvx::backup {

// The file's bytes for a title and a table.
std::string EncodeArchive(const std::string& title, const ItemTable& table);

// Why an archive cannot be restored.
// BadCharacter: a line holds a CR that is not followed by LF, an LF on its own, or a NUL; sent in a putdata
// command such a byte would end the command early or start a second one. ControlByte: an item holds another
// control byte (below 0x20, or 0x7F), which the device's console would take as an editing key.
// CrOnlyLineEnds: the lines end in CR alone (a file converted by a tool), so no line is complete.
enum class ArchiveProblem {
    None, Unreadable, WrongTitle, TooFewLines, LineTooLong, BadCharacter, ControlByte, CrOnlyLineEnds
};

// Whether one item can be written back with "putdata G I TEXT\r" exactly as it is.
enum class ItemProblem { None, LineBreak, ControlByte, TooLong };
ItemProblem CheckRestorableItem(int group, int item, std::string_view text);
// "group G item I: ..." naming the problem, for the debug pane and kvxctl.
std::string ItemProblemText(int group, int item, ItemProblem problem);

// Reads the bytes of an archive into a table shaped by counts. Checks the whole file first: the title line,
// at least 1 + sum(counts) lines, each ending in CR LF (a last line without its line end counts as cut short),
// no CR, LF or NUL inside an item, and every item short enough that "putdata G I TEXT\r" fits the device's
// 127-character command line. Lines after the last expected item are ignored. On a problem the table is left
// as it was.
ArchiveProblem DecodeArchive(const std::string& bytes, const std::string& title, const std::vector<int>& counts,
                             ItemTable& table);

// Which checks an examination makes: Structure (title, line count, line ends and bytes: enough to read the
// items, as a comparison does) or Restore (also the command length, as DecodeArchive does).
enum class ArchiveChecks { Structure, Restore };

// DecodeArchive with the place of the problem: the 1-based file line it was found on; for TooFewLines the
// number of complete lines the file holds and the number the configuration asks for.
struct ArchiveCheck {
    ArchiveCheck() = default;
    ArchiveCheck(ArchiveProblem problem, int line, int expectedLines, std::error_code error = {})
        : problem(problem), line(line), expectedLines(expectedLines), error(error) {}

    ArchiveProblem problem = ArchiveProblem::None;
    int line = 0;
    int expectedLines = 0;
    std::error_code error;  // Unreadable: why (not a regular file, too large, a symbolic link loop, ...)
};
ArchiveCheck ExamineArchive(const std::string& bytes, const std::string& title, const std::vector<int>& counts,
                            ItemTable& table, ArchiveChecks checks = ArchiveChecks::Restore);

// Reads the file and examines it as above (Unreadable when it cannot be read); the table receives its items.
ArchiveCheck LoadArchiveFile(const std::filesystem::path& path, const std::string& title,
                             const std::vector<int>& counts, ItemTable& table,
                             ArchiveChecks checks = ArchiveChecks::Restore);

// A one-line description of the problem for the user (UTF-8, English), e.g. for kvxctl's messages.
std::string ArchiveProblemText(const ArchiveCheck& check);

// Writes the archive so that a failure never leaves a partial file or destroys an existing one (temporary
// file in the same directory, then rename). A new archive is readable by the owner only (archives hold
// passwords); a replaced one keeps the permissions it had; a write-protected one is not replaced. Temporary
// files that killed saves left in the folder are removed first.
bool WriteArchiveFile(const std::filesystem::path& path, const std::string& bytes);
// Whether the archive can be written at path, checked without writing it (before any device exchange):
// empty, or the path and the cause for the user.
std::string ArchiveWriteProblem(const std::filesystem::path& path);
// The file's bytes (regular files up to the size cap only), or nullopt with the cause in `error`.
std::optional<std::string> ReadArchiveFile(const std::filesystem::path& path, std::error_code& error);

// The putdata command for one item, e.g. "putdata 3 7 text\r".
std::string PutdataCommand(int group, int item, const std::string& text);
constexpr std::size_t kMaxCommandLength = 127;  // with its final carriage return

}  // namespace kvx::backup
