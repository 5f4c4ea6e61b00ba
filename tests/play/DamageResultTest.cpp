#include "play/DamageResult.h"

#include "features/BarbarianAbilities.h"
#include "play/Ability.h"
#include "play/CreatureEffects.h"
#include "play/FeatureUses.h"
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
        random.QueueInts({amount});
        return Damage(1, 20, type);
    }

    PlayerCharacter& Hero(int32_t hpMax, int32_t hp) { return scene.Hero(hpMax, hp); }

    testing::CreatureScene scene;
    ScriptedRandom random;
};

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

    DamageResult again(orc, Hit(4), "Fall");
    changes.clear();
    again.AddChanges(changes);
    EXPECT_TRUE(again.alreadyDead);
    EXPECT_EQ(RecordLines(changes), (Strings{"chat took 4 Fire from <i>Fall</i> but Orc was already dead"}));
}

TEST_F(DamageResultTest, APlayerCharacterDiesOfMassiveDamageElseIsKnockedOut) {
    PlayerCharacter& hero = Hero(12, 5);
    hero.stable = true;
    EXPECT_TRUE(DamageResult(hero, Hit(17), "Fall").killed) << "17 - 5 reaches the maximum of 12";

    DamageResult knocked(hero, Hit(16), "Fall");
    EXPECT_FALSE(knocked.killed);
    EXPECT_TRUE(knocked.koed);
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

TEST_F(DamageResultTest, APlayerCharacterAtZeroFailsDeathSaves) {
    struct Case {
        const char* label;
        int32_t failures;
        bool critical;
        bool stable;
        Strings records;
    };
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
    std::vector<DamageType> Resistances() const override { return {DamageType::Fire}; }
    std::vector<DamageType> Immunities() const override { return {DamageType::Cold}; }
};

TEST_F(DamageResultTest, TheAttackerTellsOfTheTrueDamageAndNegatedDamageChangesNothing) {
    testing::TestCreature& orc = scene.Place("100000001");
    orc.SetName("Orc");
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

TEST_F(DamageResultTest, ASavedOutcomeSaysHitOrMissedWithTheSaveAndTheDamageRolls) {
    testing::TestCreature& trap = scene.Place("100000001");
    trap.SetName("Trap");
    testing::TestCreature& orc = scene.Place("100000002");
    orc.SetName("Orc");
    orc.hp = orc.newHp = 20;
    random.QueueInts({15});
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
    game.initiatives = game.newInitiatives = {Initiative{10, 10, ogre.id}, Initiative{5, 5, "100000002"}};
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

TEST_F(DamageResultTest, SumsOfHugeAmountsDoNotWrapRound) {
    testing::TestCreature& orc = scene.Place("100000001");
    orc.hp = orc.newHp = 20;
    random.QueueInts({1, 1});
    Damage damage(Roll::Do(1, 1, 2'000'000'000), DamageType::Fire);
    damage.push_back(std::make_shared<DamagePart>(Roll::Do(1, 1, 2'000'000'000), DamageType::Cold));
    const DamageResult result(orc, damage, "Meteor");
    EXPECT_TRUE(result.killed) << "4e9 is more than 20";
    EXPECT_EQ(result.totalDamage, 20);
}

// A barbarian with Relentless Rage, raging.
class Barbarian final : public PlayerCharacter {
public:
    using PlayerCharacter::PlayerCharacter;
    AbilityList Abilities() const override {
        AbilityList all = PlayerCharacter::Abilities();
        all.push_back(std::make_shared<BasicPassiveAbility>(const_cast<Barbarian*>(this),
                                                            BarbarianAbilities::relentlessRage));
        return all;
    }
};

// Relentless Rage's use is the feature hook's, registered here with the answer of each case.
TEST_F(DamageResultTest, ARelentlessRageHookThatSucceedsKeepsARagingBarbarianUp) {
    struct Case {
        const char* label;
        bool raging;
        bool use;
        Strings records;
    };
    const Strings knockedOut{"chat took 16 Fire from <i>Fall</i> knocking them unconscious",
                             "modify add_conditions=prone,unconscious",
                             "modify hp=0 stable=False death_save_success=0 death_save_failure=0"};
    const std::vector<Case> cases{
        {"the save is made",
         true,
         true,
         {"chat took 16 Fire from <i>Fall</i> knocking them unconscious", "chat keeps raging", "modify hp=1",
          "animation trigger=hit"}},
        {"the save is failed", true, false, knockedOut},
        {"not raging", false, true, knockedOut},
    };
    for (const Case& c : cases) {
        Barbarian& barbarian = scene.env.scene.Create<Barbarian>("Barbarian");
        barbarian.id = "100000008";
        scene.open.models.Register(barbarian);
        barbarian.hpMax = 12;
        barbarian.hp = barbarian.newHp = 5;
        if (c.raging) {
            auto rage = std::make_unique<RageEffect>();
            rage->id = "900000001";
            scene.effects.AddEffect(barbarian, std::move(rage));
        }
        FeatureUses::Set(BarbarianAbilities::relentlessRage, [made = c.use](Character& user, auto& changes) {
            changes.push_back(user.MessageChange("keeps raging"));
            return made;
        });
        std::vector<ChangeData> changes;
        DamageResult(barbarian, Hit(16), "Fall").AddChanges(changes);
        FeatureUses::Set(BarbarianAbilities::relentlessRage, {});
        Strings lines = RecordLines(changes);
        if (c.raging && !c.use) {
            EXPECT_EQ(lines[1], "chat keeps raging") << c.label;
            lines.erase(lines.begin() + 1);
        }
        EXPECT_EQ(lines, c.records) << c.label;
        EXPECT_EQ(barbarian.newHp, c.records == knockedOut ? 0 : 1) << c.label;
    }
}

} // namespace
} // namespace talemoot
