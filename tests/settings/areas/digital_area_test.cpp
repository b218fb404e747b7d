// The ISDN digital windows' tables: what a load reads from the device's replies and the exact commands a
// store sends for chosen edits, in order, with the restart count.
#include "settings/areas/digital_area.h"

#include <gtest/gtest.h>

#include "port_area_support.h"
#include "settings/engine/load_store.h"

namespace kvx::settings {
namespace {

using testing::LoadArea;
using testing::ScriptedExchange;
using testing::SetWork;
using testing::Store;
using testing::Values;

// The replies of the device, as it prints them.
void AnswerDigitalShows(ScriptedExchange& exchange) {
    // The data, usb and lan ports get the same reply text, so each port area loads the same values
    // under its own index: the load case expects the usb port at ports[1], and the store cases use
    // ports[0] for data and ports[2] for lan. The indented "address" line under arrive_transfer
    // loads into transferAddress.
    for (const char* port : {"data", "usb", "lan"}) {
        exchange.answer(std::string("show digital ") + port + "\r",
                        std::string("show digital ") + port +
                            "\r\nself_address: 0312345678*12\r\narrive_transfer: 1\r\n  address: 0698765432\r\n"
                            "i_number: 2\r\nglobal_arrive: 1\r\nno_subaddress: 0\r\nnotice_number: 3\r\nhlc: 33\r\n");
    }
    // The common reply's "network" line loads into the digitalNetwork key, not a key of the same
    // name.
    exchange.answer("show digital common\r",
                    "show digital common\r\ndig_arrive: 1\r\npiafs: 2\r\ndisc_time: 30\r\nused_port: 1\r\n"
                    "network: 2\r\n");
    // Both bod keywords get identical replies, so DigitalBodArea (keys under "bod.") and
    // LanBodArea (keys under "bodLan.") load the same numbers. The lines indented under tput_bod
    // load into tputActive and the add/del keys; "chanel" stands as the device spells it.
    for (const char* keyword : {"digital", "lan"}) {
        exchange.answer(std::string("show bod ") + keyword + "\r",
                        std::string("show bod ") + keyword +
                            "\r\nchanel: 1\r\nrc_bod: 3\r\ntput_bod\r\n  active: 1\r\n  add_eva_dir: 1\r\n"
                            "  add_stand_rate: 80\r\n  add_eva_time: 30\r\n  add_min_time: 12\r\n"
                            "  del_eva_dir: 3\r\n  del_stand_rate: 40\r\n  del_eva_time: 255\r\n"
                            "  del_min_time: 255\r\n");
        // The BACP reply adds three values per keyword, loaded as bacpActive, departChanel (7) and
        // arriveChanel (5); the words "depart chanel" and "arrive chanel" contain a space.
        exchange.answer(std::string("show bacp ") + keyword + "\r",
                        std::string("show bacp ") + keyword +
                            "\r\nbacp\r\n  active: 1\r\n  depart chanel: 7\r\n  arrive chanel: 5\r\n");
    }
    // Paired values share one line: "charge: 5000/2" loads into charge 5000 and chargePeriod 2,
    // and "clr_day: 23:59" into clrHour 23 and clrMinute 59.
    exchange.answer("show conn_rest\r",
                    "show conn_rest\r\ncharge: 5000/2\r\ntime: 168/1\r\nnumber: 30/60\r\nclr_day: 23:59\r\n"
                    "clr_week: 6\r\nclr_mon: 31\r\n");
    // The auto-connect reply maps connect, select and redial onto autoConnect, autoSelect and
    // autoRedial.
    exchange.answer("show auto\r", "show auto\r\nconnect: 1\r\nselect: 3\r\nredial: 1\r\n");
}

// Holds a reference to the area table, so the table returned by the area function must outlive the
// case.
struct LoadCase {
    const AreaTable& area;
    Values loaded;
};

TEST(DigitalAreas, LoadReadsEveryKeyOfTheWindow) {
    const LoadCase cases[] = {
        {DigitalPortArea(DigitalPort::kUsb),
         {{"ports[1].selfAddress", "0312345678*12"},
          {"ports[1].arriveTransfer", "1"},
          {"ports[1].transferAddress", "0698765432"},
          {"ports[1].iNumber", "2"},
          {"ports[1].globalArrive", "1"},
          {"ports[1].noSubaddress", "0"},
          {"ports[1].noticeNumber", "3"},
          {"ports[1].hlc", "33"}}},
        {DigitalCommonArea(),
         {{"digArrive", "1"}, {"piafs", "2"}, {"discTime", "30"}, {"usedPort", "1"}, {"digitalNetwork", "2"}}},
        {LanBodArea(),
         {{"bodLan.chanel", "1"},
          {"bodLan.rcBod", "3"},
          {"bodLan.tputActive", "1"},
          {"bodLan.addEvaDir", "1"},
          {"bodLan.addStandRate", "80"},
          {"bodLan.addEvaTime", "30"},
          {"bodLan.addMinTime", "12"},
          {"bodLan.delEvaDir", "3"},
          {"bodLan.delStandRate", "40"},
          {"bodLan.delEvaTime", "255"},
          {"bodLan.delMinTime", "255"},
          {"bodLan.bacpActive", "1"},
          {"bodLan.departChanel", "7"},
          {"bodLan.arriveChanel", "5"}}},
        {ConnRestArea(),
         {{"charge", "5000"},
          {"chargePeriod", "2"},
          {"time", "168"},
          {"timePeriod", "1"},
          {"count", "30"},
          {"countMinutes", "60"},
          {"clrHour", "23"},
          {"clrMinute", "59"},
          {"clrWeekday", "6"},
          {"clrMonthDay", "31"}}},
        {AutoConnectArea(), {{"autoConnect", "1"}, {"autoSelect", "3"}, {"autoRedial", "1"}}},
    };
    // Each area is loaded from the scripted replies and compared only on the keys it lists; keys
    // left out are not checked.
    for (const auto& c : cases) testing::ExpectLoaded(c.area, &AnswerDigitalShows, c.loaded);
}

TEST(DigitalAreas, BodSheetsReadBothRepliesInOrderAndStopAtAFailure) {
    ScriptedExchange exchange;
    AnswerDigitalShows(exchange);
    // DigitalBodArea needs the bod reply and then the bacp reply; failing the first makes the load
    // return 0, and the bacp query is never sent, as the sent log shows.
    exchange.failOn("show bod digital\r");
    EXPECT_EQ(LoadFromDevice(DigitalBodArea(), 0, exchange), 0);
    EXPECT_EQ(exchange.sent(), std::vector<std::string>{"show bod digital\r"});
}

TEST(DigitalAreas, StoreSendsOneCommandPerChangedValueInTableOrder) {
    // The commands come in table order, not edit order. An empty selfAddress still sends the
    // keyword followed by a trailing space. Paired values are sent whole when either half changes:
    // timePeriod 2 with the loaded time 168 gives "168/2", and clrHour 0 with the loaded minute 59
    // gives "0:59", with the hour unpadded. Changing departChanel from 7 to 5 resends all three
    // depart commands. Only the last case expects a restart count, of 1.
    const testing::StoreCase cases[] = {
        {"the port keyword of each port",
         DigitalPortArea(DigitalPort::kLan),
         {{"ports[2].hlc", "50"}, {"ports[2].iNumber", "0"}, {"ports[2].selfAddress", ""}},
         {"digital self_address lan \r", "digital i_number lan both\r", "digital hlc lan 50\r"}},
        {"switches and the forwarding number",
         DigitalPortArea(DigitalPort::kData),
         {{"ports[0].arriveTransfer", "0"},
          {"ports[0].transferAddress", "0311112222"},
          {"ports[0].noSubaddress", "1"},
          {"ports[0].noticeNumber", "1"}},
         {"digital arrive_transfer address data 0311112222\r", "digital arrive_transfer data disable\r",
          "digital no_subaddress data enable\r", "digital notice_number data contract\r"}},
        {"digital common",
         DigitalCommonArea(),
         {{"digArrive", "0"}, {"piafs", "1"}, {"discTime", "255"}, {"usedPort", "0"}, {"digitalNetwork", "1"}},
         {"digital dig_arrive data\r", "digital piafs 64k_v20\r", "digital disc_time 255\r",
          "digital used_port data\r", "digital network send\r"}},
        {"holding time stored in units of 5 s, channel words",
         LanBodArea(),
         {{"bodLan.addMinTime", "1"}, {"bodLan.chanel", "0"}, {"bodLan.delEvaDir", "0"}},
         {"bod chanel lan 2\r", "bod tput_bod add_min_time lan 1\r", "bod tput_bod del_eva_dir lan both\r"}},
        {"one changed BACP bit sends all three commands of its side",
         DigitalBodArea(),
         {{"bod.departChanel", "5"}},
         {"bacp depart_add digital auto\r", "bacp depart_request digital reject\r",
          "bacp depart_del digital auto\r"}},
        {"both BACP sides after the switches",
         LanBodArea(),
         {{"bodLan.arriveChanel", "2"}, {"bodLan.departChanel", "0"}, {"bodLan.bacpActive", "0"}},
         {"bacp active lan disable\r", "bacp depart_add lan reject\r", "bacp depart_request lan reject\r",
          "bacp depart_del lan reject\r", "bacp arrive_add lan reject\r", "bacp arrive_request lan auto\r",
          "bacp arrive_del lan reject\r"}},
        {"pairs go together when either value changed",
         ConnRestArea(),
         {{"timePeriod", "2"}, {"countMinutes", "1440"}, {"clrHour", "0"}, {"clrMonthDay", "1"}},
         {"conn_rest time 168/2\r", "conn_rest number 30/1440\r", "conn_rest clr_day 0:59\r",
          "conn_rest clr_mon 1\r"}},
        {"the LAN-type connection restarts",
         AutoConnectArea(),
         {{"autoSelect", "4"}, {"autoRedial", "0"}},
         {"auto select 4\r", "auto redial disable\r"},
         1},
    };
    // Each case loads the scripted replies, applies its edits to the work record, stores, and
    // checks the sent commands and the restart count.
    for (const auto& c : cases) testing::ExpectStored(c, &AnswerDigitalShows);
}

TEST(DigitalAreas, StoreOfUnchangedValuesSendsNothingAndAFailureStopsTheRest) {
    ScriptedExchange exchange;
    AnswerDigitalShows(exchange);
    LoadArea(DigitalBodArea(), exchange);
    // Storing right after a load finds no difference, so the store returns 2 and sends nothing; 2
    // is the nothing-to-send result, distinct from 1 for a sent change and 0 for a failure.
    EXPECT_EQ(Store(DigitalBodArea(), exchange).result, 2);
    EXPECT_TRUE(exchange.sent().empty());

    // Both channels set to 0 would send six reject commands, but the second depart command fails,
    // so the store returns 0 and neither depart_del nor the arrive side is sent.
    SetWork(DigitalBodArea(), {{"bod.departChanel", "0"}, {"bod.arriveChanel", "0"}});
    exchange.failOn("bacp depart_request digital reject\r");
    const auto outcome = Store(DigitalBodArea(), exchange);
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.commands,
              (std::vector<std::string>{"bacp depart_add digital reject\r", "bacp depart_request digital reject\r"}));
}

TEST(DigitalAreas, ClearingTheConnectionLimitsStopsAtTheFirstFailure) {
    ScriptedExchange exchange;
    // Clearing sends charge, time and number in that order and returns 1; when "time" fails it
    // returns 0 and "number" is never sent.
    EXPECT_EQ(ClearConnRest(exchange), 1);
    EXPECT_EQ(exchange.sent(), (std::vector<std::string>{"conn_rest charge\r", "conn_rest time\r", "conn_rest number\r"}));
    ScriptedExchange failing;
    failing.failOn("conn_rest time\r");
    EXPECT_EQ(ClearConnRest(failing), 0);
    EXPECT_EQ(failing.sent(), (std::vector<std::string>{"conn_rest charge\r", "conn_rest time\r"}));
}

}  // namespace
}  // namespace kvx::settings
