// Fuzz target: arbitrary archive files through the reader a restore uses. A file it accepts must read back
// the same after being written again, and every accepted item must fit its putdata command line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "backup/archive_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kvx::backup;
    if (size < 2) return 0;
    // Byte 0: how many groups (0-7); byte 1: the counts; the title is fixed, the rest is the file.
    std::vector<int> counts(data[0] % 8);
    for (std::size_t g = 0; g < counts.size(); ++g) counts[g] = (data[1] >> g) & 3;
    const std::string title = "KVX-907\x81\x40\x90\xdd\x92\xe8";
    const std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);

    for (const auto checks : {ArchiveChecks::Structure, ArchiveChecks::Restore}) {
        ItemTable table;
        const ArchiveCheck check = ExamineArchive(bytes, title, counts, table, checks);
        ArchiveProblemText(check);
        if (check.problem != ArchiveProblem::None) continue;
        ItemTable again;
        if (ExamineArchive(EncodeArchive(title, table), title, counts, again, checks).problem != ArchiveProblem::None ||
            again.groups != table.groups)
            std::abort();
        if (checks == ArchiveChecks::Restore)
            for (std::size_t g = 0; g < table.groups.size(); ++g)
                for (std::size_t i = 0; i < table.groups[g].size(); ++i)
                    if (PutdataCommand(static_cast<int>(g + 1), static_cast<int>(i + 1), table.groups[g][i]).size() >
                        kMaxCommandLength)
                        std::abort();
    }
    return 0;
}
