// The incoming-call windows' tables: rules read from seven-word lines (read whole), entries by their
// "%02d:" key with "---" held empty, and rules sent with "nc" for every unchanged value.
#include "settings/areas/incoming_area.h"

#include <gtest/gtest.h>

#include "port_area_support.h"
#include "settings/engine/load_store.h"

namespace kvx::settings {
namespace {

using testing::LoadArea;
using testing::ScriptedExchange;
using testing::Store;
using testing::Values;

// Thirty-two 3s, a star and nineteen 9s make 52 characters, so the load and the store must carry a
// number of that length without cutting it.
const std::string kLongNumber = std::string(32, '3') + "*" + std::string(19, '9');  // 52 characters

void AnswerIncomingShows(ScriptedExchange& exchange) {
    // Each basic rule is one line of seven words, in the order tel1, tel2, tel3, data, usb, lan,
    // ring.
    exchange.answer("show arrive basic\r", "show arrive basic\r\ndefault: 0 1 2 3 1 3 2\r\nnoid: 1 1 1 1 1 1 0\r\n");
    std::string num1 = "show arrive num1\r\n";
    // Keys 00 to 09 need a leading "0" to match the device's "%02d:" form. Entry 03 has the long
    // number and entry 05 a short one; every other entry shows "---", which loads as an empty
    // number.
    for (int n = 0; n < 10; ++n) {
        num1 += "0" + std::to_string(n) + ": " +
                (n == 3 ? kLongNumber + " 3 2 1 0 3 1 2" : n == 5 ? "0312345678 1 1 1 1 1 1 0" : "--- 1 1 1 1 1 1 0") +
                "\r\n";
    }
    exchange.answer("show arrive num1\r", num1);
    std::string num2 = "show arrive num2\r\n";
    // Keys 10 to 19 are already two digits; only entry 13 holds a number.
    for (int n = 10; n < 20; ++n) {
        num2 += std::to_string(n) + ": " + (n == 13 ? "0451112222 2 2 2 1 1 1 1" : "--- 1 1 1 1 1 1 0") + "\r\n";
    }
    exchange.answer("show arrive num2\r", num2);
    exchange.answer("show i_number\r", "show i_number\r\nactive: 1\r\n");
}

TEST(IncomingAreas, LoadReadsWholeRuleLines) {
    const struct {
        const AreaTable& area;
        Values loaded;
    } cases[] = {
        {ArriveBasicArea(),
         {{"arriveDefault.tel1", "0"}, {"arriveDefault.tel2", "1"}, {"arriveDefault.tel3", "2"},
          {"arriveDefault.data", "3"}, {"arriveDefault.usb", "1"}, {"arriveDefault.lan", "3"},
          {"arriveDefault.ring", "2"}, {"arriveNoId.tel1", "1"}, {"arriveNoId.ring", "0"}}},
        // A 52-character number and its seven numbers: nothing of the line is cut.
        {ArriveNumArea(0),
         {{"arriveNumber[3]", kLongNumber}, {"arriveRule[3].tel1", "3"}, {"arriveRule[3].tel2", "2"},
          {"arriveRule[3].tel3", "1"}, {"arriveRule[3].data", "0"}, {"arriveRule[3].usb", "3"},
          {"arriveRule[3].lan", "1"}, {"arriveRule[3].ring", "2"}, {"arriveNumber[5]", "0312345678"},
          {"arriveNumber[0]", ""}, {"arriveRule[0].tel1", "1"}}},
        {ArriveNumArea(1),
         {{"arriveNumber[13]", "0451112222"}, {"arriveRule[13].tel3", "2"}, {"arriveRule[13].ring", "1"},
          {"arriveNumber[19]", ""}}},
        {INumberArea(), {{"iNumberActive", "1"}}},
    };
    // Only the listed keys are checked; for ArriveNumArea(1), entry 19's "---" must load as empty.
    for (const auto& c : cases) testing::ExpectLoaded(c.area, &AnswerIncomingShows, c.loaded);
}

TEST(IncomingAreas, StoreSendsRulesWithNcForEveryUnchangedValue) {
    const testing::StoreCase cases[] = {
        {"only TEL2 of calls without number", ArriveBasicArea(), {{"arriveNoId.tel2", "2"}},
         {"arrive add noid nc delay nc nc nc nc nc\r"}},
        {"both rules, words in rule order", ArriveBasicArea(),
         {{"arriveDefault.ring", "0"}, {"arriveDefault.data", "1"}, {"arriveNoId.tel1", "0"}, {"arriveNoId.lan", "3"}},
         {"arrive add default nc nc nc normal nc nc ring1\r", "arrive add noid precede nc nc nc nc reject nc\r"}},
        {"only the number of entry 05", ArriveNumArea(0), {{"arriveNumber[5]", "0399998888"}},
         {"arrive add 5 0399998888 nc nc nc nc nc nc nc\r"}},
        {"a rule change sends the current number", ArriveNumArea(0), {{"arriveRule[3].usb", "1"}},
         {"arrive add 3 " + kLongNumber + " nc nc nc nc normal nc nc\r"}},
        {"entries 10-19 by their own number, ascending", ArriveNumArea(1),
         {{"arriveRule[19].ring", "2"}, {"arriveNumber[13]", ""}, {"arriveRule[10].tel1", "3"}},
         {"arrive add 10  reject nc nc nc nc nc nc\r", "arrive add 13  nc nc nc nc nc nc nc\r",
          "arrive add 19  nc nc nc nc nc nc ring3\r"}},
        {"i-number", INumberArea(), {{"iNumberActive", "0"}}, {"i_number active disable\r"}},
    };
    for (const auto& c : cases) testing::ExpectStored(c, &AnswerIncomingShows);
}

TEST(IncomingAreas, UnregisteredEntriesAreNotSentBackUnlessEdited) {
    ScriptedExchange exchange;
    AnswerIncomingShows(exchange);
    LoadArea(ArriveNumArea(0), exchange);
    // The "---" entries, held as empty numbers, match the device record after a load, so nothing
    // is sent and the store returns 2.
    EXPECT_EQ(Store(ArriveNumArea(0), exchange).result, 2);
    EXPECT_TRUE(exchange.sent().empty());
}

}  // namespace
}  // namespace kvx::settings
