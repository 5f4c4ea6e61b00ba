/*
 * Checks the text Armor makes of its type and armour class, and that a type outside the enum is
 * reported instead of passing silently. One Armor object goes through all the cases, so its last
 * values carry over into the final check.
 */
#include "rules/Armor.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

class ArmorTest : public ::testing::Test {
protected:
    testing::TestEnvironment env;
};

TEST_F(ArmorTest, TheArmourClassTextSaysHowMuchDexterityCounts) {
    Armor& armor = env.scene.Create<Armor>("Armor");
    EXPECT_EQ(armor.slot, Equipment::Slot::armor);
    struct Case {
        Armor::Type type;
        int32_t ac;
        std::string text;
    };
    const Case cases[] = {
        {Armor::Type::light, 11, "11 + Dex Mod"},
        {Armor::Type::medium, 14, "14 + Dex Mod (max 2)"},
        {Armor::Type::heavy, 18, "18"},
    };
    for (const Case& c : cases) {
        armor.type = c.type;
        armor.ac = c.ac;
        EXPECT_EQ(armor.ACString(), c.text);
    }
    EXPECT_TRUE(env.Reports().empty());

    // The ac is still 18 from the heavy row, so an unknown type falls back to the bare number.
    armor.type = static_cast<Armor::Type>(5);
    EXPECT_EQ(armor.ACString(), "18");
    EXPECT_EQ(env.Reports(), (std::vector<std::string>{"unexpected armor type: 5"}));
    EXPECT_EQ(env.crashReporter.Messages().size(), 1u);
}

} // namespace
} // namespace talemoot
