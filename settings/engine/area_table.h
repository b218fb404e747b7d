// AreaTable: everything the engine needs to load and store one settings area, as data.
//
// Load: the area's show commands in order; after each reply the rows of that command whose modes include the
// sheet's mode are read into deviceRecord with the reply value rule (reply_value.h) and the row's conversion.
// Store: the rows in order; a row whose modes include the sheet's mode is sent when any of its fields differs
// between workRecord and deviceRecord. A row forms its command either from a pattern ("%s" takes the next
// field's text, "%d" its decimal value) or, for a switch or a choice, by picking the whole command for the
// one field's value. A row marked restart raises restartCount when it was sent (or any of its commands, when
// the store fails part-way through it); an effect acts on the run state.
//
// Where a key is searched (reply_search.h): the first line that starts with it (the reply value rule), in the
// whole reply or inside the block under a heading (.inBlock("lan0")); .noSeparator() takes the value right
// after the key; .trimmed() drops blanks around it. A text is read up to the limit of the edit that shows it
// (.upTo(), from the same constant the page plan gives the edit), 54 bytes unless a row says more.
//
// Adding an area: write a function that builds its AreaTable once (see router_area.cpp) with the builders
// below: Read/ReadAddress/ReadNumber/ReadAddressWithPrefix/ReadNumberPair/ReadWords/ReadReplyText for the
// load, Command/Choice/Switch (BitCommands for a bit set whose bits are sent one command each, WordsCommand
// for "nc" words) for the store, .restarts() and .only(modes) where the area marks them. Rows that repeat per
// index (dhcps[n], users 1-4) are built in a loop. The engine (load_store.h) runs any such table.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "settings/engine/device_exchange.h"
#include "settings/engine/field.h"
#include "settings/engine/operating_modes.h"
#include "settings/engine/reply_value.h"
#include "settings/engine/settings_record.h"

namespace kvx::settings {

// The sheet modes a row applies to.
struct ModeSet {
    unsigned bits = ~0u;

    constexpr bool has(int mode) const { return mode >= 0 && mode < 32 && ((bits >> mode) & 1u) != 0; }
    friend constexpr ModeSet operator|(ModeSet a, ModeSet b) { return {a.bits | b.bits}; }
};
constexpr ModeSet kAnyMode{};
constexpr ModeSet kTa{1u << kModeTa};
constexpr ModeSet kDialup{1u << kModeDialup};
constexpr ModeSet kBroadband{1u << kModeBroadband};
constexpr ModeSet kAccessPoint{1u << kModeAccessPoint};

enum class Conversion {
    kText,               // unchanged
    kNumber,             // decimal value
    kAddress,            // "0.0.0.0" held empty
    kAddressWithPrefix,  // split at "/" into field (address, "0.0.0.0" held empty) and mask (prefix length)
    kNumberPair,         // split at the separator into two numbers: field and second ("5/30", "12:00")
    kWords,              // the blank-separated words of the value into words[0], words[1], ... (missing: empty)
    kReplyText,          // the whole reply after the echoed command, less the prompt's last two characters
};

struct LoadRow {
    std::string key;
    Conversion conversion = Conversion::kText;
    Field field;
    Field mask;          // kAddressWithPrefix: the prefix length; kNumberPair: the second number
    std::vector<Field> words;  // kWords
    char separator = '/';      // kNumberPair
    std::string block;   // when set, the key is searched only inside the block under this heading
    bool skipSeparator = true;
    bool trim = false;
    std::string emptyText;  // kText, kWords: a value (a word) that reads exactly this is held empty
    std::size_t maxLength = kReplyValueLength;
    ModeSet modes = kAnyMode;

    LoadRow& only(ModeSet set) {
        modes = set;
        return *this;
    }
    LoadRow& upTo(std::size_t length) {
        maxLength = length;
        return *this;
    }
    LoadRow& inBlock(std::string heading) {
        block = std::move(heading);
        return *this;
    }
    LoadRow& noSeparator() {
        skipSeparator = false;
        return *this;
    }
    LoadRow& trimmed() {
        trim = true;
        return *this;
    }
    // The device's text for "nothing here" ("---" for an unregistered number) is held as the empty text.
    LoadRow& emptyWhen(std::string text) {
        emptyText = std::move(text);
        return *this;
    }
};

LoadRow Read(std::string key, Field field);
LoadRow ReadNumber(std::string key, Field field);
LoadRow ReadAddress(std::string key, Field field);
LoadRow ReadAddressWithPrefix(std::string key, Field address, Field mask);
// "5/30" -> first 5, second 30 (separator '/' or ':'); a missing part reads 0.
LoadRow ReadNumberPair(std::string key, char separator, Field first, Field second);
// "a b  c" -> words[0] "a", words[1] "b", words[2] "c".
LoadRow ReadWords(std::string key, std::vector<Field> words);
// The reply's text after the echoed command (the "登録情報" box), at most maxLength bytes.
constexpr std::size_t kReplyTextLength = 4095;
LoadRow ReadReplyText(Field field, std::size_t maxLength = kReplyTextLength);

struct LoadStep {
    std::string command;  // with its "\r"
    std::vector<LoadRow> rows;
    unsigned timeoutMs = kPageTimeoutMs;
};

// What a sent row does besides the command (data, so tables stay free of code).
enum class StoreEffect {
    kNone,
    kSetRouterActionIsRouter,  // routerActionIsRouter = the field's value
};

struct StoreRow {
    std::vector<Field> fields;         // compared; the first is the choice field
    std::string pattern;               // "%s"/"%d"/"%w" per field, in order; empty when choices are used
    std::vector<std::string> choices;  // the whole command for each value of the first field
    // BitCommands: for each bit of the first field, in bit order, the whole command for 0 and for 1.
    std::vector<std::array<std::string, 2>> bitChoices;
    // "%w" patterns: the words of each field's values (empty for a "%s"/"%d" field).
    std::vector<std::vector<std::string>> words;
    bool restart = false;
    ModeSet modes = kAnyMode;
    StoreEffect effect = StoreEffect::kNone;

    StoreRow& restarts() {
        restart = true;
        return *this;
    }
    StoreRow& only(ModeSet set) {
        modes = set;
        return *this;
    }
    StoreRow& then(StoreEffect what) {
        effect = what;
        return *this;
    }
};

// A command formed from a pattern, e.g. Command("router address lan0 %s/%s\r", {address, mask}).
StoreRow Command(std::string pattern, std::vector<Field> fields);
// One command per value: prefix, a space, words[value], "\r" (Choice("ether mode", f, {"auto", ...})).
StoreRow Choice(std::string_view prefix, Field field, const std::vector<std::string_view>& words);
// Choice with the words "disable" (0) and "enable" (1).
StoreRow Switch(std::string_view prefix, Field field);
// One command per bit of a bit set, all of them in bit order when any bit changed (the other bits are sent as
// they are): prefixes[b], a space, words[0] for a clear bit b or words[1] for a set one, "\r"
// (BitCommands(f, {"bacp depart_add lan", ...}, {"reject", "auto"})).
StoreRow BitCommands(Field bits, const std::vector<std::string>& prefixes, const std::array<std::string_view, 2>& words);
// A pattern whose "%w" arguments are words: the word of its field's value (words[i][value]) when that field
// changed, "nc" when it did not; "%s"/"%d" fields (empty words[i]) are formatted as in Command. The row is
// sent when any field changed (WordsCommand("arrive add noid %w %w\r", {a, b}, {precedences, rings})).
StoreRow WordsCommand(std::string pattern, std::vector<Field> fields, std::vector<std::vector<std::string>> words);
// The word "%w" stands for when its field did not change.
constexpr std::string_view kUnchangedWord = "nc";

struct AreaTable {
    std::string name;
    RecordPart part = RecordPart::kMain;  // the part a load copies into workRecord
    std::vector<LoadStep> load;
    std::vector<StoreRow> store;
};

}  // namespace kvx::settings
