/*
 * Builds the inputs and readers the backup tests share. ConfigText renders a SaveInfo as
 * saveinfo.dat text with CR LF line ends, and WriteConfig stores that text on disk. SampleItems
 * fills an ItemTable with repeatable items, and ArchiveOf lays a title and items out as archive
 * lines. WriteStateFile and ReadStateItems write and read the simulator's state format, one
 * tab-separated line per item, with its text passed through EscapeBytes and Unescape.
 */
#include "tests/backup/backup_test_support.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace kvx::backup::testing {

namespace {

// CP932 words: "ソフト表示" (second bytes 0x5C), "東京本社", and half-width "ｶﾅ".
const std::vector<std::string> kWords = {"\x83\x5c\x83\x74\x83\x67\x95\x5c\x8e\xa6",
                                         "\x93\x8c\x8b\x9e\x96\x7b\x8e\xd0", "\xb6\xc5"};

// Doubles backslashes, writes CR, LF and tab as \r, \n and \t, keeps printable ASCII, and writes
// every other byte as lower-case \xNN. The result holds no tab or newline, so it can sit in one
// tab-separated state line; for example byte 0x83 becomes \x83.
std::string EscapeBytes(const std::string& bytes) {
    std::string text;
    for (const char c : bytes) {
        // The cast makes bytes 0x80 to 0xff compare and print as 128 to 255 rather than as
        // negative chars.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\')
            text += "\\\\";
        else if (c == '\r')
            text += "\\r";
        else if (c == '\n')
            text += "\\n";
        else if (c == '\t')
            text += "\\t";
        else if (byte >= 0x20 && byte < 0x7f)
            text += c;
        else {
            // Room for a backslash, the x, two hex digits and the terminating NUL.
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            text += hex;
        }
    }
    return text;
}

// Reverses EscapeBytes. After a backslash, \xNN takes exactly the next two hex digits, r, n and t
// give control bytes, and any other character, a backslash included, stands for itself; a trailing
// lone backslash makes at() throw.
std::string Unescape(const std::string& text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            bytes += text[i];
            continue;
        }
        const char kind = text.at(++i);
        if (kind == 'x') {
            // Parses the two characters after the x in base 16, so \x5c yields byte 0x5c; i then
            // skips them, and the loop's ++i moves past.
            bytes += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            bytes += kind == 'r' ? '\r' : kind == 'n' ? '\n' : kind == 't' ? '\t' : kind;
        }
    }
    return bytes;
}

// Splits at every tab and keeps empty fields, so n tabs give n + 1 parts. An empty item still
// yields four parts, as in "item\t1\t2\t".
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', from)) {
        parts.push_back(line.substr(from, tab - from));
        from = tab + 1;
    }
    parts.push_back(line.substr(from));
    return parts;
}

}  // namespace

// SEL is always 2 and COM always 1. NUM comes from counts.size(), so NUM always matches the number
// of count keys, which are numbered from 1. Version strings are written verbatim, and [COMPORTS]
// appears only when com1 is set.
std::string ConfigText(const SaveInfo& saveInfo) {
    std::ostringstream text;
    text << "[MODE]\r\nDEBUG=" << saveInfo.debug << "\r\nSEL=2\r\nRETRY=" << saveInfo.retry
         << "\r\nAUTO=" << saveInfo.autoScan << "\r\nSAVE=" << saveInfo.save
         << "\r\n\r\n[VERUP]\r\nNUM_LEN=" << saveInfo.numLen << "\r\nFRM_VER=" << saveInfo.frmVer
         << "\r\nTEL_VER=" << saveInfo.telVer << "\r\nNAME1=" << saveInfo.name1
         << "\r\nNAME2=" << saveInfo.name2 << "\r\nKIKI=" << saveInfo.kiki
         << "\r\n\r\n[SAVE]\r\nNUM=" << saveInfo.counts.size() << "\r\n";
    for (std::size_t g = 0; g < saveInfo.counts.size(); ++g) text << g + 1 << "=" << saveInfo.counts[g] << "\r\n";
    text << "\r\n[PORTSEL]\r\nPORT=" << saveInfo.port << "\r\nCOM=1\r\n\r\n[IPADDR]\r\nFIELD=" << saveInfo.address
         << "\r\n";
    if (!saveInfo.com1.empty()) text << "\r\n[COMPORTS]\r\nCOM1=" << saveInfo.com1 << "\r\n";
    return text.str();
}

std::filesystem::path WriteConfig(const std::filesystem::path& dir, const SaveInfo& saveInfo,
                                  const std::string& name) {
    const std::filesystem::path path = dir / name;
    // Binary mode writes the CR LF pairs unchanged. The temporary stream closes at the end of the
    // statement, so the file is complete before the path is returned.
    std::ofstream(path, std::ios::binary) << ConfigText(saveInfo);
    return path;
}

std::string TitleOf(const SaveInfo& saveInfo) { return saveInfo.name1 + "\x81\x40" + saveInfo.name2; }

ItemTable SampleItems(const std::vector<int>& counts, int seed) {
    ItemTable table;
    table.shape(counts);
    for (std::size_t g = 0; g < table.groups.size(); ++g) {
        for (std::size_t i = 0; i < table.groups[g].size(); ++i) {
            std::string tag = "s";
            tag.append(std::to_string(seed)).append("g").append(std::to_string(g + 1));
            tag.append("i").append(std::to_string(i + 1));
            const std::string& word = kWords[(g + i) % kWords.size()];
            // The kind cycles with (i + seed) % 5 and the word with (g + i) % 3. For seed 0 the
            // first item of group 1 is "s0g1i1" followed by a space and kWords[0]; for seed 1 the
            // same item is an "ip" line instead.
            switch ((i + static_cast<std::size_t>(seed)) % 5) {
                case 0:
                    table.groups[g][i] = tag + " " + word;
                    break;
                case 1:
                    // i % 250 keeps the last octet between 0 and 249.
                    table.groups[g][i] = "ip " + tag + " 10.0.0." + std::to_string(i % 250);
                    break;
                case 2:
                    table.groups[g][i] = word + "=" + tag;
                    break;
                case 3:
                    table.groups[g][i] = tag + std::string(96, 'x');
                    break;
                default:
                    table.groups[g][i] = "";
                    break;
            }
        }
    }
    return table;
}

std::string ArchiveOf(const std::string& title, const ItemTable& items) {
    std::string bytes = title + "\r\n";
    for (const auto& group : items.groups)
        for (const auto& item : group) bytes += item + "\r\n";
    return bytes;
}

// Writes a header line, then one LF-ended line per item with 1-based group and item numbers and
// escaped text.
void WriteStateFile(const std::filesystem::path& path, const ItemTable& items) {
    std::ofstream file(path, std::ios::binary);
    file << "kvx-sim state 1\n";
    for (std::size_t g = 0; g < items.groups.size(); ++g)
        for (std::size_t i = 0; i < items.groups[g].size(); ++i)
            file << "item\t" << g + 1 << "\t" << i + 1 << "\t" << EscapeBytes(items.groups[g][i]) << "\n";
}

// Skips every line that is not four fields starting with "item", the header included. A later line
// for the same key overwrites an earlier one, and a missing file gives an empty map.
std::map<std::pair<int, int>, std::string> ReadStateItems(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::map<std::pair<int, int>, std::string> items;
    for (std::string line; std::getline(file, line);) {
        const auto parts = SplitTabs(line);
        if (parts.size() == 4 && parts[0] == "item")
            items[{std::stoi(parts[1]), std::stoi(parts[2])}] = Unescape(parts[3]);
    }
    return items;
}

std::string Escaped(const std::string& bytes) { return EscapeBytes(bytes); }

std::vector<std::string> FileNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename());
    // Sorting makes the result independent of the order in which the directory is iterated.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace kvx::backup::testing
