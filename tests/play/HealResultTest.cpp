/*
 * Checks how much healing lands, what is told of it, and what the target looks like afterwards.
 * The constructor works out the amount from the target's current state; AddChanges writes the
 * records and updates newHp. The records are never applied to hp here, so repeated healing in a
 * test builds on newHp.
 */
#include "play/HealResult.h"

#include "rules/PlayerCharacter.h"
#include "rules/Roll.h"
#include "support/CreatureScene.h"
#include "support/Records.h"
#include "support/ScriptedRandom.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::RecordLines;
using Strings = std::vector<std::string>;

class HealResultTest : public ::testing::Test {
protected:
    PlayerCharacter& Hero(int32_t hpMax, int32_t hp) { return scene.Hero(hpMax, hp); }
    Strings Heal(Entity& target, int32_t amount) {
        std::vector<ChangeData> changes;
        HealResult(target, amount, "Cure Wounds").AddChanges(changes);
        return RecordLines(changes);
    }

    testing::CreatureScene scene;
};

// The maximum leaves 25 - 20 = 5 of the 8 points. The next healing finds newHp at 25 and yields a
// chat line without a modify record.
TEST_F(HealResultTest, HealingStopsAtTheMaximumAndWakesACharacterAtZero) {
    PlayerCharacter& hero = Hero(25, 20);
    HealResult result(hero, 8, "Cure Wounds");
    EXPECT_EQ(result.actualHealing, 5);
    std::vector<ChangeData> changes;
    result.AddChanges(changes);
    EXPECT_EQ(RecordLines(changes), (Strings{"chat regained 5 hp from Cure Wounds.", "modify hp=25"}));
    EXPECT_EQ(changes[0].Get("entity_id"), hero.id) << "the target tells of it";
    EXPECT_EQ(hero.newHp, 25) << "later outcomes see it at once";
    EXPECT_EQ(Heal(hero, 3), Strings{"chat did not regain any HP from Cure Wounds (already full)."});

    // The plain and the new values are reset together, as if the log had caught up. Of the two
    // conditions only unconscious is removed; prone stays.
    hero.hp = hero.newHp = 0;
    hero.conditions = hero.newConditions = {Condition::prone, Condition::unconscious};
    EXPECT_EQ(Heal(hero, 4), (Strings{"chat regained 4 hp from Cure Wounds and regained consciousness.",
                                      "modify remove_conditions=unconscious", "modify hp=4"}));

    hero.newDead = true;
    EXPECT_EQ(Heal(hero, 4), Strings{"chat did not regain any HP from Cure Wounds (already dead)."});
    EXPECT_EQ(hero.newHp, 4);
}

TEST_F(HealResultTest, ARolledHealingShowsItsRollAndHugeAmountsDoNotWrap) {
    testing::TestCreature& orc = scene.Place("100000001");
    orc.hpMax = std::numeric_limits<int32_t>::max();
    orc.hp = orc.newHp = -5;
    testing::ScriptedRandom random;
    random.QueueInts({6});
    std::vector<ChangeData> changes;
    HealResult rolled(orc, Roll::Do(1, 8, 2), "Healing Word");
    EXPECT_EQ(rolled.rawHealing, 8);
    rolled.AddChanges(changes);
    EXPECT_EQ(changes[0].Get("rolls"), "1d8+2: 6+2 = 8");
    EXPECT_EQ(orc.newHp, 3);

    // AddChanges had raised it from -5 to 3, so it is put back. The room up to the maximum is then
    // 2147483647 + 5, which a 32-bit subtraction could not hold.
    orc.newHp = -5;
    HealResult huge(orc, std::numeric_limits<int32_t>::max(), "Wish");
    EXPECT_EQ(huge.actualHealing, std::numeric_limits<int32_t>::max()) << "the room left is beyond 32 bits";
    EXPECT_EQ(HealResult(orc, -3, "Curse").actualHealing, 0);
}

} // namespace
} // namespace talemoot
