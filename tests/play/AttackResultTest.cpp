/*
 * Runs AttackResult::Get on small staged fights and checks the reasons for advantage and
 * disadvantage, the hit, the critical flag and the roll text. A table drives the first test: each
 * case gets a new Duel, changes it through setUp, queues its dice and then attacks once. The
 * second test makes two attacks with the same Swing and applies the records of the first in
 * between, which shows what an attack uses up. The dice have to be queued in the order in which
 * the attack draws them.
 */
#include "play/AttackResult.h"

#include "features/MonsterAbilities.h"
#include "features/RogueAbilities.h"
#include "play/ActionEffects.h"
#include "play/CreatureEffects.h"
#include "support/AttackScene.h"
#include "support/EffectRecords.h"
#include "support/Records.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;
using testing::Swing;
using testing::TestCreature;

// Sets the condition in both sets directly, without change records, so the list handed to the
// attack stays empty. The function has the name of the enum, yet Condition::prone still means the
// enum, because C++ looks only for types and namespaces in front of the double colon.
void Condition(Character& creature, talemoot::Condition condition) {
    creature.conditions.Insert(condition);
    creature.newConditions.Insert(condition);
}

// An attacker on the first square and its target next to it.
struct Duel {
    // Has to stay first, as both creature references are taken from it during initialisation. A
    // copied Duel would still refer to the creatures of the first one.
    testing::AttackScene scene;
    TestCreature& attacker = scene.Creature("a-1", "Rook", 0, true);
    TestCreature& target = scene.Creature("t-1", "Goblin", 1);
};

TEST(AttackResultTest, ReasonsComeInTheirOrderAndDecideHitAndCritical) {
    struct Case {
        const char* label;
        // May be null for a case that needs nothing beyond armour class and dice.
        std::function<void(Duel&)> setUp;
        // In drawing order: a plain d20, then dice added by effects, then two new d20s if
        // advantage or disadvantage applies. The first d20 is dropped in that case, so {3, 4, 17}
        // with advantage shows 4, 17 and keeps 17.
        std::vector<int32_t> dice;
        int32_t modifier;
        int32_t ac;
        AttackType type;
        int32_t shortRange;
        Strings advantages;
        Strings disadvantages;
        bool hit;
        bool critical;
        // Compared with the end of the roll text, so a case can leave out what comes before it.
        std::string rollEnd;
    };
    // The first four cases fix the borders: 20 hits armour class 30 and 1+5 = 6 misses armour
    // class 1, as the natural die decides there; otherwise a total equal to the armour class hits,
    // so 15 against 15 hits and 14 misses.
    const std::vector<Case> cases{
        {"a natural 20 hits armour class 30",
         nullptr,
         {20},
         0,
         30,
         AttackType::Melee,
         1,
         {},
         {},
         true,
         true,
         ": 20 = 20\nCritical!"},
        {"a natural 1 misses armour class 1",
         nullptr,
         {1},
         5,
         1,
         AttackType::Melee,
         1,
         {},
         {},
         false,
         false,
         ": 1+5 = 6\nCritical Miss"},
        {"a plain hit", nullptr, {12}, 3, 15, AttackType::Melee, 1, {}, {}, true, false, ": 12+3 = 15"},
        {"a plain miss", nullptr, {11}, 3, 15, AttackType::Melee, 1, {}, {}, false, false, ": 11+3 = 14"},
        {"any hit on an unconscious creature is critical, at any distance",
         [](Duel& t) {
             // The kept die is the 9 of 4 and 9, so the critical comes from the condition and not
             // from a natural 20. Six squares are within the short range of 8, which keeps long
             // range out of the reasons.
             Condition(t.target, Condition::unconscious);
             t.scene.Stand(t.target, 6);
         },
         {9, 4, 9},
         0,
         5,
         AttackType::Melee,
         8,
         {"unconcious"},
         {},
         true,
         true,
         ""},
        {"a prone target next to the attacker",
         [](Duel& t) { Condition(t.target, Condition::prone); },
         {3, 4, 17},
         0,
         10,
         AttackType::Melee,
         1,
         {"target prone close range"},
         {},
         true,
         false,
         "2d20k1: 4, 17 = 17\n + target prone close range"},
        {"a prone target 2 squares away",
         [](Duel& t) {
             // The same dice as in the case before, but at two squares prone counts against the
             // attacker: the 4 is kept and misses armour class 10.
             Condition(t.target, Condition::prone);
             t.scene.Stand(t.target, 2);
         },
         {3, 4, 17},
         0,
         10,
         AttackType::Melee,
         2,
         {},
         {"target prone"},
         false,
         false,
         "2d20kl1: 4, 17 = 4\n - target prone"},
        {"a ranged attack beyond the short range, watched by a foe that sees the attacker",
         [](Duel& t) {
             // Ten squares exceed the short range of 8, and the watcher stands next to the
             // attacker. Two disadvantages still roll a single pair, and the lower of 15 and 16
             // hits.
             t.scene.Stand(t.target, 10);
             t.scene.Creature("f-1", "Watcher", 1);
         },
         {5, 15, 16},
         0,
         10,
         AttackType::Ranged,
         8,
         {},
         {"long range", "Ranged atk close combat"},
         true,
         false,
         ""},
        {"a blinded foe beside the attacker does not watch it",
         [](Duel& t) {
             t.scene.Stand(t.target, 10);
             // Differs from the case before only in the blindness, so the close combat reason has
             // to vanish while long range stays.
             Condition(t.scene.Creature("f-1", "Watcher", 1), Condition::blinded);
         },
         {5, 15, 16},
         0,
         10,
         AttackType::Ranged,
         8,
         {},
         {"long range"},
         true,
         false,
         ""},
        {"an ally beside the target gives Pack Tactics",
         [](Duel& t) {
             t.attacker.features = {&MonsterAbilities::packTactics};
             // Square 2 is next to the target on square 1 but not to the attacker on square 0; the
             // trait asks for an ally near the target. The better of 8 and 2 still misses 10.
             t.scene.Creature("p-1", "Packmate", 2, true);
         },
         {5, 8, 2},
         0,
         10,
         AttackType::Melee,
         1,
         {"Pack Tactics"},
         {},
         false,
         false,
         ""},
        {"Elusive cancels two advantages with two reasons and one d20",
         [](Duel& t) {
             // Elusive adds one disadvantage for each of the two advantages. Both sides cancel, so
             // no pair is rolled and the first d20, 14, stands.
             t.target.features = {&RogueAbilities::elusive};
             Condition(t.target, Condition::prone);
             Condition(t.target, Condition::blinded);
         },
         {14},
         0,
         10,
         AttackType::Melee,
         1,
         {"can't see attacker", "target prone close range"},
         {"Elusive", "Elusive"},
         true,
         false,
         "1d20: 14 = 14\n + can't see attacker\n + target prone close range\n - Elusive\n - Elusive"},
        {"the attacker's reasons before the target's",
         [](Duel& t) {
             // Draws 19 as the plain d20, 3 for the blessing's d4, then 12 and 6 as the pair. The
             // lower die counts: 6 + 2 + 3 = 11 hits 10.
             t.scene.Bear(t.attacker, std::make_unique<Blessed>(), "100000001");
             Condition(t.attacker, Condition::poisoned);
             Condition(t.attacker, Condition::prone);
             t.scene.Bear(t.target, std::make_unique<Dodging>(), "100000002");
         },
         {19, 3, 12, 6},
         2,
         10,
         AttackType::Melee,
         1,
         {},
         {"poisoned", "prone", "dodging"},
         true,
         false,
         "Attack Roll: 2d20kl1+2 +3 (blessed [1d4]): 12, 6+5 = 11\n - poisoned\n - prone\n - dodging"},
    };
    for (const Case& c : cases) {
        Duel duel;
        duel.target.baseAc = c.ac;
        // Calling an empty std::function throws, so cases without a setup are skipped.
        if (c.setUp) {
            c.setUp(duel);
        }
        for (const int32_t die : c.dice) {
            duel.scene.random.QueueInts({die});
        }
        Swing swing(&duel.attacker, c.type);
        swing.target = &duel.target;
        std::vector<ChangeData> changes;
        AttackResult result = AttackResult::Get(swing, c.modifier, c.shortRange, changes);
        const std::string text = result.RollString();
        // Comparing the vectors checks the order of the reasons as well as their presence.
        EXPECT_EQ(result.roll->advantages, c.advantages) << c.label;
        EXPECT_EQ(result.roll->disadvantages, c.disadvantages) << c.label;
        EXPECT_EQ(result.hit, c.hit) << c.label;
        EXPECT_EQ(result.critical, c.critical) << c.label;
        EXPECT_EQ(result.target, &duel.target) << c.label;
        EXPECT_TRUE(text.starts_with("Attack Roll: ")) << c.label << ": " << text;
        EXPECT_TRUE(text.ends_with(c.rollEnd)) << c.label << ": " << text;
        // None of these attacks uses up an effect or a feature, the blessing and the dodge
        // included.
        EXPECT_TRUE(changes.empty()) << c.label;
    }
}

TEST(AttackResultTest, UsedUpEffectsAppendTheirRemovalAndAnUnusedStrokeOfLuckTurnsOneMissIntoAHit) {
    testing::AttackScene scene;
    PlayerCharacter& rogue = scene.Hero("a-1", 0);
    rogue.classLevels = {ClassLevel(*CharacterClassManager::rogue(), StringMap::Parse("level:20"))};
    rogue.UpdateProperties(ChangeData());
    TestCreature& target = scene.Creature("t-1", "Goblin", 1);
    target.baseAc = 20;
    scene.Bear(target, std::make_unique<GuidingBoltEffect>(), "100000003");
    // 2 is the plain d20 and is dropped; the advantage from Guiding Bolt rolls 3 and 5. The 5
    // misses armour class 20, so the hit can only come from Stroke of Luck, and it is not a
    // critical one.
    scene.random.QueueInts({2, 3, 5});
    Swing swing(&rogue);
    swing.target = &target;
    std::vector<ChangeData> changes;
    const AttackResult result = AttackResult::Get(swing, 0, 1, changes);
    EXPECT_EQ(result.roll->advantages, (Strings{"Guiding Bolt"}));
    EXPECT_TRUE(result.hit);
    EXPECT_FALSE(result.critical);
    EXPECT_EQ(testing::RecordLines(changes),
              (Strings{"modify remove_effect=100000003", "modify Rogue=level:20;Stroke of Luck:True",
                       "chat used <i>Stroke of Luck</i> to turn miss into a hit."}));

    // Once the mark comes back, a miss stays a miss.
    testing::ApplyModifies(scene.scene.open, changes);
    // One die is enough now, because the applied records also took away the effect that gave
    // advantage.
    scene.random.QueueInts({5});
    changes.clear();
    EXPECT_FALSE(AttackResult::Get(swing, 0, 1, changes).hit);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(changes.empty()) << testing::RecordLines(changes).front();
}

} // namespace
} // namespace talemoot
