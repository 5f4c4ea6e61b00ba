/*
 * Casts area spells and Acid Splash in a shared scene and checks the chat, the hit points and the
 * animation records they send. Where a cast goes through, its random numbers are queued
 * beforehand, and the spell draws them in a fixed order: the damage dice first, then each
 * creature's save. That order is part of what is tested, so drawing one number more or less shifts
 * the later results. Damage is rolled once and shared; a save halves it and rounds down. The
 * caster's punch comes before the spell's own effects.
 */
#include "features/ElementalBreath.h"
#include "spells/catalogue/AcidSplash.h"
#include "spells/catalogue/BurningHands.h"
#include "spells/catalogue/DamageSpellsScene.h"
#include "spells/catalogue/Fireball.h"
#include "spells/catalogue/LightningBolt.h"
#include "spells/catalogue/Shatter.h"
#include "spells/catalogue/Thunderwave.h"
#include "support/Records.h"

#include <algorithm>
#include <cmath>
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

class AreaDamageSpellsTest : public testing::DamageSpellsTest {};

TEST_F(AreaDamageSpellsTest, AFireballRollsOnceForEveryCreatureInTheBurstAndNamesItsLevel) {
    TestCreature& first = Creature("100000002", "Goblin", {10, 10});
    TestCreature& second = Creature("100000003", "Orc", {11, 9});
    // Stands outside the 20ft radius: no save is queued for it and no message may name it.
    Creature("100000004", "Far Goblin", {18, 18});
    auto fireball = Make<Fireball>("Fireball");
    // 9d6, then the goblin fails and the orc saves.
    random.QueueInts({1, 2, 3, 4, 5, 6, 1, 2, 3, 5, 19});
    const auto sent = Cast(*fireball, 4, {.entities = {}, .point = Vector2{10.5f, 10.5f}});
    ASSERT_TRUE(sent);
    EXPECT_EQ(ChatMessages(*sent),
              (Strings{"cast <i>Fireball</i> at level 4.", "hit Goblin with <i>Fireball</i> for 27 Fire",
                       "hit Orc with <i>Fireball</i> for 13 Fire"}));
    // The dice add up to 27. The goblin takes all of it from 30 hit points, the orc half, 13.5
    // rounded down to 13.
    EXPECT_EQ(first.newHp, 3);
    EXPECT_EQ(second.newHp, 17);

    // The caster turns to the burst's square and punches; the bead starts one square toward it.
    const auto animations = CastAnimations(*sent);
    ASSERT_EQ(animations.size(), 3u);
    EXPECT_EQ(animations[0].Get("trigger"), "punch");
    EXPECT_EQ(animations[1].Get("animation_type"), "fireball");
    const Vector2 center = hero.Center();
    const Vector2 toward = Vector2{10, 10} - center;
    // Dividing by the length gives a step of one square along the line from the caster to the
    // target.
    const Vector2 start = center + toward / std::hypot(toward.x, toward.y);
    // A missing position falls back to a default vector, so the test fails on the numbers instead
    // of reading an empty optional.
    const auto started = animations[1].GetVector2("start_position").value_or(Vector2{});
    EXPECT_NEAR(started.x, start.x, 1e-4);
    EXPECT_NEAR(started.y, start.y, 1e-4);
    EXPECT_EQ(animations[1].GetVector2("end_position"), (Vector2{10, 10}));
    EXPECT_EQ(animations[1].Get("explosion"), "False");
    EXPECT_EQ(animations[1].Get("size"), "1");
    EXPECT_EQ(animations[2].Get("animation_type"), "fireballExplosion");
    EXPECT_EQ(animations[2].Get("wait"), "True");
}

// Start and end coincide here, so the direction has length zero and cannot be scaled to one
// square. The bead is expected to start at the centre itself, not at coordinates spoilt by a
// division by zero.
TEST_F(AreaDamageSpellsTest, AFireballAtTheCastersOwnCentreStartsThere) {
    // A large hero at (2, 2) has its centre on the corner of square (3, 3).
    hero.size = Size::large;
    hero.SetPositionInt({2, 2});
    // Stops the test if the size or position rules change, since the zero distance depends on this
    // centre.
    ASSERT_EQ(hero.Center(), (Vector2{3, 3}));
    auto fireball = Make<Fireball>("Fireball");
    // 8d6, then the hero's own save: it stands in the burst.
    random.QueueInts({1, 1, 1, 1, 1, 1, 1, 1, 20});
    const auto sent = Cast(*fireball, 3, {.entities = {}, .point = Vector2{3.5f, 3.5f}});
    ASSERT_TRUE(sent);
    const auto animations = CastAnimations(*sent);
    ASSERT_EQ(animations.size(), 3u);
    EXPECT_EQ(animations[1].GetVector2("start_position"), (Vector2{3, 3}));
    EXPECT_EQ(animations[1].GetVector2("end_position"), (Vector2{3, 3}));
}

TEST_F(AreaDamageSpellsTest, AConeAndALineFromTheCasterTurnTheirEffectTowardThePoint) {
    struct Case {
        // A function, so that the spell is made inside the loop, after that case's goblin is in
        // place.
        std::function<std::shared_ptr<SpellAbility>()> make;
        int32_t level;
        Vector2Int goblinAt;
        Vector2 point;
        std::vector<int32_t> dice;
        Strings messages;
        std::string effect;
        std::string angle;
    };
    // The last die of each case is the goblin's failed save: 6 + 6 + 6 gives 18 Fire, and eight
    // ones give 8 Lightning.
    const std::vector<Case> cases{
        {[this] { return Make<BurningHands>("Burning Hands"); },
         1,
         {4, 2},
         {4.5f, 2.5f},
         {6, 6, 6, 2},
         {"cast <i>Burning Hands</i>.", "hit Goblin with <i>Burning Hands</i> for 18 Fire"},
         "burningHands",
         "90"},
        {[this] { return Make<LightningBolt>("Lightning Bolt"); },
         3,
         {8, 8},
         {10.5f, 10.5f},
         {1, 1, 1, 1, 1, 1, 1, 1, 2},
         {"cast <i>Lightning Bolt</i>.", "hit Goblin with <i>Lightning Bolt</i> for 8 Lightning"},
         "lightningBolt",
         "45"},
    };
    int32_t made = 0;
    for (const Case& c : cases) {
        // Ids end in 2 and 3, one for each case. The first goblin at (4, 2) is off the diagonal,
        // so the bolt's messages name one goblin only.
        TestCreature& goblin = Creature("10000000" + std::to_string(2 + made++), "Goblin", c.goblinAt);
        const auto spell = c.make();
        for (const int32_t die : c.dice) {
            random.QueueInts({die});
        }
        const auto sent = Cast(*spell, c.level, {.entities = {}, .point = c.point});
        ASSERT_TRUE(sent) << c.effect;
        EXPECT_EQ(ChatMessages(*sent), c.messages);
        // Comes to 18 lost for the cone at level 1 and 8 for the line at level 3.
        EXPECT_EQ(goblin.newHp, goblin.hp - 18 + (c.level == 3 ? 10 : 0));
        const auto animations = CastAnimations(*sent);
        ASSERT_EQ(animations.size(), 2u) << c.effect;
        EXPECT_EQ(animations[1].Get("animation_type"), c.effect);
        EXPECT_EQ(animations[1].GetVector2("position"), hero.Center());
        EXPECT_EQ(animations[1].Get("angle"), c.angle) << c.effect;
        // The turn may be in any of the hero's records, and it uses the same angle as the effect:
        // 90 along the row, 45 along the diagonal.
        const auto heroRecords = OfType(*sent, "modify", hero.id);
        EXPECT_TRUE(std::ranges::any_of(heroRecords, [&c](const ChangeData& change) {
            return change.Get("angle") == c.angle;
        })) << "the caster turns to the point";
    }
}

TEST_F(AreaDamageSpellsTest, AcidSplashRefusesWhatItCannotHitAndSendsNothing) {
    TestCreature& goblin = Creature("100000002", "Goblin", {6, 6});
    TestCreature& orc = Creature("100000003", "Orc", {8, 6});
    TestCreature& ogre = Creature("100000004", "Ogre", {6, 7});
    auto splash = Make<AcidSplash>("Acid Splash");

    EXPECT_FALSE(Cast(*splash, 0, {}));
    EXPECT_EQ(scene.flash.Messages().back(), "No target selected.");

    // After this prompt the aim stays closed, unlike after the distance prompt below.
    EXPECT_FALSE(Cast(*splash, 0, {.entities = {&goblin, &orc, &ogre}}));
    EXPECT_EQ(dialog.Message(), "Can't target more than 2 creatures.");
    dialog.Press(0);
    EXPECT_FALSE(TargetSelector::Enabled());

    // The goblin at (6, 6) and the orc at (8, 6) are two squares apart, one more than 5ft allows.
    EXPECT_FALSE(Cast(*splash, 0, {.entities = {&goblin, &orc}}));
    EXPECT_EQ(dialog.Message(), "Targets must be within 5ft of each other.");
    EXPECT_FALSE(TargetSelector::Enabled());
    dialog.Press(0);
    EXPECT_TRUE(TargetSelector::Enabled()) << "closing the prompt reopens the aim";
    EXPECT_EQ(targeting.Ability(), splash.get());
    // Ends the reopened aim, so that nothing is pending when the test checks that no refusal sent
    // a record.
    targeting.Cancel();
    EXPECT_FALSE(scene.TakeSent());
}

TEST_F(AreaDamageSpellsTest, AcidSplashOnTwoAdjacentCreaturesSavesBothAndSplashesFromOneToTheOther) {
    TestCreature& goblin = Creature("100000002", "Goblin", {6, 6});
    TestCreature& ogre = Creature("100000004", "Ogre", {7, 7});
    auto splash = Make<AcidSplash>("Acid Splash");
    // 2d6 for a 5th-level caster, then the goblin fails, the ogre saves.
    random.QueueInts({3, 4, 5, 18});
    const auto sent = Cast(*splash, 0, {.entities = {&goblin, &ogre}});
    ASSERT_TRUE(sent);
    EXPECT_EQ(ChatMessages(*sent),
              (Strings{"cast <i>Acid Splash</i>.", "hit Goblin with <i>Acid Splash</i> for 7 Acid",
                       "hit Ogre with <i>Acid Splash</i> for 3 Acid"}))
        << "Potent Cantrip halves a saved cantrip";
    for (const char* row : {"hit Goblin", "hit Ogre"}) {
        EXPECT_NE(RollsOf(*sent, row).find("Dex"), std::string::npos) << RollsOf(*sent, row);
    }
    const auto animations = CastAnimations(*sent);
    ASSERT_EQ(animations.size(), 3u);
    EXPECT_EQ(animations[1].GetVector2("start_position"), hero.Center());
    EXPECT_EQ(animations[1].GetVector2("end_position"), goblin.Center());
    // Of the two splashes the second waits; the first carries no such entry.
    EXPECT_EQ(animations[1].Get("wait"), std::nullopt);
    EXPECT_EQ(animations[2].GetVector2("start_position"), goblin.Center());
    EXPECT_EQ(animations[2].GetVector2("end_position"), ogre.Center());
    EXPECT_EQ(animations[2].Get("velocity"), "10");
    EXPECT_EQ(animations[2].Get("wait"), "True");
}

TEST_F(AreaDamageSpellsTest, AcidSplashOnACreatureAndAThingWorksFromTheCreatureAlone) {
    // Listed first and too far from the goblin, so the cast succeeds only if things are left out
    // when the distance is checked.
    Entity& chest = Thing("200000001", {9, 9}, 5);
    TestCreature& goblin = Creature("100000002", "Goblin", {6, 6});
    auto splash = Make<AcidSplash>("Acid Splash");
    random.QueueInts({3, 4, 2});
    const auto sent = Cast(*splash, 0, {.entities = {&chest, &goblin}});
    ASSERT_TRUE(sent) << "far apart, but only one is a creature";
    EXPECT_EQ(ChatMessages(*sent),
              (Strings{"cast <i>Acid Splash</i>.", "hit Goblin with <i>Acid Splash</i> for 7 Acid"}));
    EXPECT_EQ(CastAnimations(*sent).size(), 2u) << "the punch and one splash";
}

TEST_F(AreaDamageSpellsTest, ShatterMakesAnInorganicCreatureSaveWithDisadvantage) {
    TestCreature& golem = Creature("100000002", "Golem", {8, 8});
    // The goblin beside it lacks this keyword and saves on a single die.
    golem.keywords = "construct, inorganic";
    Creature("100000003", "Goblin", {9, 8});
    auto shatter = Make<Shatter>("Shatter");
    // 3d8; the golem's die, rolled again as two for the disadvantage (the lower, 3, fails); the
    // goblin's.
    random.QueueInts({1, 2, 3, 10, 3, 18, 18});
    const auto sent = Cast(*shatter, 2, {.entities = {}, .point = Vector2{8.5f, 8.5f}});
    ASSERT_TRUE(sent);
    EXPECT_EQ(ChatMessages(*sent),
              (Strings{"cast <i>Shatter</i>.", "hit Golem with <i>Shatter</i> for 6 Thunder",
                       "hit Goblin with <i>Shatter</i> for 3 Thunder"}));
    EXPECT_NE(RollsOf(*sent, "hit Golem").find("Disadvantage"), std::string::npos);
    const auto animations = CastAnimations(*sent);
    ASSERT_FALSE(animations.empty());
    EXPECT_EQ(animations.back().Get("animation_type"), "shatter");
    // Unlike Fireball, whose positions are the square's whole coordinates, this effect plays at
    // the exact point aimed at.
    EXPECT_EQ(animations.back().GetVector2("position"), (Vector2{8.5f, 8.5f}));
}

} // namespace
} // namespace talemoot
