/*
 * Checks what one blow does to a creature: the flags and totals that a result works out, then the
 * change records that AddChanges appends, compared as text in their exact order. Dice are
 * scripted, so a test queues the faces before the code that rolls them. AddChanges also moves the
 * pending values such as newHp and newDead, so a later result on the same creature sees what the
 * earlier one did. Settled and pending hit points are therefore set to the same number before a
 * blow.
 */
#include "play/DamageResult.h"

#include "features/BarbarianAbilities.h"
#include "play/Ability.h"
#include "play/CreatureEffects.h"
#include "rules/CharacterClassManager.h"
#include "rules/ClassLevel.h"
#include "rules/Monster.h"
#include "rules/PlayerCharacter.h"
#include "rules/SlainMonster.h"
#include "support/CreatureScene.h"
#include "support/Records.h"
#include "support/ScriptedRandom.h"
#include "sync/Game.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::RecordLines;
using testing::ScriptedRandom;
using Strings = std::vector<std::string>;

class DamageResultTest : public ::testing::Test {
protected:
    // One die showing the amount.
    Damage Hit(int32_t amount, DamageType type = DamageType::Fire) {
        // The face is queued before the Damage is built, which rolls 1d20 and takes it. An amount
        // stands for a face of that die, so it belongs between 1 and 20.
        random.QueueInts({amount});
        return Damage(1, 20, type);
    }

    PlayerCharacter& Hero(int32_t hpMax, int32_t hp) { return scene.Hero(hpMax, hp); }

    testing::CreatureScene scene;
    ScriptedRandom random;
};

// The blow of 10 meets 7 hit points: totalDamage is what was really lost, 7, while the message
// still tells of the 10 rolled. The animation record that survivors get is left out on a kill.
TEST_F(DamageResultTest, AMonsterBroughtToZeroDiesWithoutAHitAnimation) {
    testing::TestCreature& orc = scene.Place("100000001");
    orc.SetName("Orc");
    orc.hp = orc.newHp = 7;
    DamageResult result(orc, Hit(10), "Fall");
    EXPECT_TRUE(result.killed);
    EXPECT_EQ(result.totalDamage, 7);
    std::vector<ChangeData> changes;
    result.AddChanges(changes);
    EXPECT_EQ(RecordLines(changes),
              (Strings{"chat took 10 Fire from <i>Fall</i> killing them",
                       "modify add_conditions=prone,unconscious", "modify hp=0 dead=True"}));
    EXPECT_EQ(changes[0].Get("entity_id"), orc.id) << "the target tells of it";
    EXPECT_EQ(changes[0].Get("rolls"), "Fire: 1d20: 10 = 10");
    EXPECT_EQ(orc.newHp, 0);
    EXPECT_TRUE(orc.newDead);

    // The first AddChanges has set newDead, so this blow yields a message alone, with no modify
    // record. The list is cleared first because AddChanges appends.
    DamageResult again(orc, Hit(4), "Fall");
    changes.clear();
    again.AddChanges(changes);
    EXPECT_TRUE(again.alreadyDead);
    EXPECT_EQ(RecordLines(changes), (Strings{"chat took 4 Fire from <i>Fall</i> but Orc was already dead"}));
}

// What is left of the blow after hit points reach zero is held against the maximum. 17 - 5 = 12
// meets 12 and kills, while 16 - 5 = 11 falls one short and only knocks out.
TEST_F(DamageResultTest, APlayerCharacterDiesOfMassiveDamageElseIsKnockedOut) {
    PlayerCharacter& hero = Hero(12, 5);
    hero.stable = true;
    // AddChanges is not called on this result, so the hero still has 5 hit points and is not dead
    // when the next one is built.
    EXPECT_TRUE(DamageResult(hero, Hit(17), "Fall").killed) << "17 - 5 reaches the maximum of 12";

    DamageResult knocked(hero, Hit(16), "Fall");
    EXPECT_FALSE(knocked.killed);
    EXPECT_TRUE(knocked.koed);
    // Set after the result is built, so the 0 found below can only come from AddChanges clearing
    // the count on a knock-out.
    hero.newDeathSaveFailure = 2;
    std::vector<ChangeData> changes;
    knocked.AddChanges(changes);
    EXPECT_EQ(RecordLines(changes),
              (Strings{"chat took 16 Fire from <i>Fall</i> knocking them unconscious",
                       "modify add_conditions=prone,unconscious",
                       "modify hp=0 stable=False death_save_success=0 death_save_failure=0"}));
    EXPECT_EQ(hero.newDeathSaveFailure, 0);
    EXPECT_FALSE(hero.newDead);
}

// At zero hit points a blow is counted in failed death saves, one for a plain hit and two for a
// critical one, and three in all kill. The record carries the new count and not the increase: 1 +
// 1 is written as 2.
TEST_F(DamageResultTest, APlayerCharacterAtZeroFailsDeathSaves) {
    struct Case {
        const char* label;
        int32_t failures;
        bool critical;
        bool stable;
        Strings records;
    };
    // The 3 damage is far below the maximum of 12, so the death in the first case comes from the
    // count of failures and not from massive damage.
    const std::vector<Case> cases{
        {"a critical hit fails two, and 1 + 2 kills",
         1,
         true,
         false,
         {"chat took 3 Fire from <i>Fall</i> killing them", "modify add_conditions=prone,unconscious",
          "modify hp=0 dead=True"}},
        {"a critical hit on a fresh one fails two",
         0,
         true,
         false,
         {"chat took 3 Fire from <i>Fall</i> causing them to fail two death saves",
          "modify hp=0 death_save_failure=2", "animation trigger=hit"}},
        {"another hit fails one and ends the stable state",
         1,
         false,
         true,
         {"chat took 3 Fire from <i>Fall</i> causing them to fail a death save",
          "modify hp=0 death_save_failure=2 stable=False", "animation trigger=hit"}},
    };
    for (const Case& c : cases) {
        PlayerCharacter& hero = Hero(12, 0);
        hero.newDeathSaveFailure = c.failures;
        hero.stable = c.stable;
        // Filled in field by field because the critical flag has to be set before the impact is
        // worked out. CalculateImpact comes last, as it derives the total and the outcome from the
        // fields above it.
        DamageResult result;
        result.target = &hero;
        result.rawDamage = Hit(3);
        result.attackName = "Fall";
        result.critical = c.critical;
        result.CalculateImpact();
        EXPECT_EQ(result.totalDamage, 0) << c.label;
        std::vector<ChangeData> changes;
        result.AddChanges(changes);
        EXPECT_EQ(RecordLines(changes), c.records) << c.label;
    }
}

// A creature resistant to fire and immune to cold.
class Salamander : public testing::TestCreature {
public:
    using TestCreature::TestCreature;
    // Resistance halves the amount, so 10 fire becomes 5 in the test below.
    std::vector<DamageType> Resistances() const override { return {DamageType::Fire}; }
    std::vector<DamageType> Immunities() const override { return {DamageType::Cold}; }
};

// Here the message belongs to the attacker and gives the amount after resistance, while the hit
// point record still belongs to the target. Fire 10 is halved to 5 and 20 - 5 leaves 15. Cold 10
// comes to 0, which leaves only the message: no hit point record and no animation.
TEST_F(DamageResultTest, TheAttackerTellsOfTheTrueDamageAndNegatedDamageChangesNothing) {
    testing::TestCreature& orc = scene.Place("100000001");
    orc.SetName("Orc");
    // Place hands back a plain TestCreature, so the subclass is created directly and needs its id
    // and hit points set here.
    Salamander& salamander = scene.env.scene.Create<Salamander>("Salamander");
    salamander.id = "100000002";
    salamander.hp = salamander.newHp = 20;

    std::vector<ChangeData> changes;
    AttackerDamageResult(salamander, orc, Hit(10), "Torch").AddChanges(changes);
    EXPECT_EQ(RecordLines(changes), (Strings{"chat hit Salamander with <i>Torch</i> for 5 Fire",
                                             "modify hp=15", "animation trigger=hit"}));
    EXPECT_EQ(changes[0].Get("entity_id"), orc.id);
    EXPECT_EQ(changes[1].Get("entity_id"), salamander.id);

    changes.clear();
    AttackerDamageResult(salamander, orc, Hit(10, DamageType::Cold), "Frost").AddChanges(changes);
    EXPECT_EQ(RecordLines(changes), (Strings{"chat hit Salamander with <i>Frost</i> for 0 Cold"}));
    EXPECT_EQ(salamander.newHp, 15);
}

// Missing damage reads as a miss and given damage as a hit. In both cases the rolls text opens
// with the save and a line break, and the damage rolls follow only if there are any.
TEST_F(DamageResultTest, ASavedOutcomeSaysHitOrMissedWithTheSaveAndTheDamageRolls) {
    testing::TestCreature& trap = scene.Place("100000001");
    trap.SetName("Trap");
    testing::TestCreature& orc = scene.Place("100000002");
    orc.SetName("Orc");
    orc.hp = orc.newHp = 20;
    // This face is for the saving throw. The save is rolled once and handed to both results, so
    // neither needs another die for it.
    random.QueueInts({15});
    // Kept apart so that records made by the save itself do not mix with the lists compared below.
    std::vector<ChangeData> saveRecords;
    const SavingThrow save = orc.RollSave(AbilityType::Dexterity, DamageType::Piercing, 10, saveRecords);

    std::vector<ChangeData> changes;
    SavedDamageResult(orc, trap, std::nullopt, "Needle", save).AddChanges(changes);
    EXPECT_EQ(RecordLines(changes), (Strings{"chat missed Orc with <i>Needle</i>"}));
    EXPECT_EQ(changes[0].Get("entity_id"), trap.id);
    EXPECT_EQ(changes[0].Get("rolls"), save.ToString() + "\n");

    changes.clear();
    SavedDamageResult(orc, trap, Hit(6, DamageType::Piercing), "Needle", save).AddChanges(changes);
    EXPECT_EQ(RecordLines(changes), (Strings{"chat hit Orc with <i>Needle</i> for 6 Piercing", "modify hp=14",
                                             "animation trigger=hit"}));
    EXPECT_EQ(changes[0].Get("rolls"), save.ToString() + "\nPiercing: 1d20: 6 = 6");
}

TEST_F(DamageResultTest, AMonsterKilledInInitiativeLeavesTheOrderAndJoinsTheSlain) {
    Monster& ogre = scene.env.scene.Create<Monster>("Ogre");
    ogre.id = "100000001";
    scene.open.models.Register(ogre);
    ogre.hp = ogre.newHp = 7;
    Game& game = *scene.open.game;
    // Settled and pending order start out the same. The second entry's id has no creature behind
    // it in this test; it is there to remain in the order when the ogre leaves.
    game.initiatives = game.newInitiatives = {Initiative{10, 10, ogre.id}, Initiative{5, 5, "100000002"}};
    // The turn is the other entry's, so the death passes no turn on and the order is simply
    // written without the ogre.
    game.current_initiative = "100000002";
    DamageResult result(ogre, Hit(10), "Burning Oil");
    EXPECT_EQ(result.totalDamage, 7);
    std::vector<ChangeData> changes;
    result.AddChanges(changes);
    EXPECT_EQ(RecordLines(changes), (Strings{"chat took 10 Fire from <i>Burning Oil</i> killing them",
                                             "modify add_conditions=prone,unconscious",
                                             "modify hp=0 dead=True", "game initiatives=5,5,100000002,False",
                                             "game add_slain_monsters=" + SlainMonster(ogre).ToString()}));
}

// Each part is about 2e9 and still fits in 32 bits, but their sum of about 4e9 is beyond the limit
// of 2,147,483,647. A sum that wrapped would turn negative and leave the orc alive.
TEST_F(DamageResultTest, SumsOfHugeAmountsDoNotWrapRound) {
    testing::TestCreature& orc = scene.Place("100000001");
    orc.hp = orc.newHp = 20;
    random.QueueInts({1, 1});
    Damage damage(Roll::Do(1, 1, 2'000'000'000), DamageType::Fire);
    // A second part of another type makes the total run across parts, not just within one roll.
    damage.push_back(std::make_shared<DamagePart>(Roll::Do(1, 1, 2'000'000'000), DamageType::Cold));
    const DamageResult result(orc, damage, "Meteor");
    EXPECT_TRUE(result.killed) << "4e9 is more than 20";
    EXPECT_EQ(result.totalDamage, 20);
}

// Relentless Rage through the real feature: a Constitution save against 10, then 15, then 20.
TEST_F(DamageResultTest, RelentlessRageKeepsARagingBarbarianUpOnAMadeSave) {
    struct Case {
        const char* label;
        bool raging;
        // Uses already counted, as stored text. Each one adds 5 to the 10 that the save has to
        // reach, so "2" means 20.
        const char* used;
        // The face for the save, queued only for a raging barbarian, as the feature makes no roll
        // without the rage.
        int32_t d20;
        int32_t hpAfter;
        Strings records;
    };
    const Strings knockedOut{"chat took 16 Fire from <i>Fall</i> knocking them unconscious",
                             "modify add_conditions=prone,unconscious", "modify remove_effect=900000001",
                             "modify hp=0 stable=False death_save_success=0 death_save_failure=0"};
    // A fall of 16 on 5 hit points leaves 11 over, below the maximum of 12, so it knocks out and
    // does not kill. A 10 then meets 10: one hit point is kept and the rage is renewed. A 19
    // misses 20: the rage is removed, yet the use is still counted, from 2 to 3.
    const std::vector<Case> cases{
        {"the first save is made at 10",
         true,
         "0",
         10,
         1,
         {"chat took 16 Fire from <i>Fall</i> knocking them unconscious",
          "chat used <i>Relentless Rage</i> and stayed conscious.",
          "modify Barbarian=level:11;Relentless Rage:1", "modify hp=1",
          "modify update_effect=renewed:True;id:900000001", "animation trigger=hit"}},
        {"the third needs 20",
         true,
         "2",
         19,
         0,
         {"chat took 16 Fire from <i>Fall</i> knocking them unconscious",
          "chat used <i>Relentless Rage</i> but failed the save.",
          "modify Barbarian=level:11;Relentless Rage:3", "modify add_conditions=prone,unconscious",
          "modify remove_effect=900000001",
          "modify hp=0 stable=False death_save_success=0 death_save_failure=0"}},
        {"not raging",
         false,
         "0",
         20,
         0,
         {"chat took 16 Fire from <i>Fall</i> knocking them unconscious",
          "modify add_conditions=prone,unconscious",
          "modify hp=0 stable=False death_save_success=0 death_save_failure=0"}},
    };
    // Has to exist before the static barbarian() is dereferenced in the loop.
    scene.env.scene.Create<CharacterClassManager>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        PlayerCharacter& barbarian = Hero(12, 5);
        ClassLevel level(*CharacterClassManager::barbarian(), StringMap::Parse("level:11"));
        // No uses means the variable stays unset, as on a barbarian who has not used the feature
        // yet.
        if (std::string_view(c.used) != "0") {
            level.variables.Set("Relentless Rage", c.used);
        }
        barbarian.classLevels = {level};
        // The class levels were assigned directly, so an empty record is applied to bring the
        // abilities in line with them. The assertion below stops the test if the feature did not
        // appear.
        barbarian.UpdateProperties(ChangeData());
        ASSERT_NE(barbarian.GetAbility<RelentlessRage>(), nullptr);
        if (c.raging) {
            auto rage = std::make_unique<RageEffect>();
            rage->id = "900000001";
            scene.effects.AddEffect(barbarian, std::move(rage));
        }
        std::vector<ChangeData> changes;
        // The order of the queue matters: the fall takes its 16 as it is built, and the save's
        // face is added only afterwards.
        random.QueueInts({16});
        const Damage fall(1, 20, DamageType::Fire);
        if (c.raging) {
            random.QueueInts({c.d20});
        }
        DamageResult(barbarian, fall, "Fall").AddChanges(changes);
        EXPECT_EQ(RecordLines(changes), c.records);
        EXPECT_EQ(barbarian.newHp, c.hpAfter);
        if (c.raging) {
            // The records were compared but not applied, so the rage is still on the barbarian
            // even after a remove_effect record. It is taken off here because the next raging case
            // uses the same id.
            scene.effects.RemoveEffect(barbarian, "900000001");
        }
    }
}

} // namespace
} // namespace talemoot
