/*
 * Builds the load/store tables of the ISDN digital windows. Each table pairs the "show" commands,
 * whose keyed output is read into the digital fields, with the rows that write those fields back
 * as commands. Every table is built from AllDigitalFields() on the first call of its accessor and
 * then kept as a function-local static. One function builds both BOD tables, which differ only in
 * command keyword, field group and record part. ClearConnRest sends fixed commands straight
 * through a DeviceExchange rather than through a table.
 */
#include "settings/areas/digital_area.h"

#include <array>

#include "link/expect_code.h"

namespace kvx::settings {

namespace {

AreaTable PortTable(DigitalPort port) {
    // The enum's value is the index into ports, so the port order is the order of DigitalPort.
    const DigitalPortFieldSet& f = AllDigitalFields().ports[static_cast<std::size_t>(port)];
    const std::string keyword = PortKeyword(port);
    const std::string digital = "digital ";
    // The area is named after the command keyword, so the USB port's area is "digital usb" and its
    // load step sends "show digital usb\r". The indented "  address:" key fills transferAddress.
    // In the store rows, the transfer address is written before the arrive_transfer switch.
    return {"digital " + keyword,
            RecordPart::kDigital,
            {{"show digital " + keyword + "\r",
              {
                  Read("self_address:", f.selfAddress),
                  ReadNumber("arrive_transfer:", f.arriveTransfer),
                  Read("  address:", f.transferAddress),
                  ReadNumber("i_number:", f.iNumber),
                  ReadNumber("global_arrive:", f.globalArrive),
                  ReadNumber("no_subaddress:", f.noSubaddress),
                  ReadNumber("notice_number:", f.noticeNumber),
                  ReadNumber("hlc:", f.hlc),
              }}},
            {
                Command(digital + "self_address " + keyword + " %s\r", {f.selfAddress}),
                Command(digital + "arrive_transfer address " + keyword + " %s\r", {f.transferAddress}),
                Switch(digital + "arrive_transfer " + keyword, f.arriveTransfer),
                Choice(digital + "i_number " + keyword, f.iNumber, {"both", "contract", "add1", "add2"}),
                Switch(digital + "global_arrive " + keyword, f.globalArrive),
                Switch(digital + "no_subaddress " + keyword, f.noSubaddress),
                Choice(digital + "notice_number " + keyword, f.noticeNumber,
                       {"disable", "contract", "address", "net"}),
                Command(digital + "hlc " + keyword + " %d\r", {f.hlc}),
            }};
}

AreaTable CommonTable() {
    // DigitalFieldSet derives from DigitalPortsFieldSet, so the common fields are reached directly
    // on f.
    const DigitalPortsFieldSet& f = AllDigitalFields();
    return {"digital common",
            RecordPart::kDigital,
            {{"show digital common\r",
              {
                  ReadNumber("dig_arrive:", f.digArrive),
                  ReadNumber("piafs:", f.piafs),
                  ReadNumber("disc_time:", f.discTime),
                  ReadNumber("used_port:", f.usedPort),
                  ReadNumber("network:", f.digitalNetwork),
              }}},
            {
                Choice("digital dig_arrive", f.digArrive, {"data", "usb"}),
                Choice("digital piafs", f.piafs, {"32k", "64k_v20", "64k_v21"}),
                Command("digital disc_time %d\r", {f.discTime}),
                Choice("digital used_port", f.usedPort, {"data", "usb"}),
                Choice("digital network", f.digitalNetwork, {"disable", "send", "recv"}),
            }};
}

// The BACP answers of one side: bit 0 add a channel, bit 1 callback request, bit 2 delete a channel; any
// changed bit sends all three commands, in bit order.
StoreRow BacpSide(const std::string& side, const std::string& keyword, const Field& bits) {
    // For keyword "lan" and side "arrive", the three commands are "bacp arrive_add lan", "bacp
    // arrive_request lan" and "bacp arrive_del lan", each with the words "reject" and "auto".
    return BitCommands(bits,
                       {"bacp " + side + "_add " + keyword, "bacp " + side + "_request " + keyword,
                        "bacp " + side + "_del " + keyword},
                       {"reject", "auto"});
}

AreaTable BodTable(const std::string& keyword, const BodFieldSet& f, RecordPart part) {
    const std::string tput = "bod tput_bod ";
    // Shared by the add and delete sides; its fourth word, "disable", sits at index 3, the value
    // the throughput page's kNeverEvaluate tests.
    const std::vector<std::string_view> directions = {"both", "send", "recv", "disable"};
    // Two load steps read the BOD output and then the BACP output. Every store row ends in
    // keyword, e.g. "bod tput_bod add_eva_time lan %d\r" for the LAN table.
    return {"bod " + keyword,
            part,
            {
                {"show bod " + keyword + "\r",
                 {
                     ReadNumber("chanel:", f.chanel),
                     ReadNumber("rc_bod:", f.rcBod),
                     ReadNumber("  active:", f.tputActive),
                     ReadNumber("  add_eva_dir:", f.addEvaDir),
                     ReadNumber("  add_stand_rate:", f.addStandRate),
                     ReadNumber("  add_eva_time:", f.addEvaTime),
                     ReadNumber("  add_min_time:", f.addMinTime),
                     ReadNumber("  del_eva_dir:", f.delEvaDir),
                     ReadNumber("  del_stand_rate:", f.delStandRate),
                     ReadNumber("  del_eva_time:", f.delEvaTime),
                     ReadNumber("  del_min_time:", f.delMinTime),
                 }},
                {"show bacp " + keyword + "\r",
                 {
                     ReadNumber("  active:", f.bacpActive),
                     ReadNumber("  depart chanel:", f.departChanel),
                     ReadNumber("  arrive chanel:", f.arriveChanel),
                 }},
            },
            {
                Choice("bod chanel " + keyword, f.chanel, {"2", "1"}),
                Choice("bod rc_bod " + keyword, f.rcBod, {"disable", "depart", "arrive", "both"}),
                Switch(tput + "active " + keyword, f.tputActive),
                Switch("bacp active " + keyword, f.bacpActive),
                Choice(tput + "add_eva_dir " + keyword, f.addEvaDir, directions),
                Command(tput + "add_stand_rate " + keyword + " %d\r", {f.addStandRate}),
                Command(tput + "add_eva_time " + keyword + " %d\r", {f.addEvaTime}),
                Command(tput + "add_min_time " + keyword + " %d\r", {f.addMinTime}),
                Choice(tput + "del_eva_dir " + keyword, f.delEvaDir, directions),
                Command(tput + "del_stand_rate " + keyword + " %d\r", {f.delStandRate}),
                Command(tput + "del_eva_time " + keyword + " %d\r", {f.delEvaTime}),
                Command(tput + "del_min_time " + keyword + " %d\r", {f.delMinTime}),
                BacpSide("depart", keyword, f.departChanel),
                BacpSide("arrive", keyword, f.arriveChanel),
            }};
}

AreaTable ConnRestTable() {
    // Bound through DigitalFieldSet's ConnRestFieldSet base, so the limit fields are reached
    // directly.
    const ConnRestFieldSet& f = AllDigitalFields();
    // Each pair is read from one value split at its separator and written back with the same one.
    // A value 500/1 after "charge:" fills charge 500 and chargePeriod 1, which go back as
    // "conn_rest charge 500/1\r"; the clear time uses ':' instead.
    return {"conn_rest",
            RecordPart::kMain,
            {{"show conn_rest\r",
              {
                  ReadNumberPair("charge:", '/', f.charge, f.chargePeriod),
                  ReadNumberPair("time:", '/', f.time, f.timePeriod),
                  ReadNumberPair("number:", '/', f.count, f.countMinutes),
                  ReadNumberPair("clr_day:", ':', f.clrHour, f.clrMinute),
                  ReadNumber("clr_week:", f.clrWeekday),
                  ReadNumber("clr_mon:", f.clrMonthDay),
              }}},
            {
                Command("conn_rest charge %d/%d\r", {f.charge, f.chargePeriod}),
                Command("conn_rest time %d/%d\r", {f.time, f.timePeriod}),
                Command("conn_rest number %d/%d\r", {f.count, f.countMinutes}),
                Command("conn_rest clr_day %d:%d\r", {f.clrHour, f.clrMinute}),
                Command("conn_rest clr_week %d\r", {f.clrWeekday}),
                Command("conn_rest clr_mon %d\r", {f.clrMonthDay}),
            }};
}

AreaTable AutoTable() {
    const AutoConnectFieldSet& f = AllDigitalFields().autoConnect;
    // select is sent as a plain number with "%d" and is the only row here marked restarts().
    return {"auto",
            RecordPart::kMain,
            {{"show auto\r",
              {
                  ReadNumber("connect:", f.connect),
                  ReadNumber("select:", f.select),
                  ReadNumber("redial:", f.redial),
              }}},
            {
                Choice("auto connect", f.connect, {"manual", "auto"}),
                Command("auto select %d\r", {f.select}).restarts(),
                Switch("auto redial", f.redial),
            }};
}

}  // namespace

const AreaTable& DigitalPortArea(DigitalPort port) {
    // The three tables are initialized together on the first call. operator[] does no range check,
    // so port must be one of the three enumerators.
    static const std::array<AreaTable, 3> tables = {PortTable(DigitalPort::kData), PortTable(DigitalPort::kUsb),
                                                    PortTable(DigitalPort::kLan)};
    return tables[static_cast<std::size_t>(port)];
}

const AreaTable& DigitalCommonArea() {
    static const AreaTable table = CommonTable();
    return table;
}

const AreaTable& DigitalBodArea() {
    // The TA-side BOD group uses the keyword "digital" and the digital part.
    static const AreaTable table = BodTable("digital", AllDigitalFields().bod, RecordPart::kDigital);
    return table;
}

const AreaTable& LanBodArea() {
    // The dial-up router's BOD group uses the keyword "lan" and the main part.
    static const AreaTable table = BodTable("lan", AllDigitalFields().bodLan, RecordPart::kMain);
    return table;
}

const AreaTable& ConnRestArea() {
    static const AreaTable table = ConnRestTable();
    return table;
}

const AreaTable& AutoConnectArea() {
    static const AreaTable table = AutoTable();
    return table;
}

const std::vector<std::string>& ConnRestClearCommands() {
    // The three commands carry no value.
    static const std::vector<std::string> commands = {"conn_rest charge\r", "conn_rest time\r",
                                                      "conn_rest number\r"};
    return commands;
}

int ClearConnRest(DeviceExchange& exchange) {
    // Each send waits up to kPageTimeoutMs for the prompt. Only a result of exactly 1 counts as
    // success; any other value ends the loop, so the commands after it are not sent.
    for (const std::string& command : ConnRestClearCommands()) {
        if (exchange.send(command, kPageTimeoutMs, link::kExpectPrompt) != 1) return 0;
    }
    return 1;
}

}  // namespace kvx::settings
