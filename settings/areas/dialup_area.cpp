/*
 * Builds the load and store tables of the dial-up areas. Each terminal-type profile 1–3 gets a
 * table whose load steps send "show dialup p" and then the RAS "show" commands, reading the keyed
 * rows into the profile's and the RAS fields; its store rows write those fields back as dialup and
 * ras commands. The LAN-type profile 4 gets its own table without the RAS part. The tail shared by
 * every profile is built once for reading (AddProfileTail) and once for writing
 * (AddProfileTailRows); both are appended after the profile's own rows, so the row order matches
 * between load and store. The tables are built on the first call of DialupArea or LanTypeArea and
 * kept from then on.
 */
#include <string>

#include "settings/areas/dialup_fields.h"
#include "settings/areas/ras_fields.h"
#include "settings/areas/wan_areas.h"
#include "settings/areas/wan_rows.h"

namespace kvx::settings {

namespace {

// The keys every profile prints after its own account and numbers.
void AddProfileTail(std::vector<LoadRow>& rows, const DialupFieldSet& f) {
    // Appends at the end, so callers must add the profile's own rows first; the leading spaces in
    // "  interface:", "  gateway:" and the DNS keys are part of the key as matched.
    rows.insert(rows.end(), {
                                ReadNumber("  interface:", f.routeInterface),
                                ReadAddress("  gateway:", f.gateway),
                                ReadNumber("mode:", f.mode),
                                ReadNumber("protocol:", f.protocol),
                                ReadNumber("auto_disc:", f.autoDisc),
                                ReadNumber("disc_time:", f.discTime),
                                ReadNumber("conn_rest:", f.connRest),
                                ReadAddress("address:", f.address),
                                ReadNumber("callback:", f.callback),
                                ReadNumber("dns_select:", f.dnsSelect),
                                ReadAddress("  pri_address:", f.dns0),
                                ReadAddress("  sec_address:", f.dns1),
                            });
}

LoadStep LoadTerminalProfile(int p, const DialupFieldSet& f) {
    // Every command ends in "\r"; for profile 2 the step sends "show dialup 2\r".
    LoadStep step{"show dialup " + std::to_string(p) + "\r",
                  {
                      ReadNumber("flets:", f.flets),
                      Read("provider_name:", f.providerName).upTo(kLongTextLimit),
                      Read("dial_number 1:", f.dialNumber[0]),
                      Read("dial_number 2:", f.dialNumber[1]),
                      Read("dial_number 3:", f.dialNumber[2]),
                      Read("user_id:", f.userId).upTo(kLongTextLimit),
                      Read("password:", f.password),
                  }};
    // Added after the account rows, in the order the existing comment above AddProfileTail gives
    // for the output.
    AddProfileTail(step.rows, f);
    return step;
}

LoadStep LoadLanType(const DialupFieldSet& f) {
    // Profile 4 reads only one dial number, and its accounts come as two "  send:"/"  recv:"
    // pairs; the same key text is told apart by inBlock, "user_id" for the first pair and
    // "password" for the second. "remote_addr:" fills both remoteAddress and remoteMask from one
    // value.
    LoadStep step{
        "show dialup 4\r",
        {
            Read("provider_name:", f.providerName).upTo(kLongTextLimit),
            Read("dial_number 1:", f.dialNumber[0]),
            Read("  send:", f.userId).inBlock("user_id").upTo(kLongTextLimit),
            Read("  recv:", f.userIdRecv).inBlock("user_id").upTo(kLongTextLimit),
            Read("  send:", f.password).inBlock("password"),
            Read("  recv:", f.passwordRecv).inBlock("password"),
            ReadAddressWithPrefix("remote_addr:", f.remoteAddress, f.remoteMask).upTo(kLongValueLength),
        }};
    AddProfileTail(step.rows, f);
    return step;
}

// Returns one step for the shared RAS settings followed by one step per user slot. r.password,
// r.cbSel and r.cbAddr are indexed with the same n, so each must hold at least as many entries as
// r.userId.
std::vector<LoadStep> LoadRas(const RasFieldSet& r) {
    std::vector<LoadStep> steps = {{"show ras\r",
                                    {
                                        ReadNumber("ras_active:", r.rasActive),
                                        ReadNumber("ras_course:", r.rasCourse),
                                        ReadNumber("  rmt_sel:", r.rmtSel),
                                        ReadAddress("  rmt_addr:", r.rmtAddr),
                                        ReadNumber("mode:", r.mode),
                                        ReadNumber("protocol:", r.protocol),
                                        ReadNumber("auto_disc:", r.autoDisc),
                                        ReadNumber("disc_time:", r.discTime),
                                        ReadNumber("callback:", r.callback),
                                    }}};
    for (std::size_t n = 0; n < r.userId.size(); ++n) {
        // Commands number the users from 1: slot n = 0 sends "show ras 1\r".
        steps.push_back({"show ras " + std::to_string(n + 1) + "\r",
                         {
                             Read("user_id:", r.userId[n]).upTo(kLongTextLimit),
                             Read("password:", r.password[n]),
                             ReadNumber("  cb_sel:", r.cbSel[n]),
                             Read("  cb_addr:", r.cbAddr[n]),
                         }});
    }
    return steps;
}

// The rows every profile stores after its own account and numbers, with the profile digit p.
void AddProfileTailRows(std::vector<StoreRow>& rows, const std::string& p, const DialupFieldSet& f) {
    // Commands read "dialup <setting> <p> ...", except the DNS servers, whose index 0 or 1 comes
    // before p: profile 2's secondary server is "dialup dns_address 1 2 %s\r". dnsSelect uses the
    // words "manual" and "auto" for the record's 0 and 1.
    rows.insert(
        rows.end(),
        {
            Choice("dialup default_route interface " + p, f.routeInterface, kRouteInterfaceWords).restarts(),
            Command("dialup default_route gateway " + p + " %s\r", {f.gateway}).restarts(),
            Choice("dialup mode " + p, f.mode, kLineSpeedWords),
            Choice("dialup protocol " + p, f.protocol, kProtocolWords),
            Switch("dialup auto_disc " + p, f.autoDisc),
            Command("dialup disc_time " + p + " %d\r", {f.discTime}),
            Switch("dialup conn_rest " + p, f.connRest),
            Command("dialup address " + p + " %s\r", {f.address}),
            Switch("dialup callback " + p, f.callback),
            Choice("dialup dns_select " + p, f.dnsSelect, {"manual", "auto"}),
            Command("dialup dns_address 0 " + p + " %s\r", {f.dns0}),
            Command("dialup dns_address 1 " + p + " %s\r", {f.dns1}),
        });
}

std::vector<StoreRow> StoreTerminalProfile(int profile, const DialupFieldSet& f) {
    const std::string p = std::to_string(profile);
    std::vector<StoreRow> rows = {
        Switch("dialup flets " + p, f.flets).restarts(),
        Command("dialup provider_name " + p + " %s\r", {f.providerName}),
    };
    // Store numbers the dial numbers from 0, while the load keys count from 1. dialNumber[0] of
    // profile 1 is read from "dial_number 1:" and goes out as "dialup dial_number 0 1 %s\r".
    for (std::size_t i = 0; i < f.dialNumber.size(); ++i) {
        rows.push_back(
            Command("dialup dial_number " + std::to_string(i) + " " + p + " %s\r", {f.dialNumber[i]}));
    }
    // Only the send side of the account is written for profiles 1–3; the recv rows exist only in
    // StoreLanType.
    rows.push_back(Command("dialup user_id send " + p + " %s\r", {f.userId}));
    rows.push_back(Command("dialup password send " + p + " %s\r", {f.password}));
    AddProfileTailRows(rows, p, f);
    return rows;
}

std::vector<StoreRow> StoreLanType(const DialupFieldSet& f) {
    std::vector<StoreRow> rows = {
        Command("dialup provider_name 4 %s\r", {f.providerName}),
        Command("dialup dial_number 0 4 %s\r", {f.dialNumber[0]}),
        Command("dialup user_id send 4 %s\r", {f.userId}),
        Command("dialup password send 4 %s\r", {f.password}),
        Command("dialup user_id recv 4 %s\r", {f.userIdRecv}),
        Command("dialup password recv 4 %s\r", {f.passwordRecv}),
        Command("dialup remote_addr 4 %s/%s\r", {f.remoteAddress, f.remoteMask}),
    };
    AddProfileTailRows(rows, "4", f);
    return rows;
}

// Appends after whatever the caller already put in rows. As in LoadRas, the per-user arrays are
// indexed with each n below r.userId.size(), and the commands number the users from 1.
void AddRasRows(std::vector<StoreRow>& rows, const RasFieldSet& r) {
    rows.insert(rows.end(), {
                                Switch("ras ras_active", r.rasActive),
                                Choice("ras ras_course", r.rasCourse, {"lan0", "lan1"}),
                                Choice("ras remote_addr rmt_sel", r.rmtSel, {"manual", "auto"}),
                                Command("ras remote_addr rmt_addr %s\r", {r.rmtAddr}),
                                Choice("ras mode", r.mode, kLineSpeedWords),
                                Choice("ras protocol", r.protocol, kProtocolWords),
                                Switch("ras auto_disc", r.autoDisc),
                                Command("ras disc_time %d\r", {r.discTime}),
                                Switch("ras callback", r.callback),
                            });
    for (std::size_t n = 0; n < r.userId.size(); ++n) {
        const std::string user = std::to_string(n + 1);
        rows.insert(rows.end(), {
                                    Command("ras user_id " + user + " %s\r", {r.userId[n]}),
                                    Command("ras password " + user + " %s\r", {r.password[n]}),
                                    Switch("ras mscbcp cb_sel " + user, r.cbSel[n]),
                                    Command("ras mscbcp cb_addr " + user + " %s\r", {r.cbAddr[n]}),
                                });
    }
}

// Each terminal-type table carries the same RAS load steps and store rows after its profile's own,
// so the RAS settings are loaded and stored with whichever of profiles 1–3 is handled.
AreaTable BuildDialupArea(int profile) {
    const DialupFieldSet& f = AllDialupFields(profile);
    AreaTable table{"dialup " + std::to_string(profile),
                    RecordPart::kMain,
                    {LoadTerminalProfile(profile, f)},
                    StoreTerminalProfile(profile, f)};
    // LoadRas returns a temporary vector, so its steps are moved into the table rather than
    // copied.
    for (LoadStep& step : LoadRas(AllRasFields())) table.load.push_back(std::move(step));
    AddRasRows(table.store, AllRasFields());
    return table;
}

}  // namespace

// The three tables are built together on the first call. at() throws std::out_of_range for any
// profile outside 1–3, including profile 4, whose table comes from LanTypeArea; profile 0 wraps to
// a huge index and throws as well.
const AreaTable& DialupArea(int profile) {
    static const std::array<AreaTable, 3> tables = {BuildDialupArea(1), BuildDialupArea(2),
                                                    BuildDialupArea(3)};
    return tables.at(static_cast<std::size_t>(profile - 1));
}

const AreaTable& LanTypeArea() {
    // Built on the first call from the kLanTypeProfile fields; unlike the DialupArea tables, it
    // has no RAS part.
    static const AreaTable table{"dialup 4",
                                 RecordPart::kMain,
                                 {LoadLanType(AllDialupFields(kLanTypeProfile))},
                                 StoreLanType(AllDialupFields(kLanTypeProfile))};
    return table;
}

}  // namespace kvx::settings
