/*
 * Plays death saves with scripted dice and checks the records together with the state they leave
 * on the hero. Save rolls one, shows its records as text and applies those that are not messages,
 * so the counts carry over from one call to the next within a test.
 */
#include "play/TurnManager.h"
#include "rules/PlayerCharacter.h"
#include "support/LogScene.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

class DeathSaveTest : public ::testing::Test {
protected:
    DeathSaveTest() {
        hero.id = "hero-1";
        scene.open.models.Register(hero);
        // Unconscious is set as both settled and pending, so that a twenty has a condition to
        // remove.
        hero.conditions.Insert(Condition::unconscious);
        hero.newConditions = hero.conditions;
    }
    // The records of one save with that die, applied as the log would apply them, each shown as
    // its message or its keys.
    Strings Save(int32_t die) {
        random.QueueInts({die});
        std::vector<ChangeData> changes;
        TurnManager::DoDeathSave(hero, changes);
        Strings shown;
        for (const ChangeData& change : changes) {
            if (const auto message = change.Get("message")) {
                shown.push_back(*message + " | " + change.Get("rolls").value_or(""));
                continue;
            }
            std::string keys;
            // Keys are shown in this fixed order, whatever their order in the record. A key that
            // is not listed here does not show up in the result.
            for (const char* key :
                 {"hp", "stable", "death_save_success", "death_save_failure", "dead", "remove_conditions"}) {
                if (const auto value = change.Get(key)) {
                    keys += std::string(keys.empty() ? "" : " ") + key + "=" + *value;
                }
            }
            shown.push_back(keys);
            hero.UpdateProperties(change);
        }
        return shown;
    }

    testing::LogScene scene;
    testing::ScriptedRandom random;
    // Declared after the scene because it is created in it, and members are initialised in the
    // order of declaration.
    PlayerCharacter& hero = scene.env.scene.Create<PlayerCharacter>("Hero");
};

// A 10 is enough to succeed. The third success is not written as a count of 3: it sets stable and
// puts both counts back to 0.
TEST_F(DeathSaveTest, ThreeSuccessesMakeTheCharacterStable) {
    EXPECT_EQ(Save(12),
              (Strings{"succeeded their death save | Death Save: 1d20: 12 = 12", "death_save_success=1"}));
    Save(10);
    EXPECT_EQ(Save(10), (Strings{"succeeded their death save and is now stable | Death Save: 1d20: 10 = 10",
                                 "stable=True death_save_success=0 death_save_failure=0"}));
    EXPECT_TRUE(hero.stable);
    EXPECT_EQ(hero.deathSaveSuccess, 0);
}

// A one adds two failures, 0 + 2 = 2, and the 9 brings the third. Death is written in place of the
// count.
TEST_F(DeathSaveTest, ACriticalFailureCountsTwoAndTheNextFailureKills) {
    EXPECT_EQ(Save(1), (Strings{"critically failed their death save | Death Save: 1d20: 1 = 1",
                                "death_save_failure=2"}));
    EXPECT_EQ(hero.newDeathSaveFailure, 2);
    EXPECT_EQ(Save(9),
              (Strings{"failed their death save and is now dead | Death Save: 1d20: 9 = 9", "dead=True"}));
    EXPECT_TRUE(hero.dead);

    // Revived by hand with one failure, to show that a one can kill by itself: 1 + 2 = 3.
    hero.dead = false;
    hero.deathSaveFailure = hero.newDeathSaveFailure = 1;
    EXPECT_EQ(Save(1),
              (Strings{"critically failed their death save and is now dead | Death Save: 1d20: 1 = 1",
                       "dead=True"}));
}

// Unlike becoming stable, waking up leaves both counts as they were. The condition is removed
// before the message and the hit point are written.
TEST_F(DeathSaveTest, ATwentyGivesOneHitPointAndKeepsTheCounts) {
    hero.deathSaveSuccess = 1;
    hero.deathSaveFailure = hero.newDeathSaveFailure = 2;
    const Strings shown = Save(20);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], "remove_conditions=unconscious");
    EXPECT_EQ(shown[1], "summoned a hidden reserve of strength and regained consciousness. | "
                        "Death Save: 1d20: 20 = 20");
    EXPECT_EQ(shown[2], "hp=1");
    EXPECT_EQ(hero.hp, 1);
    EXPECT_FALSE(hero.conditions.Contains(Condition::unconscious));
    EXPECT_EQ(hero.deathSaveSuccess, 1);
    EXPECT_EQ(hero.deathSaveFailure, 2);
}

} // namespace
} // namespace talemoot
