// The frame around one save or restore: status texts, the first and last log lines, and the link closed after
// the device was told to restart.
#include "backup/transfer.h"
#include "link/expect_code.h"

namespace kvx::backup {

namespace {

struct DirectionTexts {
    const char* running;
    const char* succeeded;
    const char* failed;
    const char* startLine;
};

constexpr DirectionTexts kSaveTexts{"退避中．．．", "正常に退避しました", "退避に失敗しました",
                                    "pop start\r\n"};
constexpr DirectionTexts kRestoreTexts{"復元中．．．", "正常に復元しました", "復元に失敗しました",
                                       "push start\r\n"};

}  // namespace

TransferOutcome RunTransfer(TransferContext& context, Direction direction, const std::filesystem::path& path,
                            const std::function<void(const std::string&)>& status) {
    const DirectionTexts& texts = direction == Direction::Save ? kSaveTexts : kRestoreTexts;
    const auto setStatus = [&status](const char* text) {
        if (status) status(text);
    };
    const auto log = [&context](int position, std::string_view text) {
        if (context.progress) context.progress(position, text);
    };

    context.progressCounter = 0;
    setStatus(texts.running);
    log(0, texts.startLine);
    TransferOutcome outcome;
    outcome.success =
        direction == Direction::Save ? SaveArchive(context, path) : RestoreArchive(context, path);
    if (!outcome.success) {
        setStatus(texts.failed);
        log(context.progressCounter, "error\r\n");
        if (direction == Direction::Restore && context.itemsSent) {
            const link::LinkFault failure = context.link.fault();
            // Sent once: a device that refuses the take-back refuses it again, and a second copy that
            // crossed a late answer would be read as its own.
            outcome.itemsTakenBack =
                context.link.SendEchoedCommand("savedata cancel\r", kSavedataTimeoutMs,
                                               link::kExpectWriteOk | link::kSingleAttempt) == link::kResultOk;
            context.link.noteFault(failure);
            log(-1, *outcome.itemsTakenBack ? "savedata cancel\r\n" : "savedata cancel failed\r\n");
        }
        return outcome;
    }
    setStatus(texts.succeeded);
    if (direction == Direction::Restore) {
        outcome.restarted = true;
        context.link.Close();
    }
    log(context.config.num + 1, "end\r\n");
    return outcome;
}

}  // namespace kvx::backup
