/*
 * Checks how a monster's written breath attack becomes a usable ability, and what using it sends.
 * The parsing tests feed a name and a rules text to the matcher and compare the shape, dice, save
 * and recharge it read, or expect null when a part is unusable. The use tests queue dice, hand
 * over a selection with a point, and inspect the change records in the order they were sent.
 * Applying those records to the open scene is what makes the recharge visible to the next question
 * about use. A last table covers the heading alone.
 */
#include "features/ElementalBreath.h"

#include "features/MonsterAbility.h"
#include "features/RechargingEffect.h"
#include "support/AttackScene.h"
#include "support/EffectRecords.h"
#include "support/Records.h"
#include "util/Utf16.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;
using AreaType = TargetOptions::AreaType;

const std::string fireCone =
    "The dragon exhales fire in a 15-foot cone. Each creature in that area must make a DC 13 "
    "Dexterity saving throw, taking 24 (7d6) fire damage on a failed save, or half as much "
    "damage on a successful one.";
const std::string lightningLine =
    "The dragon exhales lightning in a 30-foot line that is 5 feet wide. Each creature in that line must "
    "make a DC "
    "12 Dexterity saving throw, taking 22 (4d10) lightning damage on a failed save, or half as much damage "
    "on a "
    "successful one. Being underwater doesn't grant resistance against this damage.";

// The text with one word put in place of another.
std::string With(std::string text, const std::string& from, const std::string& to) {
    // Only the first occurrence is replaced. If the word is absent, find gives npos and replace
    // throws std::out_of_range, so a mistyped word stops the test instead of leaving the text
    // unchanged.
    text.replace(text.find(from), from.size(), to);
    return text;
}

class ElementalBreathTest : public ::testing::Test {
protected:
    // Null means that the name or the text did not match; callers test for it before using the
    // breath.
    std::shared_ptr<ElementalBreath> Breath(const std::string& name, const std::string& desc) {
        return ElementalBreath::Matches(MonsterAbility{name, desc, 0}, dragon);
    }
    // Breathes toward the point over the entities, as the targeting tool would hand them, and
    // answers what was sent.
    std::vector<ChangeData> Use(ElementalBreath& breath, std::vector<Entity*> entities,
                                engine::Vector2 point) {
        // The selection lives only for this call. Nothing sent comes back as an empty list, so
        // callers that need records must assert on its contents.
        TargetSelection selection;
        selection.entities = std::move(entities);
        selection.position = point;
        breath.TargetSelected(&selection);
        return scene.scene.TakeSent().value_or(std::vector<ChangeData>{});
    }
    // Asks only whether the entity has a record with that key, whatever its value, because the
    // optional from Get is tested for presence.
    static bool Touches(const std::vector<ChangeData>& changes, const Entity& entity, std::string_view key) {
        return std::ranges::any_of(changes, [&](const ChangeData& change) {
            return change.Get("entity_id") == entity.id && change.Get(key);
        });
    }

    const testing::TestEnvironment& env() const { return scene.scene.env; }

    // The dragon and the ogre are references to things made through the scene, so it has to be
    // declared before them.
    testing::AttackScene scene;
    Monster& dragon = scene.Goblin("drg-1", 0);
    testing::TestCreature& ogre = scene.Creature("ogre-1", "Ogre", 2);
};

TEST_F(ElementalBreathTest, ConesAndLinesReadFromTheNameAndTextInSquares) {
    // Areas are written in feet and aimed in squares of 5 feet, rounded down: 15 feet gives 3, 30
    // feet gives 6 and a width of 5 gives 1. The last row shows the rounding, where 8 feet gives 1
    // square and a width of 4 feet gives 0. A cone has no width and reports 0.
    const struct {
        std::string name;
        std::string desc;
        AreaType area;
        int32_t squares;
        int32_t width;
        int32_t rechargeOn;
        std::string longEnd;
        DamageType damage;
        int32_t dice;
    } cases[] = {
        {"Fire Breath (Recharge 5-6)", fireCone, AreaType::cone, 3, 0, 5, ". Recharges on 5-6",
         DamageType::Fire, 7},
        {"Fire Breath (Recharge 6)", fireCone, AreaType::cone, 3, 0, 6, ". Recharges on 6", DamageType::Fire,
         7},
        {"Lightning Breath (Recharge 5-6)", lightningLine, AreaType::line, 6, 1, 5,
         "damage. Recharges on 5-6", DamageType::Lightning, 4},
        {"Fire Breath (Recharge 5-6)", With(fireCone, "a 15-foot cone", "an 8-foot line that is 4 ft. wide"),
         AreaType::line, 1, 0, 5, "Recharges on 5-6", DamageType::Fire, 7},
    };
    for (const auto& c : cases) {
        const auto breath = Breath(c.name, c.desc);
        ASSERT_NE(breath, nullptr) << c.name << ": " << c.desc;
        // The name loses its recharge note: everything from " (" on is cut, leaving "Fire Breath".
        EXPECT_EQ(breath->Name(), c.name.substr(0, c.name.find(" (")));
        EXPECT_EQ(breath->ShortDescription(), c.desc);
        // The recharge note moves from the name to the end of the long description, while the
        // short one stays the text as written.
        EXPECT_TRUE(breath->LongDescription()->ends_with(c.longEnd)) << *breath->LongDescription();
        EXPECT_EQ(breath->rechargeOn, c.rechargeOn);
        EXPECT_EQ(breath->damageType, c.damage);
        EXPECT_EQ(breath->damageDiceCount, c.dice);
        EXPECT_EQ(breath->saveType, AbilityType::Dexterity);
        const TargetOptions& aim = breath->TargetingOptions();
        EXPECT_TRUE(aim.chooseLocation);
        EXPECT_EQ(aim.areaType, c.area) << c.desc;
        EXPECT_EQ(aim.areaSize, c.squares) << c.desc;
        EXPECT_EQ(aim.areaSizeSecondary, c.width) << c.desc;
        // Creatures only, never the user itself.
        EXPECT_TRUE(aim.Matches(ogre, &dragon));
        EXPECT_FALSE(aim.Matches(dragon, &dragon));
        EXPECT_FALSE(aim.Matches(scene.scene.Make<Entity>("box-1", "chest"), &dragon));
    }
    const auto dc13 = Breath("Fire Breath (Recharge 5-6)", fireCone);
    EXPECT_EQ(dc13->dc, 13);
    EXPECT_EQ(dc13->damageDiceSize, 6);
    // The breath itself keeps the size in feet, 15, while its targeting options above hold the 3
    // squares.
    EXPECT_EQ(dc13->areaSize, 15);

    // The monster's entry becomes the breath.
    dragon.abilities = {{"Fire Breath (Recharge 5-6)", fireCone, 0}};
    EXPECT_NE(std::dynamic_pointer_cast<ElementalBreath>(dragon.abilities.front().GetAbility(dragon)),
              nullptr);
}

TEST_F(ElementalBreathTest, TextsWithNumbersOrWordsTheRulesCannotUseGiveNoBreath) {
    const std::size_t base = Utf16::Length(fireCone);
    // Fills the text with spaces in mid-sentence up to an exact length in UTF-16 units. The count
    // is unsigned, so units must not be less than base or the subtraction wraps to a huge number.
    const auto padded = [&](std::size_t units) {
        return With(fireCone, "in that area", "in that area" + std::string(units - base, ' '));
    };
    // A 3000-unit text reads; one unit more is beyond every pattern.
    EXPECT_NE(Breath("Fire Breath (Recharge 5-6)", padded(3000)), nullptr);

    // Each row spoils one part of a text that otherwise reads, so a null result points at that
    // part. The large DC is 4294967296 + 13: cut down to 32 bits it would come out as a believable
    // 13, so it has to be refused and not wrapped.
    const struct {
        const char* label;
        std::string name;
        std::string desc;
    } cases[] = {
        {"3001 units", "Fire Breath (Recharge 5-6)", padded(3001)},
        {"no recharge", "Fire Breath", fireCone},
        {"another recharge", "Fire Breath (Recharge 4-6)", fireCone},
        {"a save of no ability", "Fire Breath (Recharge 5-6)", With(fireCone, "Dexterity", "Luck")},
        {"damage of no type", "Fire Breath (Recharge 5-6)", With(fireCone, "fire damage", "sparkle damage")},
        {"200 dice", "Fire Breath (Recharge 5-6)", With(fireCone, "(7d6)", "(200d6)")},
        {"a die of no sides", "Fire Breath (Recharge 5-6)", With(fireCone, "(7d6)", "(7d0)")},
        {"a die of 101 sides", "Fire Breath (Recharge 5-6)", With(fireCone, "(7d6)", "(7d101)")},
        {"a cone of 1005 feet", "Fire Breath (Recharge 5-6)", With(fireCone, "15-foot", "1005-foot")},
        {"a line 99999999999 feet wide", "Lightning Breath (Recharge 5-6)",
         With(lightningLine, "5 feet wide", "99999999999 feet wide")},
        {"a DC beyond 32 bits", "Fire Breath (Recharge 5-6)", With(fireCone, "DC 13", "DC 4294967309")},
        {"text after the end", "Fire Breath (Recharge 5-6)", fireCone + " Then it sleeps."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Breath(c.name, c.desc), nullptr) << c.label;
    }
    // The largest dice still accepted here, 100 of 100 sides, set against the refused 101 sides
    // and 200 dice above.
    EXPECT_NE(Breath("Fire Breath (Recharge 5-6)", With(fireCone, "(7d6)", "(100d100)")), nullptr);
}

TEST_F(ElementalBreathTest, ABreathInInitiativeSavesForHalfSparesItsUserAndMustRecharge) {
    const auto breath = Breath("Fire Breath (Recharge 5-6)", fireCone);
    // The template's name joins the breath's name and its size in feet. It is registered first so
    // that the animation is known when the breath asks for it; the check on reports further down
    // relies on this.
    scene.scene.animations.genericTemplates.push_back("FireBreath15");
    scene.StartInitiative(dragon);
    // The order of the queue matters: after the first value come the seven damage dice, all 3, and
    // last the ogre's saving throw of 2.
    scene.random.QueueInts({100000005, 3, 3, 3, 3, 3, 3, 3, 2});
    const int32_t ogreHp = ogre.hp = ogre.newHp = ogre.hpMax = 40;
    // The user stands inside its own area on the selection; the breath leaves it out.
    const std::vector<ChangeData> sent = Use(*breath, {&dragon, &ogre}, {3.5f, 0.5f});
    const Strings lines = testing::RecordLines(sent);
    ASSERT_GE(lines.size(), 6u);
    const auto used = std::ranges::find(lines, "chat used <i>Fire Breath</i>.");
    ASSERT_NE(used, lines.end()) << ::testing::PrintToString(lines);
    // The records after the chat line are checked by their distance from it, so a record put in
    // between shifts them all: first the recharging effect, then the turn of the user, the punch
    // trigger and the breath animation.
    const std::size_t at = static_cast<std::size_t>(used - lines.begin());
    EXPECT_NE(lines[at + 1].find("Recharging - Fire Breath"), std::string::npos) << lines[at + 1];
    EXPECT_EQ(lines[at + 2], "modify angle=90");
    EXPECT_EQ(sent[at + 3].Get("trigger"), "punch");
    EXPECT_EQ(sent[at + 3].Get("delay_after"), "0.5");
    EXPECT_EQ(sent[at + 4].Get("animation_type"), "FireBreath15");
    EXPECT_EQ(sent[at + 4].Get("entity_id"), dragon.id);
    EXPECT_EQ(sent[at + 4].Get("angle"), "90");
    // The animation is tied to the dragon by its id and turned by the angle, so it carries no
    // position of its own.
    EXPECT_FALSE(sent[at + 4].Get("position"));
    EXPECT_TRUE(Touches(sent, ogre, "hp"));
    EXPECT_FALSE(Touches(sent, dragon, "hp"));
    const auto hp = std::ranges::find_if(sent, [&](const ChangeData& change) {
        return change.Get("entity_id") == ogre.id && change.Get("hp");
    });
    ASSERT_NE(hp, sent.end());
    // Seven dice of 3 make 21, and the failed save takes all of it: 40 - 21 = 19.
    EXPECT_EQ(hp->Get("hp"), std::to_string(ogreHp - 21)) << "seven 3s of fire, the save of 2 failed";
    EXPECT_FALSE(std::ranges::any_of(env().Reports(), [](const std::string& report) {
        return report.starts_with("unknown animation name");
    })) << ::testing::PrintToString(env().Reports());

    // Until the sent records are applied the dragon does not carry the recharging effect, so the
    // question about use has to come after this.
    testing::ApplyModifies(scene.scene.open, sent);
    EXPECT_EQ(breath->ReasonCantUse(), "Recharging");
    // With the flag cleared a spent action can't be the reason, which leaves the recharge alone to
    // block the breath.
    dragon.actionUsed = false;
    EXPECT_EQ(breath->ReasonCantUse(), "Recharging") << "a new turn does not recharge it by itself";
}

TEST_F(ElementalBreathTest, OutsideInitiativeItStaysUsableAndWithoutAPointNothingIsSent) {
    const auto breath = Breath("Fire Breath (Recharge 6)", fireCone);
    scene.random.QueueInts({1, 1, 1, 1, 1, 1, 1, 20});
    // The breath is aimed at the dragon's own centre, which gives no direction to turn to, so the
    // animation must come without an angle and not with a made-up one.
    const std::vector<ChangeData> sent = Use(*breath, {&ogre}, dragon.Center());
    ASSERT_FALSE(sent.empty());
    const auto animation = std::ranges::find_if(
        sent, [](const ChangeData& change) { return change.Get("animation_type").has_value(); });
    ASSERT_NE(animation, sent.end());
    EXPECT_FALSE(animation->Get("angle")) << "a point at the centre turns nowhere";
    EXPECT_FALSE(std::ranges::any_of(sent, [](const ChangeData& change) {
        // Records without an added effect read as empty text, so the search can run over the whole
        // list.
        return change.Get("add_effect").value_or("").find("RechargingEffect") != std::string::npos;
    }));
    testing::ApplyModifies(scene.scene.open, sent);
    EXPECT_EQ(breath->ReasonCantUse(), std::nullopt);

    // The count is taken before the two bad calls, a null selection and one with a target but no
    // point. Each must add one report and send nothing, hence the + 2.
    const std::size_t reports = env().Reports().size();
    breath->TargetSelected(nullptr);
    TargetSelection noPoint;
    noPoint.entities = {&ogre};
    breath->TargetSelected(&noPoint);
    EXPECT_FALSE(scene.scene.TakeSent());
    EXPECT_EQ(env().Reports().size(), reports + 2);
}

// Headings are in degrees from 0 up to 360, with 0 toward larger y and growing toward larger x.
// From (1,1), the point (2,1) is at 90, and (0,1) is at 270, not -90. The start point itself and a
// point with NaN both give 0; a NaN result would fail, since NaN equals nothing.
TEST(ElementalBreathHeadingTest, TurnsAsACreatureDoesAndNeverGivesNaN) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        engine::Vector2 to;
        float degrees;
    } cases[] = {
        {{1, 2}, 0}, {{2, 1}, 90}, {{1, 0}, 180}, {{0, 1}, 270}, {{2, 2}, 45}, {{1, 1}, 0}, {{nan, 1}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(ElementalBreath::Heading({1, 1}, c.to), c.degrees) << c.to.x << "," << c.to.y;
    }
}

} // namespace
} // namespace talemoot
