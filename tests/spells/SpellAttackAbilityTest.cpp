/*
 * Casts a small attack spell at a rat with scripted dice and checks the chat, hit points and costs
 * that follow. The fixture plans the spell, hands it the targets directly and takes the sent
 * records. Random numbers are used in the order they were queued, so each test queues them in the
 * order the cast draws them. Caster level, critical hits and overchanneling change the damage,
 * while slot and action belong to the spell and not to its attack.
 */
#include "spells/SpellAttackAbility.h"

#include "play/AttackDamageResult.h"
#include "play/TargetSelector.h"
#include "spells/SpellAttack.h"
#include "support/DamageSpellScene.h"
#include "support/Records.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;
using testing::ChatMessages;

// A d10 bolt with a modifier of 3 whose attack tells of every attack, hit or miss.
class Bolt final : public SpellAttackAbility {
public:
    class Attack final : public SpellAttack {
    public:
        using SpellAttack::SpellAttack;
        // Adds its line on a miss as well as on a hit, which lets the tests see that the hook runs
        // in both cases and comes after the attack's own message.
        void AdditionalDamageEffect(AttackDamageResult& result, std::vector<ChangeData>& changes) override {
            changes.push_back(result.target->MessageChange("is lit up."));
        }
    };

    Bolt(const Spell& castSpell, std::shared_ptr<Spellcasting> feature)
        : SpellAttackAbility(castSpell, std::move(feature)) {
        // Set in the body, after the base constructor has run, so these values replace whatever
        // the base put there.
        damageDiceSize = 10;
        damageModifier = 3;
    }
    // Returns the nested type, so that the cast uses the overridden hook above.
    std::shared_ptr<SpellAttack> GetSpellAttack() override { return std::make_shared<Attack>(*this); }
};

class SpellAttackAbilityTest : public ::testing::Test {
protected:
    // Aimed at the targets as the targeting tool hands them over; the sent records, if any.
    std::optional<std::vector<ChangeData>> CastAt(SpellAbility& ability, std::vector<Entity*> targets) {
        // Planning must come first, as in play, and must have opened the aim. The targets are then
        // passed in without the tool, which makes an empty list possible.
        ability.Plan();
        EXPECT_TRUE(TargetSelector::Enabled());
        TargetSelection selection;
        selection.entities = std::move(targets);
        ability.TargetSelected(&selection);
        return scene.spells.scene.TakeSent();
    }
    // The values of a key in the hero's records, in order.
    Strings HeroValues(const std::vector<ChangeData>& changes, const std::string& key) const {
        Strings values;
        for (const ChangeData& change : changes) {
            if (change.Get("type") == "modify" && change.Get("entity_id") == scene.hero.id) {
                // Spent slots sit one level deeper, inside the variables map, while other keys are
                // read from the record itself. One entry is returned for each record that has the
                // key, so a cost paid twice shows as two values.
                if (key == "used_spell_slots") {
                    if (auto variables = change.GetStringMap("variables")) {
                        values.push_back(variables->Get(key).value_or(""));
                    }
                } else if (auto value = change.Get(key)) {
                    values.push_back(*value);
                }
            }
        }
        return values;
    }

    // Declared first, as the members below are references into it.
    testing::DamageSpellScene scene;
    testing::ScriptedRandom& random = scene.random;
    testing::HardyHero& hero = scene.hero;
    testing::TestCreature& rat = scene.rat;
};

TEST_F(SpellAttackAbilityTest, AHitRollsTheSpellsDamageACriticalDoublesTheDiceButNotTheModifier) {
    struct Case {
        const char* label;
        int32_t d20;
        std::vector<int32_t> dice;
        Strings messages;
        int32_t hpAfter;
    };
    // At level 5 the cantrip rolls two d10: 4 + 5 + 3 = 12, and 30 - 12 leaves 18. The critical
    // rolls four dice but adds the 3 once: 1 + 2 + 3 + 4 + 3 = 13, leaving 17. A miss draws no
    // damage dice, so none are queued.
    const std::vector<Case> cases{
        {"hit", 12, {4, 5}, {"hit Rat with <i>Fire Bolt</i> for 12 Fire", "is lit up."}, 18},
        {"critical",
         20,
         {1, 2, 3, 4},
         {"hit Rat with <i>Fire Bolt</i> for 13 Fire (Critical!)", "is lit up."},
         17},
        {"miss", 2, {}, {"missed Rat with <i>Fire Bolt</i>", "is lit up."}, 30},
    };
    for (const Case& c : cases) {
        // Heals the rat, so each case starts from 30 hit points.
        rat.newHp = rat.hp;
        auto bolt = scene.Make<Bolt>("Fire Bolt", 5);
        // The attack roll is drawn before the damage dice and has to be queued first.
        random.QueueInts({c.d20});
        for (const int32_t die : c.dice) {
            random.QueueInts({die});
        }
        const auto changes = CastAt(*bolt, {&rat});
        ASSERT_TRUE(changes) << c.label;
        EXPECT_EQ(ChatMessages(*changes), c.messages) << c.label;
        EXPECT_EQ(rat.newHp, c.hpAfter) << c.label;
    }
}

TEST_F(SpellAttackAbilityTest, TheSpellSpendsTheSlotAndActionOnceAndTheAttackNothing) {
    // A fight in progress is what makes the cast use up an action and leave the once-a-turn
    // marker.
    scene.spells.scene.open.game->current_initiative = hero.id;
    scene.spells.scene.open.game->initiatives = {Initiative{10, 10, hero.id}};
    auto orb = scene.Make<Bolt>("Chromatic Orb", 3);
    // The once-a-turn marker's id, then the attack roll.
    random.QueueInts({123456789, 2});
    const auto changes = CastAt(*orb, {&rat});
    ASSERT_TRUE(changes);
    // A list of exactly one value: a second record from the attack would make it two and fail.
    EXPECT_EQ(HeroValues(*changes, "action_used"), Strings{"True"});
    EXPECT_EQ(HeroValues(*changes, "used_spell_slots"), Strings{"1,0,0,0,0,0,0,0,0"});
    EXPECT_EQ(ChatMessages(*changes), (Strings{"missed Rat with <i>Chromatic Orb</i>", "is lit up."}));
}

TEST_F(SpellAttackAbilityTest, WithoutATargetNothingIsSent) {
    auto bolt = scene.Make<Bolt>("Fire Bolt", 5);
    // The aim opens as usual; it is the empty target list that stops the cast, with a report and
    // no cost sent.
    EXPECT_FALSE(CastAt(*bolt, {}));
    EXPECT_FALSE(scene.spells.scene.env.Reports().empty());
    EXPECT_EQ(scene.spells.scene.env.Reports().back(), "can't attack null");
}

TEST_F(SpellAttackAbilityTest, AnOverchannelledAttackDealsTheMostThenHurtsTheCaster) {
    // Leaves the rat enough hit points to take the whole damage.
    rat.hp = rat.newHp = rat.hpMax = 100;
    auto orb = scene.Make<Bolt>("Chromatic Orb", 14, {{"Overchannel", "1"}});
    orb->overchanneled = true;
    // The attack roll, then 1 level times 2 d12 of backlash.
    random.QueueInts({12, 6, 7});
    const auto changes = CastAt(*orb, {&rat});
    ASSERT_TRUE(changes);
    // 10 on the die, 3 and Empowered Evocation's 4.
    EXPECT_EQ(ChatMessages(*changes), (Strings{"hit Rat with <i>Chromatic Orb</i> for 17 Fire", "is lit up.",
                                               "took 13 Necrotic from <i>Chromatic Orb</i>"}));
    EXPECT_EQ(hero.newHp, 87);
}

TEST_F(SpellAttackAbilityTest, TheSummaryGivesTheSpellAttackModifierSignedAndTheDamage) {
    struct Case {
        int32_t intelligence;
        std::string summary;
    };
    // A 1st-level wizard's proficiency bonus is 2.
    const std::vector<Case> cases{
        {18, "Hit +6 Dmg 1d10 Fire"}, {6, "Hit  Dmg 1d10 Fire"}, {4, "Hit -1 Dmg 1d10 Fire"}};
    for (const Case& c : cases) {
        // Set before the ability is made, so the summary is built from this case's score.
        hero.intelligence = c.intelligence;
        EXPECT_EQ(scene.Make<Bolt>("Fire Bolt", 1)->ShortDescription(), c.summary) << c.intelligence;
    }
}

} // namespace
} // namespace talemoot
