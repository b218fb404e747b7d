// The analog telephone windows' tables: TEL1-TEL3 with their port keyword, analog common, the short-dial
// numbers read whole from their lines.
#include "settings/areas/analog_area.h"

#include <gtest/gtest.h>

#include "port_area_support.h"
#include "settings/engine/load_store.h"

namespace kvx::settings {
namespace {

using testing::ScriptedExchange;
using testing::Values;

const std::string kLongNumber = std::string(32, '3') + "*" + std::string(19, '9');  // 52 characters

// Scripts the device's reply to each show command the analog areas send: the same reply for TEL1,
// TEL2 and TEL3, one for analog common, and two short-number lists covering entries 00-09 and
// 10-19. Each reply begins with the echo of its command.
void AnswerAnalogShows(ScriptedExchange& exchange) {
    for (const char* tel : {"tel1", "tel2", "tel3"}) {
        exchange.answer(std::string("show analog ") + tel + "\r",
                        std::string("show analog ") + tel +
                            "\r\nself_address: 0451234567\r\narrive_transfer: 1\r\n  address: 09011112222\r\n"
                            "  talky: 3\r\ni_number: 1\r\ndisplay: 2\r\nglobal_arrive: 0\r\nno_subaddress: 1\r\n"
                            "notice_number: 2\r\ncallwaiting: 1\r\ndial_time: 15\r\nport_mode: 1\r\n"
                            "ring_sound: 2\r\nsel_signal: 1\r\ndisc_signal: 1\r\nhlc: 4\r\n");
    }
    exchange.answer("show analog common\r",
                    "show analog common\r\ndelay: 9\r\nring_freq: 30\r\nring_service: 1\r\nring_select: 2\r\n"
                    "trouble: 1\r\n");
    std::string num1 = "show shortnum num1\r\n";
    // Builds empty entries "00: " to "09: ", then fills 00 with a number and 07 with kLongNumber
    // plus two trailing blanks, which the load must trim away; the rest stay empty.
    for (int n = 0; n < 10; ++n) num1 += "0" + std::to_string(n) + ": \r\n";
    num1.replace(num1.find("00: "), 4, "00: 0312345678");
    num1.replace(num1.find("07: "), 4, "07: " + kLongNumber + "  ");
    exchange.answer("show shortnum num1\r", num1);
    std::string num2 = "show shortnum num2\r\n";
    // Keys 10-19 are already two digits, so no leading zero is added; only entry 12 has a value.
    for (int n = 10; n < 20; ++n) num2 += std::to_string(n) + ": " + (n == 12 ? "0612345678" : "") + "\r\n";
    exchange.answer("show shortnum num2\r", num2);
}

// Each case loads one area against the scripted replies and compares the listed keys; TelArea(1)
// fills the tel[1] keys and, as the store cases show, speaks for TEL2.
TEST(AnalogAreas, LoadReadsEveryKeyOfTheWindow) {
    const struct {
        const AreaTable& area;
        Values loaded;
    } cases[] = {
        {TelArea(1),
         {{"tel[1].selfAddress", "0451234567"},
          {"tel[1].arriveTransfer", "1"},
          {"tel[1].transferAddress", "09011112222"},
          {"tel[1].talky", "3"},
          {"tel[1].iNumber", "1"},
          {"tel[1].display", "2"},
          {"tel[1].globalArrive", "0"},
          {"tel[1].noSubaddress", "1"},
          {"tel[1].noticeNumber", "2"},
          {"tel[1].callWaiting", "1"},
          {"tel[1].dialTime", "15"},
          {"tel[1].portMode", "1"},
          {"tel[1].ringSound", "2"},
          {"tel[1].selSignal", "1"},
          {"tel[1].discSignal", "1"},
          {"tel[1].hlc", "4"}}},
        {AnalogCommonArea(),
         {{"delay", "9"}, {"ringFreq", "30"}, {"ringService", "1"}, {"ringSelect", "2"}, {"trouble", "1"}}},
        // The whole number: neither its first digit nor anything of a 52-character number is lost; blanks
        // after it are trimmed.
        {ShortNumArea(),
         {{"shortNum[0]", "0312345678"}, {"shortNum[1]", ""}, {"shortNum[7]", kLongNumber},
          {"shortNum[12]", "0612345678"}, {"shortNum[19]", ""}}},
    };
    for (const auto& c : cases) testing::ExpectLoaded(c.area, &AnswerAnalogShows, c.loaded);
}

// A failed first list makes LoadFromDevice return 0 and stop there: the only command sent is that
// list's, so the num2 list is never asked for.
TEST(AnalogAreas, AFailedFirstShortNumberListStopsTheLoad) {
    ScriptedExchange exchange;
    AnswerAnalogShows(exchange);
    exchange.failOn("show shortnum num1\r");
    EXPECT_EQ(LoadFromDevice(ShortNumArea(), 0, exchange), 0);
    EXPECT_EQ(exchange.sent(), std::vector<std::string>{"show shortnum num1\r"});
}

// Each case names a change, its area, the values changed from those loaded, and the exact commands
// expected in order. The TEL3 values are given in reverse, yet the commands follow the table's
// order; an emptied transfer address and an emptied short number are both sent with an empty
// argument.
TEST(AnalogAreas, StoreSendsOneCommandPerChangedValueWithThePortKeyword) {
    const testing::StoreCase cases[] = {
        {"talky cleared of the forwarding announcement on TEL2",
         TelArea(1),
         {{"tel[1].talky", "1"}},
         {"analog arrive_transfer talky tel2 1\r"}},
        {"every command of TEL3 in table order",
         TelArea(2),
         {{"tel[2].hlc", "65"},
          {"tel[2].discSignal", "0"},
          {"tel[2].selSignal", "2"},
          {"tel[2].ringSound", "0"},
          {"tel[2].portMode", "0"},
          {"tel[2].dialTime", "3"},
          {"tel[2].callWaiting", "2"},
          {"tel[2].noticeNumber", "3"},
          {"tel[2].noSubaddress", "0"},
          {"tel[2].globalArrive", "1"},
          {"tel[2].display", "3"},
          {"tel[2].iNumber", "3"},
          {"tel[2].arriveTransfer", "0"},
          {"tel[2].transferAddress", ""},
          {"tel[2].selfAddress", "0451234567*1"}},
         {"analog self_address tel3 0451234567*1\r", "analog arrive_transfer address tel3 \r",
          "analog arrive_transfer tel3 disable\r", "analog i_number tel3 add2\r", "analog display tel3 fax\r",
          "analog global_arrive tel3 enable\r", "analog no_subaddress tel3 disable\r",
          "analog notice_number tel3 net\r", "analog callwaiting tel3 pseudo\r", "analog dial_time tel3 3\r",
          "analog port_mode tel3 voice\r", "analog ring_sound tel3 ring1\r", "analog sel_signal tel3 20pps\r",
          "analog disc_signal tel3 disable\r", "analog hlc tel3 65\r"}},
        {"analog common",
         AnalogCommonArea(),
         {{"delay", "0"}, {"ringFreq", "16"}, {"ringService", "0"}, {"ringSelect", "0"}, {"trouble", "0"}},
         {"analog delay 0\r", "analog ring_freq 16\r", "analog ring_service ntt\r", "analog ring_select ring1\r",
          "analog trouble ntt\r"}},
        {"only short number 12", ShortNumArea(), {{"shortNum[12]", "0612340000"}}, {"shortnum add 12 0612340000\r"}},
        {"short numbers in ascending order, an emptied one sent empty",
         ShortNumArea(),
         {{"shortNum[19]", "1"}, {"shortNum[0]", ""}},
         {"shortnum add 0 \r", "shortnum add 19 1\r"}},
    };
    // Short numbers go out in ascending order whatever order the values are given in, as the case
    // changing 19 before 0 checks.
    for (const auto& c : cases) testing::ExpectStored(c, &AnswerAnalogShows);
}

}  // namespace
}  // namespace kvx::settings
