// The secrets found from the area tables: every field a password command sets (the accounts, the
// administrator password, the WEP keys, the RIP2 authentication keys) and the reply keys that load them, each
// in its own block; fields that share a key with a secret in another block (the user names under "user_id")
// stay plain.
#include "settings/areas/secret_fields.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "area_plans.h"
#include "settings/areas/all_areas.h"

namespace kvx::settings {
namespace {

bool HasKey(const std::vector<link::SecretKey>& keys, const std::string& key, const std::string& block) {
    return std::any_of(keys.begin(), keys.end(),
                       [&](const link::SecretKey& k) { return k.key == key && k.block == block; });
}

TEST(SecretFieldsTest, ReplyKeysOfEverySecretFieldAndNoOther) {
    const std::vector<link::SecretKey> keys = SecretReplyKeys();
    for (const auto& [key, block] : std::vector<std::pair<std::string, std::string>>{{"password:", ""},
                                                                                     {"admin_password:", ""},
                                                                                     {"  key0:", ""},
                                                                                     {"  key3:", ""},
                                                                                     {"  send:", "password"},
                                                                                     {"  recv:", "password"},
                                                                                     {"  key:", "lan0"},
                                                                                     {"  key:", "wan0"}}) {
        EXPECT_TRUE(HasKey(keys, key, block)) << key << " in " << block;
    }
    EXPECT_FALSE(HasKey(keys, "  send:", "user_id"));
    EXPECT_FALSE(HasKey(keys, "user_id:", ""));
    EXPECT_FALSE(HasKey(keys, "name:", ""));
    // Each once.
    for (const link::SecretKey& key : keys)
        EXPECT_EQ(
            std::count_if(keys.begin(), keys.end(),
                          [&](const link::SecretKey& k) { return k.key == key.key && k.block == key.block; }),
            1);
}

TEST(SecretFieldsTest, FieldKeysOfAnArea) {
    const AreaEntry* router = FindArea("router");
    const AreaEntry* broadband = FindArea("broadband");
    ASSERT_NE(router, nullptr);
    ASSERT_NE(broadband, nullptr);
    const std::vector<std::string> wep = SecretFieldKeys(router->table());
    EXPECT_EQ(wep, (std::vector<std::string>{"wep-key[0]", "wep-key[1]", "wep-key[2]", "wep-key[3]"}));
    EXPECT_EQ(SecretFieldKeys(broadband->table()), std::vector<std::string>{"bband.password"});
    EXPECT_EQ(SecretFieldKeys(FindArea("rip")->table()),
              (std::vector<std::string>{"rip-lan0-key", "rip-lan1-key", "rip-wan0-key"}));
}

// A masked edit shows a password: every one, on every page of every area and mode, edits a field its table
// sets with a password command, so the windows' masks and the outputs' secrets are one set of fields.
TEST(SecretFieldsTest, EveryMaskedEditEditsASecretField) {
    int masked = 0;
    for (const AreaEntry& area : AllAreas()) {
        if (!area.plan) continue;
        for (int mode = 0; mode < kActionModeCount; ++mode) {
            if (!area.modes.has(mode)) continue;
            for (const PagePlan& page : testing::PagesOf(area, mode)) {
                for (const SaveStep& step : page.steps) {
                    if (step.control != Control::kMaskedEdit) continue;
                    ++masked;
                    EXPECT_TRUE(IsSecretField(area.table(), step.field))
                        << area.name << " " << step.field.name() << " (" << page.className << ")";
                }
            }
        }
    }
    EXPECT_GT(masked, 0);
}

}  // namespace
}  // namespace kvx::settings
