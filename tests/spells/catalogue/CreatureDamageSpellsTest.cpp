/*
 * Casts spells that need a creature or that treat creatures and things apart, and checks refusals,
 * saves, darts and pushes. Moves, effects and animations are read from the records a cast sends,
 * hit points from the creatures. Queued numbers stand for the damage dice first, then the saves in
 * the order in which the creatures are handled, then an id for an added effect. Targets are often
 * reused inside a test, so hit points or conditions are put back before the next cast.
 */
#include "play/ConditionEffects.h"
#include "rules/Condition.h"
#include "spells/catalogue/DamageSpellsScene.h"
#include "spells/catalogue/MagicMissile.h"
#include "spells/catalogue/PoisonSpray.h"
#include "spells/catalogue/SacredFlame.h"
#include "spells/catalogue/Thunderwave.h"
#include "spells/catalogue/ViciousMockery.h"
#include "support/Records.h"
#include "util/Units.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;
using testing::ChatMessages;
using testing::TestCreature;

class CreatureDamageSpellsTest : public testing::DamageSpellsTest {
protected:
    // The squares the records move the entity to.
    static std::vector<engine::Vector2Int> MovedTo(const std::vector<ChangeData>& changes,
                                                   const Entity& entity) {
        // Keeps the order of the records. An entity that stays put gives an empty list, and one
        // moved twice gives two squares.
        std::vector<engine::Vector2Int> squares;
        for (const ChangeData& change : OfType(changes, "modify", entity.id)) {
            if (auto square = change.GetVector2Int("position")) {
                squares.push_back(*square);
            }
        }
        return squares;
    }
};

TEST_F(CreatureDamageSpellsTest, WithoutACreatureEachRefusesWithItsNoticeAndSendsNothing) {
    // A thing, not a creature: aiming at it has to be refused just like aiming at nothing.
    Entity& chest = Thing("200000001", {4, 4}, 5);
    struct Case {
        std::string spell;
        int32_t level;
        std::function<std::shared_ptr<SpellAbility>()> make;
        std::vector<Entity*> aim;
        std::string notice;
    };
    const std::vector<Case> cases{
        {"Poison Spray",
         0,
         [this] { return Make<PoisonSpray>("Poison Spray"); },
         {&chest},
         "No target selected!"},
        {"Vicious Mockery",
         0,
         [this] { return Make<ViciousMockery>("Vicious Mockery"); },
         {},
         "No target selected!"},
        {"Sacred Flame",
         0,
         [this] { return Make<SacredFlame>("Sacred Flame"); },
         {&chest},
         "No target selected."},
        {"Magic Missile",
         1,
         [this] { return Make<MagicMissile>("Magic Missile"); },
         {},
         "No target selected."},
    };
    for (const Case& c : cases) {
        const auto spell = c.make();
        EXPECT_FALSE(Cast(*spell, c.level, {.entities = c.aim})) << c.spell;
        ASSERT_FALSE(scene.flash.Messages().empty()) << c.spell;
        EXPECT_EQ(scene.flash.Messages().back(), c.notice) << c.spell;
        scene.Frames(1);
    }
}

TEST_F(CreatureDamageSpellsTest, PoisonSprayAndSacredFlameSaveForNothingWithTheirOwnEffects) {
    TestCreature& goblin = Creature("100000002", "Goblin", {4, 2});
    struct Case {
        std::function<std::shared_ptr<SpellAbility>()> make;
        std::vector<int32_t> dice;
        std::string message;
        std::string effect;
        // Taken by value while the table is built, so the goblin has to be placed before it and
        // nobody may move during the loop.
        Vector2 at;
        std::string save;
    };
    const std::vector<Case> cases{
        {[this] { return Make<PoisonSpray>("Poison Spray"); },
         {5, 7, 2},
         "hit Goblin with <i>Poison Spray</i> for 12 Poison",
         "poisonSpray",
         hero.Center(),
         "Con"},
        {[this] { return Make<SacredFlame>("Sacred Flame"); },
         {5, 7, 2},
         "hit Goblin with <i>Sacred Flame</i> for 12 Radiant",
         "sacredFlame",
         goblin.Center(),
         "Dex"},
    };
    for (const Case& c : cases) {
        // Without this the second cast would start from hit points already lowered by 12.
        goblin.newHp = goblin.hp;
        const auto spell = c.make();
        // 5 + 7 gives the 12 in the message, and the 2 fails the save.
        random.QueueInts({c.dice[0], c.dice[1], c.dice[2]});
        const auto sent = Cast(*spell, 0, {.entities = {&goblin}});
        ASSERT_TRUE(sent) << c.effect;
        EXPECT_EQ(ChatMessages(*sent).back(), c.message);
        EXPECT_NE(RollsOf(*sent, "hit Goblin").find(c.save), std::string::npos)
            << RollsOf(*sent, "hit Goblin");
        const auto animations = CastAnimations(*sent);
        ASSERT_EQ(animations.size(), 2u) << c.effect;
        EXPECT_EQ(animations[0].Get("trigger"), "punch");
        EXPECT_EQ(animations[1].Get("animation_type"), c.effect);
        // Poison Spray plays at the caster, Sacred Flame on the target.
        EXPECT_EQ(animations[1].GetVector2("position"), c.at) << c.effect;
    }
}

TEST_F(CreatureDamageSpellsTest, ViciousMockeryUnheardRollsNothingAndAFailedSaveHindersTheNextAttack) {
    TestCreature& ogre = Creature("100000002", "Ogre", {4, 2});
    // Both lists are set so that they agree, whichever of them the spell looks at.
    ogre.conditions = ogre.newConditions = {Condition::deafened};
    auto mockery = Make<ViciousMockery>("Vicious Mockery");
    // No numbers are queued: a target that cannot hear takes no damage and makes no save.
    auto sent = Cast(*mockery, 0, {.entities = {&ogre}});
    ASSERT_TRUE(sent);
    EXPECT_EQ(ChatMessages(*sent),
              Strings{"cast <i>Vicious Mockery</i> but Ogre didn't appear to hear them."});
    EXPECT_EQ(ogre.newHp, 30);
    const auto animations = CastAnimations(*sent);
    ASSERT_EQ(animations.size(), 1u) << "no punch, only the speech bubble";
    EXPECT_EQ(animations[0].Get("animation_type"), "speech_bubble");
    EXPECT_EQ(animations[0].Get("entity_id"), hero.id);
    EXPECT_EQ(animations[0].Get("delay_after"), "1");

    ogre.conditions = ogre.newConditions = {};
    // 2d4, the failed save, the effect's id.
    random.QueueInts({3, 2, 4, 123456789});
    // With the deafness gone, 3 + 2 makes 5 damage and the failed save adds the effect.
    sent = Cast(*mockery, 0, {.entities = {&ogre}});
    ASSERT_TRUE(sent);
    EXPECT_EQ(ChatMessages(*sent), (Strings{"cast <i>Vicious Mockery</i>.",
                                            "hit Ogre with <i>Vicious Mockery</i> for 5 Psychic"}));
    EXPECT_NE(RollsOf(*sent, "hit Ogre").find("Wis"), std::string::npos);
    std::optional<StringMap> added;
    for (const ChangeData& change : OfType(*sent, "modify", ogre.id)) {
        if (auto effect = change.GetStringMap("add_effect")) {
            added = effect;
        }
    }
    ASSERT_TRUE(added);
    EXPECT_EQ(added->Get("effectName"), "DisadvantageOnNextAttackEffect");
    EXPECT_EQ(added->Get("name"), "Vicious Mockery");
    EXPECT_EQ(added->Get("totalDuration"), "1");
    EXPECT_EQ(added->Get("durationRemaining"), "0");
    // The burst on the target has to be the last animation of the cast.
    const ChangeData burst = OfType(*sent, "animation").back();
    EXPECT_EQ(burst.Get("animation_type"), "explosion");
    EXPECT_EQ(burst.Get("entity_id"), ogre.id);
    EXPECT_EQ(burst.Get("colors"), "1,1,1,1;0.8,0.8,0.8,1");
}

TEST_F(CreatureDamageSpellsTest, MagicMissileCyclesItsDartsThroughTheTargetsEachWithItsOwnRoll) {
    TestCreature& first = Creature("100000002", "Goblin", {6, 6});
    TestCreature& second = Creature("100000003", "Orc", {8, 6});
    auto missile = Make<MagicMissile>("Magic Missile");
    // Each dart rolls 1d4+1, so 1, 2 and 3 become 2, 3 and 4. With two targets the third dart
    // returns to the goblin, which loses 2 + 4 = 6 of its 30.
    random.QueueInts({1, 2, 3});
    auto sent = Cast(*missile, 1, {.entities = {&first, &second}});
    ASSERT_TRUE(sent);
    EXPECT_EQ(ChatMessages(*sent), (Strings{"hit Goblin with <i>Magic Missile</i> for 2 Force",
                                            "hit Orc with <i>Magic Missile</i> for 3 Force",
                                            "hit Goblin with <i>Magic Missile</i> for 4 Force"}))
        << "no cast line of its own";
    EXPECT_EQ(first.newHp, 24);
    std::vector<std::optional<engine::Vector2>> ends;
    // Filters by type, so that other animations of the cast do not count as darts.
    for (const ChangeData& change : OfType(*sent, "animation")) {
        if (change.Get("animation_type") == "fireball") {
            ends.push_back(change.GetVector2("end_position"));
        }
    }
    EXPECT_EQ(ends,
              (std::vector<std::optional<engine::Vector2>>{first.Center(), second.Center(), first.Center()}));

    first.newHp = first.hp;
    random.QueueInts({1, 1, 1, 1});
    // Level 2 adds a fourth dart. A single target takes all four, each with its own message and 1
    // + 1 damage, which leaves 30 - 8 = 22.
    sent = Cast(*missile, 2, {.entities = {&first}});
    ASSERT_TRUE(sent);
    EXPECT_EQ(ChatMessages(*sent).size(), 4u);
    // The level of the cast also raises the number of targets in the spell's own options.
    EXPECT_EQ(missile->TargetingOptions().numTargets, 4);
    EXPECT_EQ(first.newHp, 30 - 4 * 2);
}

TEST_F(CreatureDamageSpellsTest, ThunderwavePushesFailingCreaturesButNeverTheCaster) {
    TestCreature& goblin = Creature("100000002", "Goblin", {3, 2});
    TestCreature& orc = Creature("100000003", "Orc", {1, 2});
    auto wave = Make<Thunderwave>("Thunderwave");
    // 2d8; column by column the orc saves, the hero and the goblin fail.
    random.QueueInts({4, 4, 20, 1, 1});
    const auto sent = Cast(*wave, 1, {.entities = {}, .point = Vector2{2.5f, 2.5f}});
    ASSERT_TRUE(sent);
    const Strings messages = ChatMessages(*sent);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front(),
              "cast <i>Thunderwave</i> and emits a thunderous boom audible out to 300 feet.");
    // The hero's save fails as well, so a count of one shows that the caster is left out.
    EXPECT_EQ(std::ranges::count(messages, "is pushed by <i>Thunderwave</i>."), 1);
    EXPECT_TRUE(MovedTo(*sent, hero).empty()) << "the caster stays";
    const auto pushed = MovedTo(*sent, goblin);
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].x, 5) << "two squares away from the caster";
    EXPECT_TRUE(MovedTo(*sent, orc).empty()) << "the orc saved";
}

TEST_F(CreatureDamageSpellsTest, ThunderwavePushesOnlyLightLooseThingsWhollyInside) {
    // Weights of 30 and 30.5 sit on either side of the limit, which 30 itself still meets.
    Entity& light = Thing("200000001", {3, 2}, 30);
    Entity& heavy = Thing("200000002", {3, 3}, 30.5f);
    Entity& fixed = Thing("200000003", {1, 1}, 1);
    fixed.pickup = false;

    auto wave = Make<Thunderwave>("Thunderwave");
    // The hero is the one creature in the box, so one save follows the two damage dice.
    random.QueueInts({4, 4, 20});
    const auto sent = Cast(*wave, 1, {.entities = {}, .point = Vector2{2.5f, 2.5f}});
    ASSERT_TRUE(sent);
    ASSERT_EQ(MovedTo(*sent, light).size(), 1u);
    EXPECT_EQ(MovedTo(*sent, light)[0].x, 5);
    EXPECT_TRUE(MovedTo(*sent, heavy).empty());
    EXPECT_TRUE(MovedTo(*sent, fixed).empty());
    // Each refusal is logged once with its reason, which tells apart two things that both simply
    // stay put.
    EXPECT_EQ(scene.Logged(heavy.Name() + " weighs too much - not pushing"), 1u);
    EXPECT_EQ(scene.Logged(fixed.Name() + " is not a pickup - not pushing"), 1u);

    // Aimed by hand: a box that leaves part of a large thing's footprint out, then a box around a
    // thing walled in on every side.
    Entity& large = Thing("200000004", {12, 12}, 5);
    // Covers two squares each way from (12, 12), while the box aimed at it covers one.
    large.sizeVector = {2, 2};
    Entity& boxed = Thing("200000005", {12, 3}, 1);
    for (const Vector2Int direction : Units::directions) {
        scene.maps.SetBasic(Vector2Int{12, 3} + direction, "wall", true);
    }
    // Comes after the last wall is set, so that the update takes in all of them.
    scene.open.models.MapUpdated();
    // Hands the spell a selection built here instead of going through the selector. Plan comes
    // first, and Cancel then ends the aiming, so that only this selection counts. The selection is
    // a local passed by pointer and is valid for the duration of the call alone. With no creature
    // selected, the two damage dice are all that is queued.
    const auto castAt = [&](Entity& thing, Vector2 point, int32_t size) {
        TargetSelection selection;
        selection.entities = {&thing};
        selection.position = point;
        selection.areaSize = size;
        selection.areaType = TargetOptions::AreaType::box;
        wave->Plan();
        targeting.Cancel();
        random.QueueInts({4, 4});
        wave->TargetSelected(&selection);
        return scene.TakeSent();
    };
    const auto out = castAt(large, {12.5f, 12.5f}, 1);
    ASSERT_TRUE(out);
    EXPECT_TRUE(MovedTo(*out, large).empty());
    EXPECT_EQ(scene.Logged(large.Name() +
                           " not completely contained - not pushing (x:12, y:12, width:1, height:1) "
                           "(x:12, y:12, width:2, height:2)"),
              1u);
    // A box of three squares around the thing holds it completely, and it is light and loose, so
    // the push gets as far as looking for a free square and fails there.
    const auto walled = castAt(boxed, {12.5f, 3.5f}, 3);
    ASSERT_TRUE(walled);
    EXPECT_TRUE(MovedTo(*walled, boxed).empty());
    EXPECT_EQ(scene.Logged(boxed.Name() + " could not fine a space to push to"), 1u);
}

} // namespace
} // namespace talemoot
