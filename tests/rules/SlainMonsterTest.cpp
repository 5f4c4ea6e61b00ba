#include "rules/SlainMonster.h"

#include "support/TestEnvironment.h"
#include "sync/ChangeData.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;
using Monsters = std::vector<SlainMonster>;

class SlainMonsterTest : public ::testing::Test {
protected:
    testing::TestEnvironment env;
};

TEST_F(SlainMonsterTest, ParseTakesTheExperienceAfterTheLastComma) {
    // Splitting at the last comma lets a name hold commas: "Mage, Evil,2300" gives "Mage, Evil"
    // and 2300. Without a comma the name is lost too and becomes "unknown", while a number that
    // does not read, or 99999999999, keeps the name and gives 0.
    const struct {
        std::string text;
        SlainMonster monster;
        Strings reports;
    } cases[] = {
        {"Goblin,50", {"Goblin", 50}, {}},
        {"Mage, Evil,2300", {"Mage, Evil", 2300}, {}},
        {",0", {"", 0}, {}},
        {"Goblin", {"unknown", 0}, {"error parsing slainMonster: Goblin"}},
        {"", {"unknown", 0}, {"error parsing slainMonster: "}},
        {"Orc,many", {"Orc", 0}, {"error parsing slainMonster.xp: Orc,many"}},
        {"Orc,99999999999", {"Orc", 0}, {"error parsing slainMonster.xp: Orc,99999999999"}},
    };
    for (const auto& c : cases) {
        // Reports pile up over the cases, so only those added after this count belong to the
        // current one.
        const std::size_t before = env.Reports().size();
        EXPECT_EQ(SlainMonster::Parse(c.text), c.monster) << c.text;
        const Strings reports = env.Reports();
        EXPECT_EQ(Strings(reports.begin() + static_cast<std::ptrdiff_t>(before), reports.end()), c.reports)
            << c.text;
    }
    // Reports of bad entries reach the crash reporter too.
    EXPECT_EQ(env.crashReporter.Messages().size(), 4u);
}

TEST_F(SlainMonsterTest, ListsReadEveryEntryAndNeverFail) {
    EXPECT_EQ(SlainMonster::ParseList("Goblin,50;Orc,100"), (Monsters{{"Goblin", 50}, {"Orc", 100}}));
    // A bad entry keeps its place in the list as "unknown" with 0 instead of being dropped.
    EXPECT_EQ(SlainMonster::ParseList("Goblin;Orc,100"), (Monsters{{"unknown", 0}, {"Orc", 100}}));
    EXPECT_EQ((SlainMonster{"Goblin", 50}).ToString(), "Goblin,50");
    EXPECT_EQ((SlainMonster{"Imp", -5}).ToString(), "Imp,-5");
}

TEST_F(SlainMonsterTest, RecordsHoldOneEntryOrAList) {
    ChangeData record;
    record.Set("add_slain_monsters", SlainMonster{"Ogre, Big", 450});
    record.Set("slain_monsters", Monsters{{"Goblin", 50}, {"Orc", 100}});
    record.Set("none_slain", Monsters{});
    // An empty list is written as "none", and the comma inside "Ogre, Big" is not escaped; reading
    // still works because the last comma splits.
    EXPECT_EQ(record.ToString(),
              "{add_slain_monsters:Ogre, Big,450, slain_monsters:Goblin,50;Orc,100, none_slain:none}");

    EXPECT_EQ(record.GetSlainMonsters("add_slain_monsters"), (Monsters{{"Ogre, Big", 450}}));
    EXPECT_EQ(record.GetSlainMonsters("slain_monsters"), (Monsters{{"Goblin", 50}, {"Orc", 100}}));
    EXPECT_EQ(record.GetSlainMonsters("none_slain"), Monsters{});
    // A missing key gives nullopt, which callers can tell from the empty list that "none" gives.
    EXPECT_EQ(record.GetSlainMonsters("missing"), std::nullopt);
    EXPECT_TRUE(env.Reports().empty());

    // A bad entry is kept in the form Parse gives it; the others still read.
    ChangeData bad;
    bad.Set("slain_monsters", "Goblin,50;Wolf");
    EXPECT_EQ(bad.GetSlainMonsters("slain_monsters"), (Monsters{{"Goblin", 50}, {"unknown", 0}}));
    EXPECT_EQ(env.Reports(), Strings{"error parsing slainMonster: Wolf"});
}

} // namespace
} // namespace talemoot
