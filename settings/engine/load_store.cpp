/*
 * Reads show-command replies into deviceRecord row by row and writes changed rows back as
 * commands. Each LoadRow's conversion decides how a reply value lands in its fields, and each
 * StoreRow is sent only when one of its fields differs. LoadFromDevice fills deviceRecord before
 * copying the area's part to workRecord, so StoreToDevice compares work against what was last
 * loaded. RunState carries restart counts, stored commands and effects from a store to its caller.
 */
#include "settings/engine/load_store.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "link/expect_code.h"
#include "settings/engine/command_format.h"
#include "settings/engine/reply_search.h"
#include "settings/engine/validators.h"

namespace kvx::settings {

namespace {

// The row's value as its search says (reply_search.h).
std::string RowValue(const LoadRow& row, std::string_view reply) {
    // The row's key, separator skip, block and maximum length all go to the search; trimming
    // blanks is chosen per row.
    std::string value = FindReplyValue(reply, row.key, {row.skipSeparator, row.block}, row.maxLength);
    if (row.trim) value = std::string(TrimBlanks(value));
    return value;
}

std::string HeldText(const LoadRow& row, const std::string& text) {
    // A row may name the text the device shows for an empty value; a reply equal to it is held as
    // the empty text, and a row without one keeps every text as read.
    return !row.emptyText.empty() && text == row.emptyText ? std::string() : text;
}

}  // namespace

void ReadRow(const LoadRow& row, std::string_view reply, SettingsRecord& record, std::string_view command) {
    // Whole-reply rows are handled before RowValue because they take the text after the command's
    // echo rather than searching by key.
    if (row.conversion == Conversion::kReplyText) {
        row.field.setText(record, ReplyTextAfterEcho(reply, command, row.maxLength));
        return;
    }
    const std::string value = RowValue(row, reply);
    switch (row.conversion) {
        case Conversion::kText:
            row.field.setText(record, HeldText(row, value));
            break;
        case Conversion::kNumber:
            row.field.setNumber(record, DecimalValue(value));
            break;
        case Conversion::kAddress:
            row.field.setText(record, HeldAddress(value));
            break;
        case Conversion::kAddressWithPrefix: {
            // The record's current address and mask are read first, so SplitAddressMask starts
            // from them; both are written back after the split.
            std::string address = row.field.text(record);
            std::string mask = row.mask.text(record);
            SplitAddressMask(value, mask, address, '/');
            row.field.setText(record, HeldAddress(address));
            row.mask.setText(record, mask);
            break;
        }
        case Conversion::kNumberPair: {
            // The part before the separator goes to field and the rest to mask. With a colon
            // separator, "10:20" stores 10 and 20; with no separator, the whole value goes to
            // field and mask gets 0.
            const std::size_t split = value.find(row.separator);
            row.field.setNumber(record, DecimalValue(std::string_view(value).substr(0, split)));
            row.mask.setNumber(record,
                               split == std::string::npos ? 0 : DecimalValue(std::string_view(value).substr(split + 1)));
            break;
        }
        case Conversion::kWords: {
            const std::vector<std::string> words = BlankSeparatedWords(value);
            for (std::size_t i = 0; i < row.words.size(); ++i) {
                // Word i goes to the i-th word field; word fields beyond the reply's words are
                // cleared, and extra words are ignored.
                row.words[i].setText(record, i < words.size() ? HeldText(row, words[i]) : std::string());
            }
            break;
        }
        // This case was handled before the switch and is listed so the switch covers every
        // conversion.
        case Conversion::kReplyText:
            break;
    }
}

namespace {

UnreportedKeyListener& Listener() {
    // As a function-local static, the listener exists before any load uses it, whatever the order
    // of static initialisation.
    static UnreportedKeyListener listener;
    return listener;
}

}  // namespace

UnreportedKeyListener SetUnreportedKeyListener(UnreportedKeyListener listener) {
    // Swaps in the new listener and returns the old one, so a caller can put it back afterwards.
    return std::exchange(Listener(), std::move(listener));
}

bool RowReported(const LoadRow& row, std::string_view reply) {
    // The key check uses the same separator and block options as RowValue's search.
    return row.conversion == Conversion::kReplyText ||
           HoldsReplyKey(reply, row.key, {row.skipSeparator, row.block});
}

std::vector<Field> RowFields(const LoadRow& row) {
    std::vector<Field> fields;
    if (row.field) fields.push_back(row.field);
    if (row.mask) fields.push_back(row.mask);
    for (const Field& word : row.words)
        if (word) fields.push_back(word);
    return fields;
}

int LoadFromDevice(const AreaTable& area, int sheetMode, DeviceExchange& exchange) {
    // Rows are read straight into deviceRecord, and workRecord is touched only after every step
    // succeeds. A failed load leaves work as it was, though deviceRecord may already hold part of
    // the new values.
    SettingsRecord& device = deviceRecord();
    for (const LoadStep& step : area.load) {
        if (exchange.send(step.command, step.timeoutMs, link::kExpectPrompt) != 1) return 0;
        const std::string_view reply = exchange.reply();
        for (const LoadRow& row : step.rows) {
            // Rows for other modes are skipped and keep their previous deviceRecord values.
            if (!row.modes.has(sheetMode)) continue;
            ReadRow(row, reply, device, step.command);
            // The row is read first, so its fields already hold the empty value when the listener
            // hears of it.
            if (Listener() && !RowReported(row, reply)) Listener()(row, step.command);
        }
    }
    CopyPart(workRecord(), device, area.part);
    return 1;
}

namespace {

// A field the device did not report counts as differing: what it holds there is not known.
bool AnyDiffers(const StoreRow& row, const SettingsRecord& work, const SettingsRecord& device,
                const RunState& state) {
    return std::any_of(row.fields.begin(), row.fields.end(), [&](const Field& field) {
        return field.differs(work, device) ||
               std::find(state.unknownOnDevice.begin(), state.unknownOnDevice.end(), field.name()) !=
                   state.unknownOnDevice.end();
    });
}

void ApplyEffect(const StoreRow& row, const SettingsRecord& work, RunState& state) {
    switch (row.effect) {
        case StoreEffect::kNone:
            break;
        case StoreEffect::kSetRouterActionIsRouter:
            // The row's first field holds the router-action value; its number is narrowed to int
            // for RunState.
            state.routerActionIsRouter = static_cast<int>(row.fields.front().number(work));
            break;
    }
}

}  // namespace

int StoreToDevice(const AreaTable& area, int sheetMode, DeviceExchange& exchange, RunState& state) {
    const SettingsRecord& work = workRecord();
    const SettingsRecord& device = deviceRecord();
    int sent = 0;
    // What the device accepted before a failure stays in its working configuration.
    const auto failed = [&sent, &state] {
        CountAcceptedBeforeFailure(sent, state);
        return 0;
    };
    for (const StoreRow& row : area.store) {
        // Rows of other modes, and rows whose fields all match the device and are all known, send
        // nothing and count for nothing.
        if (!row.modes.has(sheetMode) || !AnyDiffers(row, work, device, state)) continue;
        // RowCommands sees both records; no result means the row's commands could not be formed,
        // and the store stops there.
        const std::optional<std::vector<std::string>> commands = RowCommands(row, work, device);
        if (!commands) return failed();
        bool rowSent = false;
        for (const std::string& command : *commands) {
            if (exchange.send(command, kPageTimeoutMs, link::kExpectPrompt) != 1) {
                // A bit-set row whose first commands went through needs its restart all the same.
                if (rowSent && row.restart) ++state.restartCount;
                return failed();
            }
            // A command is noted and counted only after the device accepted it, so storedCommands
            // lists exactly what went through.
            NoteStoredCommand(state, command);
            ++sent;
            rowSent = true;
        }
        // A fully sent row raises restartCount once, however many commands it had.
        if (row.restart) ++state.restartCount;
        // Effects act only after all of a row's commands went through; a failing row returns
        // before reaching here.
        ApplyEffect(row, work, state);
    }
    // For example, rows that all match the device leave sent at 0 and return 2; a single sent
    // command returns 1.
    return sent > 0 ? 1 : 2;
}

}  // namespace kvx::settings
