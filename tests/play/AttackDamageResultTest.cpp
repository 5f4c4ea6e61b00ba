/*
 * Builds an AttackDamageResult from an attack roll and damage with scripted dice, then compares
 * its flags and the change records it gives out with expected text. The fixture's helpers queue a
 * die and at once make the value that belongs to it; flags such as koed can be read right after
 * construction, and Records collects the chat and modify lines. The records are never applied to
 * the creatures here, so a test that builds a second result for the same target has to set that
 * target's state again first.
 */
#include "play/AttackDamageResult.h"

#include "features/RogueAbilities.h"
#include "play/Effect.h"
#include "rules/CharacterClassManager.h"
#include "support/AttackScene.h"
#include "support/Records.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;
using testing::RecordLines;

// Notes whom the damage came from.
class NotingDamage final : public Effect {
public:
    // Writes through a pointer to the test's own variable, since the effect itself is handed over
    // to the scene. That variable has to outlive the damage dealt while the effect is borne.
    explicit NotingDamage(Entity** noted)
        : seen{noted} {}
    void OnDamageReceived(Entity* attacker, const Damage&, std::vector<ChangeData>&) override {
        *seen = attacker;
    }
    Entity** seen;
};

class AttackDamageResultTest : public ::testing::Test {
protected:
    // An attack roll of the natural d20 and modifier that hit or missed.
    AttackResult Roll(Entity& target, int32_t natural, bool hit, bool critical = false) {
        // Queued right before the roll it is for. Roll and Hit are arguments of one constructor
        // call, whose order of evaluation C++ leaves open, so neither helper may count on the
        // other having run.
        scene.random.QueueInts({natural});
        AttackResult result;
        result.roll = D20Roll::Do(5);
        // Set by hand instead of being worked out from the die or an armour class, so a natural 12
        // can be critical here.
        result.hit = hit;
        result.critical = critical;
        result.target = &target;
        return result;
    }
    // One die showing the amount.
    Damage Hit(int32_t amount, DamageType type) {
        scene.random.QueueInts({amount});
        return Damage(1, 20, type);
    }
    std::vector<ChangeData> Records(AttackDamageResult& result) {
        std::vector<ChangeData> changes;
        result.AddChanges(changes);
        return changes;
    }

    // Has to stay first: members are initialised in order of declaration, and the references below
    // are taken from it.
    testing::AttackScene scene;
    testing::TestCreature& attacker = scene.Creature("a-1", "Rook", 0, true);
    Monster& goblin = scene.Goblin("gob-1", 1);
};

TEST_F(AttackDamageResultTest, AMissCarriesNoDamageAndTheChatShowsTheAttackRoll) {
    // Damage is handed over even for a miss; the result has to leave it out, which is why
    // rawDamage is empty below.
    AttackDamageResult missed(goblin, attacker, Hit(6, DamageType::Slashing), "Longsword",
                              Roll(goblin, 3, false));
    EXPECT_TRUE(missed.Miss());
    EXPECT_FALSE(missed.Hit());
    EXPECT_FALSE(missed.rawDamage.has_value());
    const std::vector<ChangeData> changes = Records(missed);
    EXPECT_EQ(RecordLines(changes), (Strings{"chat missed Goblin with <i>Longsword</i>"}));
    EXPECT_EQ(changes[0].Get("entity_id"), attacker.id) << "the attacker tells of it";
    EXPECT_EQ(changes[0].Get("rolls"), "Attack Roll: 1d20+5: 3+5 = 8");
}

TEST_F(AttackDamageResultTest, ResistanceHalvesImmunityNegatesAndACriticalHitSaysSo) {
    struct Case {
        const char* label;
        std::vector<DamageType> resistances;
        std::vector<DamageType> immunities;
        bool critical;
        Strings records;
        std::string rolls;
    };
    // From 20 hit points, 10 fire damage becomes 5 with resistance and leaves 15, becomes 0 with
    // immunity and gives no modify record, and stays 10 on the critical hit. The critical flag
    // only adds its note to the texts; the damage passed in is not raised by it.
    const std::vector<Case> cases{
        {"resisted",
         {DamageType::Fire},
         {},
         false,
         {"chat hit Goblin with <i>Fire Lash</i> for 5 Fire", "modify hp=15", "animation trigger=hit"},
         "Attack Roll: 1d20+5: 12+5 = 17\nFire: 1d20: 10 = 10 -> 5 resistance"},
        {"immune",
         {},
         {DamageType::Fire},
         false,
         {"chat hit Goblin with <i>Fire Lash</i> but the damage was negated"},
         "Attack Roll: 1d20+5: 12+5 = 17\nFire: 1d20: 10 = 10 -> 0 immune"},
        {"critical",
         {},
         {},
         true,
         {"chat hit Goblin with <i>Fire Lash</i> for 10 Fire (Critical!)", "modify hp=10",
          "animation trigger=hit"},
         "Attack Roll: 1d20+5: 12+5 = 17\nCritical!\nFire: 1d20: 10 = 10"},
    };
    Entity* noted = nullptr;
    // Borne once for the three cases, so noted has to be cleared in each pass or an earlier case's
    // attacker would still be there for the immune one.
    scene.Bear(goblin, std::make_unique<NotingDamage>(&noted), "100000005");
    for (const Case& c : cases) {
        // Building and recording a result lowers newHp, so each case starts again from 20.
        goblin.hp = goblin.newHp = 20;
        goblin.resistances = c.resistances;
        goblin.immunities = c.immunities;
        noted = nullptr;
        AttackDamageResult result(goblin, attacker, Hit(10, DamageType::Fire), "Fire Lash",
                                  Roll(goblin, 12, true, c.critical));
        const std::vector<ChangeData> changes = Records(result);
        EXPECT_EQ(RecordLines(changes), c.records) << c.label;
        EXPECT_EQ(changes[0].Get("rolls"), c.rolls) << c.label;
        EXPECT_EQ(noted, c.immunities.empty() ? &attacker : nullptr)
            << c.label << ": only a loss is heard of";
    }
    // What the last case left, 20 - 10, although no record was applied: the result changes newHp
    // itself.
    EXPECT_EQ(goblin.newHp, 10);
}

TEST_F(AttackDamageResultTest, APlayerCharacterAtZeroWithOneFailureDiesOfACriticalHit) {
    PlayerCharacter& hero = scene.Hero("hero-1", 2);
    hero.hpMax = 12;
    hero.hp = hero.newHp = 0;
    // One failure is there already; the critical hit on a character at 0 adds 2, and 1 + 2 = 3
    // kills. deathSaveFails holds only the 2 that this hit adds.
    hero.newDeathSaveFailure = 1;
    AttackDamageResult result(hero, goblin, Hit(3, DamageType::Slashing), "Scimitar",
                              Roll(hero, 20, true, true));
    EXPECT_EQ(result.deathSaveFails, 2);
    EXPECT_TRUE(result.killed);
    EXPECT_EQ(RecordLines(Records(result)),
              (Strings{"chat hit Hero with <i>Scimitar</i> (Critical!) killing them",
                       "modify add_conditions=prone,unconscious", "modify hp=0 dead=True"}));
}

TEST_F(AttackDamageResultTest, UncannyDodgeHalvesAHitWhileTheReactionIsFree) {
    PlayerCharacter& rogue = scene.Hero("hero-1", 2);
    rogue.classLevels.emplace_back(*CharacterClassManager::rogue(), StringMap::Parse("level:5"));
    // Stops the test here if level 5 does not bring the ability, as the halving below rests on it.
    ASSERT_TRUE(rogue.HasAbility(RogueAbilities::uncannyDodge));
    rogue.hpMax = 20;
    rogue.hp = rogue.newHp = 10;
    // 14 halved is 7, which leaves 3 of 10 hit points; the full 14 would have knocked the rogue
    // out.
    AttackDamageResult dodged(rogue, goblin, Hit(14, DamageType::Piercing), "Shortbow",
                              Roll(rogue, 15, true));
    EXPECT_TRUE(dodged.useUncannyDodge);
    EXPECT_EQ(dodged.totalDamage, 7);
    EXPECT_FALSE(dodged.koed);
    const std::vector<ChangeData> changes = Records(dodged);
    EXPECT_EQ(
        RecordLines(changes),
        (Strings{"chat hit Hero with <i>Shortbow</i> for 7 Piercing", "modify hp=3", "animation trigger=hit",
                 "chat used their reaction with <i>Uncanny Dodge</i> to take half damage.",
                 "modify reaction_used=True"}));
    // The last two records belong to the rogue, who spends the reaction, and not to the attacking
    // goblin.
    EXPECT_EQ(changes[3].Get("entity_id"), rogue.id);
    EXPECT_EQ(changes[4].Get("entity_id"), rogue.id);
    EXPECT_NE(changes[0].Get("rolls").value_or("").find("Uncanny Dodge"), std::string::npos);

    rogue.hp = rogue.newHp = 10;
    // Set by hand because the reaction_used record above was not applied. With the reaction gone
    // the whole 14 counts against 10 hit points.
    rogue.reactionUsed = true;
    AttackDamageResult taken(rogue, goblin, Hit(14, DamageType::Piercing), "Shortbow", Roll(rogue, 15, true));
    EXPECT_FALSE(taken.useUncannyDodge);
    EXPECT_TRUE(taken.koed);
    EXPECT_EQ(RecordLines(Records(taken)).front(),
              "chat hit Hero with <i>Shortbow</i> for 14 Piercing knocking them unconscious");
}

} // namespace
} // namespace talemoot
