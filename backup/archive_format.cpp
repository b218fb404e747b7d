/*
 * Encodes and checks archives: a title line followed by one line per item, every line ended by CR
 * LF. EncodeArchive writes this form. ExamineArchive reads it back into an ItemTable through
 * LineReader. It reports the first problem found with its line number, and on a restore check it
 * also tests each item with CheckRestorableItem. ArchiveProblemText and ItemProblemText turn the
 * results into messages.
 */
#include "backup/archive_format.h"

#include <numeric>
#include <string_view>

namespace kvx::backup {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Walks the archive line by line. A line is complete only with its CR LF.
class LineReader {
  public:
    explicit LineReader(std::string_view bytes) : bytes_(bytes) {}

    // The next complete line without its line end, or false when the bytes end before its CR LF.
    bool next(std::string_view& line) {
        // Bytes after the last CR LF never form a line, so a file cut mid-line loses that line.
        const std::size_t end = bytes_.find(kLineEnd, cursor_);
        if (end == std::string_view::npos) return false;
        line = bytes_.substr(cursor_, end - cursor_);
        cursor_ = end + kLineEnd.size();
        ++lines_;
        return true;
    }
    int linesRead() const { return lines_; }

  private:
    std::string_view bytes_;
    std::size_t cursor_ = 0;
    int lines_ = 0;
};

bool HoldsLineBreakOrNul(std::string_view line) {
    // The explicit length 3 keeps the NUL in the set; a plain C string would end at it.
    return line.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool HoldsControlByte(std::string_view line) {
    for (const char c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
    return false;
}

ArchiveProblem ArchiveProblemOf(ItemProblem problem) {
    switch (problem) {
        case ItemProblem::None: return ArchiveProblem::None;
        case ItemProblem::LineBreak: return ArchiveProblem::BadCharacter;
        case ItemProblem::ControlByte: return ArchiveProblem::ControlByte;
        case ItemProblem::TooLong: return ArchiveProblem::LineTooLong;
    }
    // Reached only for a value outside the enumerators.
    return ArchiveProblem::None;
}

}  // namespace

ItemProblem CheckRestorableItem(int group, int item, std::string_view text) {
    // The checks run in this order and the first that matches wins, so a text holding a CR is
    // reported as a line break even when also too long.
    if (HoldsLineBreakOrNul(text)) return ItemProblem::LineBreak;
    if (HoldsControlByte(text)) return ItemProblem::ControlByte;
    // The limit applies to the whole command the item would become, prefix and final CR included,
    // not to the text alone.
    if (PutdataCommand(group, item, std::string(text)).size() > kMaxCommandLength) return ItemProblem::TooLong;
    return ItemProblem::None;
}

std::string ItemProblemText(int group, int item, ItemProblem problem) {
    const std::string where = "group " + std::to_string(group) + " item " + std::to_string(item) + ": ";
    switch (problem) {
        case ItemProblem::None: return {};
        case ItemProblem::LineBreak: return where + "holds a CR, LF or NUL";
        case ItemProblem::ControlByte: return where + "holds a control byte";
        case ItemProblem::TooLong:
            return where + "too long: its putdata command would exceed " + std::to_string(kMaxCommandLength) +
                   " characters";
    }
    return {};
}

std::string EncodeArchive(const std::string& title, const ItemTable& table) {
    // The exact size is counted first so that the appends below allocate only once.
    std::size_t size = title.size() + kLineEnd.size();
    for (const auto& group : table.groups)
        for (const auto& item : group) size += item.size() + kLineEnd.size();
    std::string bytes;
    bytes.reserve(size);
    // Each line, the last one included, ends in CR LF, which is the form ExamineArchive requires.
    bytes.append(title).append(kLineEnd);
    for (const auto& group : table.groups)
        for (const auto& item : group) bytes.append(item).append(kLineEnd);
    return bytes;
}

ArchiveCheck ExamineArchive(const std::string& bytes, const std::string& title,
                            const std::vector<int>& counts, ItemTable& table, ArchiveChecks checks) {
    ArchiveCheck check;
    // One title line plus every item: counts {3, 2} expect 6 lines.
    check.expectedLines = 1 + std::accumulate(counts.begin(), counts.end(), 0);
    LineReader reader(bytes);
    std::string_view line;
    // The title is compared before anything else, so that a file of another product is named as such even
    // when it is also shorter than this configuration asks for.
    const std::string_view all(bytes);
    // The title is compared up to the first CR, or against the whole file when there is none.
    if (all.substr(0, all.find('\r')) != title) {
        // A file whose lines end in LF alone (edited with a Unix tool) is not another product's.
        const bool lfOnly = all.substr(0, title.size()) == title && all.substr(title.size(), 1) == "\n";
        return {lfOnly ? ArchiveProblem::BadCharacter : ArchiveProblem::WrongTitle, 1, check.expectedLines};
    }
    if (!reader.next(line)) {
        // No CR LF at all, but CRs: the line ends were converted to CR alone.
        const bool crOnly = all.find('\r') != std::string_view::npos;
        return {crOnly ? ArchiveProblem::CrOnlyLineEnds : ArchiveProblem::TooFewLines, crOnly ? 1 : 0,
                check.expectedLines};
    }
    // Reached when the first CR is not followed by LF but a later CR LF exists, as in
    // "title\rX\r\n", which reads as the line "title\rX".
    if (line != title) return {ArchiveProblem::BadCharacter, 1, check.expectedLines};

    // Items are gathered in a separate table, so the caller's table stays untouched when any check
    // fails.
    ItemTable loaded;
    loaded.shape(counts);
    for (std::size_t g = 0; g < loaded.groups.size(); ++g) {
        for (std::size_t i = 0; i < loaded.groups[g].size(); ++i) {
            if (!reader.next(line))
                return {ArchiveProblem::TooFewLines, reader.linesRead(), check.expectedLines};
            if (HoldsLineBreakOrNul(line))
                return {ArchiveProblem::BadCharacter, reader.linesRead(), check.expectedLines};
            if (checks == ArchiveChecks::Restore) {
                const ItemProblem problem =
                    CheckRestorableItem(static_cast<int>(g + 1), static_cast<int>(i + 1), line);
                if (problem != ItemProblem::None)
                    return {ArchiveProblemOf(problem), reader.linesRead(), check.expectedLines};
            }
            // Lines after the last expected item are not read, so trailing extra lines pass
            // unreported.
            loaded.groups[g][i] = std::string(line);
        }
    }
    // The caller's table is replaced only after every item has passed.
    table = std::move(loaded);
    return check;
}

ArchiveProblem DecodeArchive(const std::string& bytes, const std::string& title,
                             const std::vector<int>& counts, ItemTable& table) {
    // Only the problem is kept; the line number and expected count are dropped.
    return ExamineArchive(bytes, title, counts, table).problem;
}

std::string ArchiveProblemText(const ArchiveCheck& check) {
    const std::string line = "line " + std::to_string(check.line);
    switch (check.problem) {
        case ArchiveProblem::None:
            return {};
        case ArchiveProblem::Unreadable:
            return check.error ? "the file cannot be read: " + check.error.message() : "the file cannot be read";
        case ArchiveProblem::WrongTitle:
            return "the first line is not this configuration's product title (an archive of another "
                   "product?)";
        case ArchiveProblem::TooFewLines:
            // Here check.line is a count of complete lines, not a position.
            return "the file holds " + std::to_string(check.line) +
                   " complete lines, the configuration asks for " + std::to_string(check.expectedLines) +
                   " (cut short?)";
        case ArchiveProblem::LineTooLong:
            return line + " is too long: its putdata command would exceed " +
                   std::to_string(kMaxCommandLength) + " characters";
        case ArchiveProblem::BadCharacter:
            return line + " holds a NUL byte or a line break other than CR LF";
        case ArchiveProblem::ControlByte:
            return line + " holds a control byte, which the device would take as an editing key";
        case ArchiveProblem::CrOnlyLineEnds:
            return "the lines end in CR alone, not CR LF (converted by another program?)";
    }
    return {};
}

std::string PutdataCommand(int group, int item, const std::string& text) {
    // The command ends in CR alone: group 2, item 5, text "abc" gives "putdata 2 5 abc\r".
    return "putdata " + std::to_string(group) + " " + std::to_string(item) + " " + text + "\r";
}

}  // namespace kvx::backup
