/*
 * Builds the load/store tables of the three telephone ports, the analog common settings and the
 * short-dial numbers, each once into a function-local static. A table names its area and the
 * record part it copies. It lists the show commands whose output lines are read by key into
 * Fields, and the commands that write those Fields back. All tables bind to the Fields of
 * AllAnalogFields, so loads and stores reach the same record members that the page plans edit.
 */
#include "settings/areas/analog_area.h"
#include "settings/areas/entry_numbers.h"

#include <array>
#include <string>

#include "settings/areas/analog_fields.h"
#include "settings/areas/record_counts.h"
#include "settings/areas/telephone_steps.h"

namespace kvx::settings {

namespace {

// The port is zero-based and the keyword one-based. For port 1, tel is "tel2", so word("hlc")
// gives "analog hlc tel2" and the store line becomes "analog hlc tel2 %d\r". The keys "  address:"
// and "  talky:" include their two leading blanks.
AreaTable TelTable(std::size_t port) {
    // Indexes without a check; TelArea calls this only for ports 0, 1 and 2.
    const AnalogPortFieldSet& f = AllAnalogFields().tel[port];
    const std::string tel = "tel" + std::to_string(port + 1);
    const auto word = [&tel](const char* command) { return std::string("analog ") + command + " " + tel; };
    return {"analog " + tel,
            RecordPart::kAnalog,
            {{"show analog " + tel + "\r",
              {
                  Read("self_address:", f.selfAddress),
                  ReadNumber("arrive_transfer:", f.arriveTransfer),
                  Read("  address:", f.transferAddress),
                  ReadNumber("  talky:", f.talky),
                  ReadNumber("i_number:", f.iNumber),
                  ReadNumber("display:", f.display),
                  ReadNumber("global_arrive:", f.globalArrive),
                  ReadNumber("no_subaddress:", f.noSubaddress),
                  ReadNumber("notice_number:", f.noticeNumber),
                  ReadNumber("callwaiting:", f.callWaiting),
                  ReadNumber("dial_time:", f.dialTime),
                  ReadNumber("port_mode:", f.portMode),
                  ReadNumber("ring_sound:", f.ringSound),
                  ReadNumber("sel_signal:", f.selSignal),
                  ReadNumber("disc_signal:", f.discSignal),
                  ReadNumber("hlc:", f.hlc),
              }}},
            {
                Command(word("self_address") + " %s\r", {f.selfAddress}),
                Command(word("arrive_transfer address") + " %s\r", {f.transferAddress}),
                Switch(word("arrive_transfer"), f.arriveTransfer),
                Command(word("arrive_transfer talky") + " %d\r", {f.talky}),
                Choice(word("i_number"), f.iNumber, {"both", "contract", "add1", "add2"}),
                Choice(word("display"), f.display, {"disable", "nd", "cd", "fax"}),
                Switch(word("global_arrive"), f.globalArrive),
                Switch(word("no_subaddress"), f.noSubaddress),
                Choice(word("notice_number"), f.noticeNumber, {"disable", "contract", "address", "net"}),
                Choice(word("callwaiting"), f.callWaiting, {"disable", "ntt", "pseudo"}),
                Command(word("dial_time") + " %d\r", {f.dialTime}),
                Choice(word("port_mode"), f.portMode, {"voice", "audio"}),
                Choice(word("ring_sound"), f.ringSound, {"ring1", "ring2", "ring3"}),
                Choice(word("sel_signal"), f.selSignal, {"pb", "10pps", "20pps"}),
                Switch(word("disc_signal"), f.discSignal),
                Command(word("hlc") + " %d\r", {f.hlc}),
            }};
}

// The common settings take no port keyword: every command is "analog <name>" with a value or
// choice word.
AreaTable CommonTable() {
    const AnalogFieldSet& f = AllAnalogFields();
    return {"analog common",
            RecordPart::kAnalog,
            {{"show analog common\r",
              {
                  ReadNumber("delay:", f.delay),
                  ReadNumber("ring_freq:", f.ringFreq),
                  ReadNumber("ring_service:", f.ringService),
                  ReadNumber("ring_select:", f.ringSelect),
                  ReadNumber("trouble:", f.trouble),
              }}},
            {
                Command("analog delay %d\r", {f.delay}),
                Command("analog ring_freq %d\r", {f.ringFreq}),
                Choice("analog ring_service", f.ringService, {"ntt", "pseudo"}),
                Choice("analog ring_select", f.ringSelect, {"ring1", "ring2", "ring3"}),
                Choice("analog trouble", f.trouble, {"ntt", "pseudo"}),
            }};
}

// Entry n's key is its two digits and a colon, so the blank after it is the skipped separator and the number
// is read from its first digit, whole (up to the edit's kPhoneNumberLimit characters), trimmed of blanks.
LoadRow ShortNumberRow(std::size_t n) {
    // For entry 7 the key is "07:", since TwoDigits pads to two digits.
    const std::string key = TwoDigits(n) + ":";
    return Read(key, AllAnalogFields().shortNum[n]).upTo(kPhoneNumberLimit).trimmed();
}

AreaTable ShortNumTable() {
    const AnalogFieldSet& f = AllAnalogFields();
    // Two show commands start with no rows. The loop fills them, while the store list grows in
    // entry order.
    AreaTable table{"shortnum", RecordPart::kAnalog, {{"show shortnum num1\r", {}}, {"show shortnum num2\r", {}}}, {}};
    for (std::size_t n = 0; n < kShortNumbers; ++n) {
        // Entries 0-9 are read from the output of "show shortnum num1\r", and every later entry
        // from num2's output.
        table.load[n < 10 ? 0 : 1].rows.push_back(ShortNumberRow(n));
        // The store command uses the plain index, so entry 12 is stored as "shortnum add 12 %s\r",
        // unpadded.
        table.store.push_back(Command("shortnum add " + std::to_string(n) + " %s\r", {f.shortNum[n]}));
    }
    return table;
}

}  // namespace

const AreaTable& TelArea(std::size_t port) {
    // All three port tables are built together on the first call for any port. at() throws
    // std::out_of_range for a port above 2.
    static const std::array<AreaTable, 3> tables = {TelTable(0), TelTable(1), TelTable(2)};
    return tables.at(port);
}

const AreaTable& AnalogCommonArea() {
    static const AreaTable table = CommonTable();
    return table;
}

const AreaTable& ShortNumArea() {
    static const AreaTable table = ShortNumTable();
    return table;
}

}  // namespace kvx::settings
