/*
 * Checks the summaries of the damage spells against a fixed caster, then casts some that need an
 * attack roll and looks at what a hit or a miss leaves behind. The random numbers are queued in
 * the order of the cast: the attack roll, the damage dice, then one number for the id of each
 * effect added. A miss adds no effect, so its queue holds no id. Effects are read back from the
 * modify records sent for an entity, not from the entity itself.
 */
#include "spells/catalogue/AcidArrow.h"
#include "spells/catalogue/AcidSplash.h"
#include "spells/catalogue/BurningHands.h"
#include "spells/catalogue/DamageSpellsScene.h"
#include "spells/catalogue/FireBolt.h"
#include "spells/catalogue/Fireball.h"
#include "spells/catalogue/GuidingBolt.h"
#include "spells/catalogue/InflictWounds.h"
#include "spells/catalogue/LightningBolt.h"
#include "spells/catalogue/MagicMissile.h"
#include "spells/catalogue/PoisonSpray.h"
#include "spells/catalogue/SacredFlame.h"
#include "spells/catalogue/Shatter.h"
#include "spells/catalogue/Thunderwave.h"
#include "spells/catalogue/ViciousMockery.h"
#include "support/Records.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;
using testing::ChatMessages;
using testing::TestCreature;

class AttackDamageSpellsTest : public testing::DamageSpellsTest {
protected:
    // The effects the records add to the entity, as their class names.
    static Strings AddedEffects(const std::vector<ChangeData>& changes, const Entity& entity) {
        // A record that adds an effect without a name still yields an entry, since missing parts
        // become empty text. An empty result therefore proves that nothing was added.
        Strings names;
        for (const ChangeData& change : OfType(changes, "modify", entity.id)) {
            if (auto effect = change.GetStringMap("add_effect")) {
                names.push_back(effect->Get("effectName").value_or("") + " " +
                                effect->Get("name").value_or(""));
            }
        }
        return names;
    }
    // Gives the first effect added to the entity and ignores later ones; the result is empty when
    // no record adds one.
    static std::optional<StringMap> Added(const std::vector<ChangeData>& changes, const Entity& entity) {
        for (const ChangeData& change : OfType(changes, "modify", entity.id)) {
            if (auto effect = change.GetStringMap("add_effect")) {
                return effect;
            }
        }
        return std::nullopt;
    }
};

TEST_F(AttackDamageSpellsTest, EachSpellSummarisesItsShapeAndDiceAtTheSpellsOwnLevel) {
    struct Case {
        std::function<std::shared_ptr<SpellAbility>()> make;
        std::string summary;
    };
    // A 9th-level caster: two dice for a cantrip, spell attack +7.
    const std::vector<Case> cases{
        {[this] { return Make<AcidArrow>("Acid Arrow"); }, "Hit +7 Dmg 4d4 Acid +2d4 end next turn"},
        {[this] { return Make<AcidSplash>("Acid Splash"); }, "2 targets within 5ft - 2d6 Acid"},
        {[this] { return Make<BurningHands>("Burning Hands"); }, "15ft cone 3d6 Fire, dex save half"},
        {[this] { return Make<FireBolt>("Fire Bolt"); }, "Hit +7 Dmg 2d10 Fire"},
        {[this] { return Make<Fireball>("Fireball"); }, "20ft radius sphere 8d6 Fire, dex save half"},
        {[this] { return Make<GuidingBolt>("Guiding Bolt"); }, "Hit +7 Dmg 4d6 Radiant + nxt atk adv"},
        {[this] { return Make<InflictWounds>("Inflict Wounds"); }, "Hit +7 Dmg 3d10 Necrotic"},
        {[this] { return Make<LightningBolt>("Lightning Bolt"); },
         "100x5f line 8d6 Lightning, dex save half"},
        {[this] { return Make<MagicMissile>("Magic Missile"); }, "1d4+1 force to 3 targets"},
        {[this] { return Make<PoisonSpray>("Poison Spray"); }, "2d12 Poison, con save none"},
        {[this] { return Make<SacredFlame>("Sacred Flame"); }, "2d8 Radiant, dex save none"},
        {[this] { return Make<Shatter>("Shatter"); }, catalogue.Get("Shatter")->shortDescription},
        {[this] { return Make<Thunderwave>("Thunderwave"); },
         "15ft cube centered on caster 2d8 Thunder + push, con save half"},
        {[this] { return Make<ViciousMockery>("Vicious Mockery"); }, "2d4 Psychic"},
    };
    for (const Case& c : cases) {
        const auto spell = c.make();
        // For Shatter the expected text is read from the catalogue, so a changed description there
        // does not break the test.
        EXPECT_EQ(spell->ShortDescription(), c.summary) << spell->Name();
        // The registry makes the same class for the spell.
        const auto made = catalogue.Get(spell->Name())->GetAbility(hero.GetAbility<Spellcasting>());
        // Must come first: typeid on a dereferenced null pointer throws.
        ASSERT_NE(made, nullptr) << spell->Name();
        // Compares the classes of the objects themselves, not of the pointers, so a plain base
        // object made for a spell would fail here.
        EXPECT_EQ(typeid(*made), typeid(*spell)) << spell->Name();
    }
}

TEST_F(AttackDamageSpellsTest, AnAcidArrowThatMissesSplashesHalfAFreshRollAndOneThatHitsLeavesAcid) {
    TestCreature& ogre = Creature("100000002", "Ogre", {6, 2});
    auto arrow = Make<AcidArrow>("Acid Arrow");
    // A miss at level 2, then a fresh 4d4 of 7, halved to 3.
    random.QueueInts({2, 1, 2, 2, 2});
    auto sent = Cast(*arrow, 2, {.entities = {&ogre}});
    ASSERT_TRUE(sent);
    EXPECT_EQ(ChatMessages(*sent), (Strings{"missed Ogre with <i>Acid Arrow</i>",
                                            "hit Ogre with <i>Acid Arrow Miss</i> for 3 Acid"}));
    EXPECT_NE(RollsOf(*sent, "hit Ogre").find("miss"), std::string::npos);
    // The splash of a miss does damage only; the residual acid needs a hit.
    EXPECT_TRUE(AddedEffects(*sent, ogre).empty());
    const auto animations = CastAnimations(*sent);
    ASSERT_EQ(animations.size(), 2u);
    EXPECT_EQ(animations[1].Get("velocity"), "15");
    EXPECT_EQ(animations[1].Get("size"), "0.15");
    EXPECT_EQ(animations[1].Get("colors"), "0.35,0.5,0,1;0,1,0.5,1");

    for (const int32_t level : {2, 3}) {
        // Undoes the damage of the cast before, so that each pass starts from full hit points.
        ogre.newHp = ogre.hp;
        auto hit = Make<AcidArrow>("Acid Arrow");
        random.QueueInts({18});
        // Four damage dice at level 2 and five at level 3, all showing 1.
        for (int32_t die = 0; die < 2 + level; ++die) {
            random.QueueInts({1});
        }
        // Drawn after the damage, for the id of the residual effect.
        random.QueueInts({123456789});
        sent = Cast(*hit, level, {.entities = {&ogre}});
        ASSERT_TRUE(sent);
        const auto acid = Added(*sent, ogre);
        ASSERT_TRUE(acid) << level;
        EXPECT_EQ(acid->Get("effectName"), "AcidArrowEffect");
        EXPECT_EQ(acid->Get("name"), "Acid Arrow (residual)");
        // The residual dice follow the level: 2 at level 2, 3 at level 3.
        EXPECT_EQ(acid->Get("num_damage_dice"), NumberText::Format(level));
    }
}

TEST_F(AttackDamageSpellsTest, AGuidingBoltHitMarksTheTargetFirstThenTellsTheCasterOfIt) {
    TestCreature& ogre = Creature("100000002", "Ogre", {6, 2});
    auto bolt = Make<GuidingBolt>("Guiding Bolt");
    // The 18 hits, the four ones are the 4d6, and the last two numbers are the ids of the mark and
    // of the caster's effect.
    random.QueueInts({18, 1, 1, 1, 1, 111111111, 222222222});
    const auto sent = Cast(*bolt, 1, {.entities = {&ogre}});
    ASSERT_TRUE(sent);
    const auto mark = Added(*sent, ogre);
    const auto cast = Added(*sent, hero);
    ASSERT_TRUE(mark && cast);
    EXPECT_EQ(mark->Get("effectName"), "GuidingBoltEffect");
    EXPECT_EQ(cast->Get("name"), "Cast - Guiding Bolt");
    EXPECT_EQ(cast->Get("description"),
              "Until the end of your next turn, the next attack against Ogre has advantage.");
    // The caster's effect refers to the mark by id and goes away with it, so the mark has to be
    // known first.
    EXPECT_EQ(cast->Get("childEffects"), mark->Get("id"));
    EXPECT_EQ(cast->Get("delete_when_children_gone"), "True");
    EXPECT_EQ(cast->Get("totalDuration"), "1");
    EXPECT_EQ(cast->Get("durationRemaining"), "1");
    // Equal starting values make the comparison below fail unless the effects are found in the
    // right order.
    std::size_t markAt = 0;
    std::size_t castAt = 0;
    for (std::size_t i = 0; i < sent->size(); ++i) {
        // The conditional picks the variable to assign to: an effect that is not on the ogre
        // counts as the caster's.
        if ((*sent)[i].GetStringMap("add_effect")) {
            ((*sent)[i].Get("entity_id") == ogre.id ? markAt : castAt) = i;
        }
    }
    EXPECT_LT(markAt, castAt) << "the child is added first";

    // A miss marks nothing.
    random.QueueInts({2});
    // The temporary spell lives until the end of this full statement, long enough for the whole
    // cast.
    const auto missed = Cast(*Make<GuidingBolt>("Guiding Bolt"), 1, {.entities = {&ogre}});
    ASSERT_TRUE(missed);
    EXPECT_TRUE(AddedEffects(*missed, ogre).empty());
    EXPECT_TRUE(AddedEffects(*missed, hero).empty());
}

TEST_F(AttackDamageSpellsTest, FireBoltAndInflictWoundsPlayTheirOwnAnimationsAfterTheGesture) {
    // Stands next to the caster, which matters for the ranged attack and not for the melee one.
    TestCreature& ogre = Creature("100000002", "Ogre", {3, 2});
    // A miss, rolled again as two dice: a ranged attack beside a foe has disadvantage.
    random.QueueInts({2, 2, 2});
    auto sent = Cast(*Make<FireBolt>("Fire Bolt"), 0, {.entities = {&ogre}});
    ASSERT_TRUE(sent);
    auto animations = CastAnimations(*sent);
    ASSERT_EQ(animations.size(), 2u);
    EXPECT_EQ(animations[0].Get("trigger"), "punch");
    EXPECT_EQ(animations[1].Get("animation_type"), "fireball");
    EXPECT_EQ(animations[1].Get("delay"), "0.5");
    EXPECT_EQ(animations[1].Get("wait_after"), "True");
    EXPECT_EQ(animations[1].GetVector2("end_position"), ogre.Center());

    auto wounds = Make<InflictWounds>("Inflict Wounds");
    // A melee attack has no disadvantage beside a foe, so the single 2 queued below is all it
    // draws.
    EXPECT_EQ(wounds->GetSpellAttack()->Type(), AttackType::Melee);
    EXPECT_EQ(Make<FireBolt>("Fire Bolt")->GetSpellAttack()->Type(), AttackType::Ranged);
    random.QueueInts({2});
    sent = Cast(*wounds, 1, {.entities = {&ogre}});
    ASSERT_TRUE(sent);
    animations = CastAnimations(*sent);
    ASSERT_EQ(animations.size(), 2u);
    EXPECT_EQ(animations[1].Get("animation_type"), "inflictWounds");
    // Plays on the target with one position, where Fire Bolt's animation has an end to fly to.
    EXPECT_EQ(animations[1].GetVector2("position"), ogre.Center());
}

} // namespace
} // namespace talemoot
