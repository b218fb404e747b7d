// The step both transfers take after each completed group: count it and log "data %d read\r\n" (save) or
// "data %d write\r\n" (restore) with the new count as the progress bar's position.
#pragma once

#include <string>

#include "backup/transfer.h"

namespace kvx::backup {

inline void ReportGroupDone(TransferContext& context, int group, const char* verb) {
    ++context.progressCounter;
    if (context.progress)
        context.progress(context.progressCounter, "data " + std::to_string(group) + " " + verb + "\r\n");
}

}  // namespace kvx::backup
