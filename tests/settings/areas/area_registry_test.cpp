// The list of every area: each area is reachable by its stable name, its fields by their stable keys, and a
// value set through a key is what the area's store sends.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "router_device.h"
#include "scripted_exchange.h"
#include "settings/areas/all_areas.h"
#include "settings/areas/maintenance_commands.h"
#include "settings/areas/record_parts.h"
#include "settings/engine/command_format.h"
#include "settings/engine/load_store.h"

namespace kvx::settings {
namespace {

TEST(FieldKey, SplitsWordsAtCapitalsAndKeepsIndicesAndGroups) {
    const struct {
        const char* name;
        const char* key;
    } cases[] = {
        {"routerName", "router-name"},   {"nat", "nat"},
        {"lan0Address", "lan0-address"}, {"dhcps[1].rangeStart", "dhcps[1].range-start"},
        {"wepKey[0]", "wep-key[0]"},     {"users[2].pppUserId", "users[2].ppp-user-id"},
    };
    for (const auto& c : cases) EXPECT_EQ(FieldKey(c.name), c.key) << c.name;
}

TEST(AllAreas, NamesAreUniqueLowerCaseAndEachEntryIsComplete) {
    std::set<std::string> names;
    for (const AreaEntry& area : AllAreas()) {
        EXPECT_TRUE(names.insert(area.name).second) << area.name;
        for (const char c : area.name)
            EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-') << area.name;
        ASSERT_NE(area.table, nullptr) << area.name;
        for (int mode = 0; mode < kActionModeCount; ++mode) {
            if (!area.modes.has(mode)) continue;
            // An area whose window is not built yet has no plan; one that has a plan shows pages in its modes.
            if (area.plan) {
                EXPECT_FALSE(area.plan(mode, 0).pages.empty()) << area.name << " mode " << mode;
            }
            // Every field key of the area in the mode leads back to its field.
            std::set<std::string> keys;
            for (const AreaField& f : AreaFields(area.table(), mode)) {
                EXPECT_TRUE(keys.insert(f.key).second) << area.name << " " << f.key;
                EXPECT_EQ(FindAreaField(area.table(), mode, f.key).name(), f.field.name());
            }
        }
    }
    EXPECT_TRUE(names.count("router"));
    EXPECT_TRUE(names.count("clock"));
}

TEST(AllAreas, RouterBelongsToTheThreeRouterModes) {
    const AreaEntry* router = FindArea("router");
    ASSERT_NE(router, nullptr);
    EXPECT_FALSE(router->modes.has(kModeTa));
    EXPECT_TRUE(router->modes.has(kModeDialup));
    EXPECT_TRUE(router->modes.has(kModeBroadband));
    EXPECT_TRUE(router->modes.has(kModeAccessPoint));
    EXPECT_EQ(router->plan(kModeBroadband, 0).className, "CBbRtSheet");
    EXPECT_EQ(FindArea("no-such-area"), nullptr);
}

TEST(AllAreas, FieldsFollowTheModeOfTheirRows) {
    const AreaTable& router = FindArea("router")->table();
    // The lan1 address exists only on the dial-up sheet; the default gateway only on the access point's.
    EXPECT_TRUE(FindAreaField(router, kModeDialup, "lan1-address"));
    EXPECT_FALSE(FindAreaField(router, kModeBroadband, "lan1-address"));
    EXPECT_TRUE(FindAreaField(router, kModeAccessPoint, "default-gateway"));
    EXPECT_FALSE(FindAreaField(router, kModeAccessPoint, "no-such-field"));
}

// A value set through the registry's keys is stored with the area's own command.
TEST(AllAreas, AValueSetByKeyIsStoredWithTheAreasCommand) {
    testing::ScriptedExchange exchange;
    testing::AnswerRouterShows(exchange);
    const AreaEntry* router = FindArea("router");
    ASSERT_EQ(LoadFromDevice(router->table(), kModeBroadband, exchange), 1);
    const Field name = FindAreaField(router->table(), kModeBroadband, "router-name");
    ASSERT_TRUE(name);
    name.setText(workRecord(), "edge-7");
    exchange.clearLog();
    RunState state;
    state.sheetMode = kModeBroadband;
    EXPECT_EQ(StoreToDevice(router->table(), kModeBroadband, exchange, state), 1);
    EXPECT_EQ(exchange.setCommands(), std::vector<std::string>{"router name edge-7\r"});
    EXPECT_EQ(state.storedCommands, std::vector<std::string>{"router name edge-7"});
}

// Every password an area stores is masked where the run lists what it stored (the commit question's details):
// each command that sets one has a shape the masking knows, and a stored password is listed masked.
TEST(AllAreas, PasswordsAreListedMasked) {
    std::vector<const AreaTable*> tables = {&AdministratorArea()};
    for (const AreaEntry& area : AllAreas()) tables.push_back(&area.table());
    int passwords = 0;
    for (const AreaTable* table : tables) {
        for (const StoreRow& row : table->store) {
            for (const Field& field : row.fields) {
                std::string name = field.name();
                for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                if (name.find("password") == std::string::npos) continue;
                ++passwords;
                SettingsRecord work, device;
                field.setText(work, "s3cret");
                const auto commands = RowCommands(row, work, device);
                ASSERT_TRUE(commands && commands->size() == 1) << table->name << " " << row.pattern;
                RunState state;
                NoteStoredCommand(state, commands->front());
                EXPECT_EQ(state.storedCommands.back().find("s3cret"), std::string::npos) << row.pattern;
                EXPECT_TRUE(state.storedCommands.back().ends_with(" ********")) << row.pattern;
            }
        }
    }
    EXPECT_GE(passwords, 9);

    testing::ScriptedExchange exchange;
    exchange.answer("show router\r", "show router\r\nadmin_password: old\r\n");
    ASSERT_EQ(LoadFromDevice(AdministratorArea(), kModeBroadband, exchange), 1);
    workRecord().main.adminPassword = "s3cret";
    exchange.clearLog();
    RunState state;
    EXPECT_EQ(StoreToDevice(AdministratorArea(), kModeBroadband, exchange, state), 1);
    EXPECT_EQ(exchange.setCommands(), std::vector<std::string>{"administrator password s3cret\r"});
    EXPECT_EQ(state.storedCommands, std::vector<std::string>{"administrator password ********"});
}

}  // namespace
}  // namespace kvx::settings
