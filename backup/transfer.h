// The two transfers of the backup utility and the frame around them (RunTransfer).
//
// Both run on a worker thread with the link open and report through a Progress callback, which may be called
// from that thread: position >= 0 moves the progress bar; a text is a debug-log line ("pop start\r\n",
// "data 3 read\r\n", "end\r\n", ...).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "backup/backup_config.h"
#include "backup/item_table.h"
#include "link/link.h"

namespace kvx::backup {

// LogProgress(position, text): position -1 leaves the bar alone; an empty text adds no log line.
using Progress = std::function<void(int position, std::string_view text)>;

enum class Direction { Save, Restore };

struct TransferContext {
    link::Link& link;
    const BackupConfig& config;
    ItemTable& table;
    Progress progress;
    int progressCounter = 0;
    // The time-out of each getdata and putdata exchange (the device answers a group well within it).
    unsigned exchangeTimeoutMs = 10000;
    // Save: an archive whose bytes equal the file's is not written, so the file and its time stamps stay as
    // they were (kvxctl; the window always writes). archiveUnchanged tells that this happened.
    bool keepIdenticalArchive = false;
    bool archiveUnchanged = false;
    // Restore: a putdata went out, so the device's working configuration may hold items of the archive.
    bool itemsSent = false;
};

// How long "savedata restart\r" and "savedata cancel\r" wait for the device's "Write OK".
constexpr unsigned kSavedataTimeoutMs = 5000;

// Fetches every group ("getdata %d\r") into the context's table. False when a group did not arrive whole
// (a malformed one is logged).
bool FetchDeviceItems(TransferContext& context);
// Fetches every group as above, then writes the archive. True on success; on failure no file is
// created or changed.
bool SaveArchive(TransferContext& context, const std::filesystem::path& path);
// Checks and loads the archive, sends every item ("putdata %d %d %s\r"), then "savedata restart\r" (single
// attempt, result ignored). True on success; nothing is sent when the file does not pass its checks.
bool RestoreArchive(TransferContext& context, const std::filesystem::path& path);

// The frame of one transfer: status texts, the log lines around it, and after a successful restore the
// link closed. A restore that failed after items went out (a putdata or its "savedata restart\r" refused,
// silence, an interruption) takes them back with "savedata cancel\r", so that the next commit of the device
// does not store half an archive; the link's fault stays the failure's. The status callback receives the
// status text (UTF-8) when it changes.
struct TransferOutcome {
    bool success = false;
    bool restarted = false;  // a restore made the device restart; the link is closed
    // A failed restore sent "savedata cancel\r": whether the device confirmed it. Nothing when none was sent.
    std::optional<bool> itemsTakenBack;
};
TransferOutcome RunTransfer(TransferContext& context, Direction direction, const std::filesystem::path& path,
                            const std::function<void(const std::string&)>& status);

}  // namespace kvx::backup
