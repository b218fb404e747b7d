// What the backup tests (and kvxctl's) share: a backup configuration file written from a few values, items of
// every kind the device may hold, and the simulated device's --state file written with known items and read
// back after a commit.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "backup/item_table.h"

namespace kvx::backup::testing {

// The CP932 bytes of "設定" (second half of the test product title).
inline const std::string kName2Cp932 = "\x90\xdd\x92\xe8";

// The values of a saveinfo.dat; the defaults describe a small, valid layout.
struct SaveInfo {
    int debug = 99;  // the debug pane shown (and kvxctl's debug-log lines)
    int save = 2;
    int retry = 1;
    int autoScan = 0;
    int numLen = 12;
    std::string frmVer = "1.00";
    std::string telVer = "1.00";
    std::string name1 = "KVX-907";
    std::string name2 = kName2Cp932;
    std::string kiki = "KVX-907";
    std::vector<int> counts = {4, 0, 3};
    std::string com1;     // [COMPORTS] COM1 (empty: no such section)
    std::string address;  // [IPADDR] FIELD
    int port = 0;         // [PORTSEL] PORT: 0 serial, 1 LAN
};

// The file's text (CR LF line ends, as made on the original platform).
std::string ConfigText(const SaveInfo& saveInfo);
std::filesystem::path WriteConfig(const std::filesystem::path& dir, const SaveInfo& saveInfo,
                                  const std::string& name = "saveinfo.dat");

// The product title a saveinfo.dat gives, spelled out byte for byte.
std::string TitleOf(const SaveInfo& saveInfo);

// Items for the layout, of every kind: ASCII, CP932 with a '\' as second byte, half-width katakana, empty,
// and long ones that still fit the putdata command line. Different from the simulator's factory items, and
// the same `seed` gives the same items.
ItemTable SampleItems(const std::vector<int>& counts, int seed = 0);

// The archive for a title and items, built line by line: title, items, each followed by CR LF.
std::string ArchiveOf(const std::string& title, const ItemTable& items);

// A --state file that sets every item of the table.
void WriteStateFile(const std::filesystem::path& path, const ItemTable& items);
// The items a --state file records ((group, item) -> text); the simulator writes the items that differ from
// its factory items.
std::map<std::pair<int, int>, std::string> ReadStateItems(const std::filesystem::path& path);

// A received command as the simulator's --log file shows it (C-escaped: \r, \xNN, doubled backslash).
std::string Escaped(const std::string& bytes);

// The files in a directory (names only), to see that nothing was left behind.
std::vector<std::string> FileNames(const std::filesystem::path& dir);

}  // namespace kvx::backup::testing
