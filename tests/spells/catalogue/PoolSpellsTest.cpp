/*
 * Checks how Sleep and Color Spray spend a rolled pool of hit points on the chosen creatures,
 * weakest first, and which change records come out. PoolSpellsTest builds a small catalogue of its
 * own; its Cast takes a PoolSpell through Plan, the level dialog and TargetSelected, and Added and
 * Report read the records that were sent. Dice and effect ids come from one scripted queue, so a
 * test must give them in the order the cast draws them. AreaAimTest skips the casting: it aims
 * spells with the targeting tool and compares the entities the tool collects.
 */
#include "spells/catalogue/PoolSpells.h"

#include "DamageSpellsScene.h"
#include "features/ElfAbilities.h"
#include "rules/Monster.h"
#include "support/ScriptedRandom.h"
#include "support/SpellScene.h"
#include "support/TestCreature.h"
#include "sync/StringMap.h"

#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::ScriptedRandom;
using testing::TestCreature;
using Strings = std::vector<std::string>;

// Durations count rounds and ranges count squares: 10 rounds are the minute that Sleep lasts, and
// at 5 ft a square its range of 18 is 90 ft.
std::vector<Spell> Catalogue() {
    Spell sleep = testing::SpellScene::Make({"Sleep", 1, {"Wizard"}});
    sleep.duration = 10;
    sleep.targetingOptions = {
        .chooseLocation = true, .range = 18, .areaSize = 8, .areaType = TargetOptions::AreaType::box};
    Spell spray = testing::SpellScene::Make({"Color Spray", 1, {"Wizard"}});
    spray.duration = 1;
    spray.targetingOptions = {
        .chooseLocation = true, .range = 3, .areaSize = 3, .areaType = TargetOptions::AreaType::cone};
    std::vector<Spell> spells{sleep, spray};
    // The vector holds copies of sleep and spray, so the loop takes references; a loop by value
    // would set the text on temporaries and lose it.
    for (Spell& spell : spells) {
        spell.higher_level = "More hit points a level.";
    }
    return spells;
}

// A wizard 5 (slots of the 1st to 3rd level) at (0, 0) and the creatures of the test's area.
class PoolSpellsTest : public ::testing::Test {
protected:
    PoolSpellsTest() {
        spells.scene.Connect();
        hero.mapId = "0";
        hero.intelligence = 16;
        // The square (0, 0) has its centre at (0.5, 0.5), which is where Color Spray's animation
        // has to start.
        hero.SetPositionInt({0, 0});
    }

    // The id is the name with "-1" added, so names must differ among creatures that are in the
    // scene together. Tests compare against these ids, such as "Ann-1".
    TestCreature& Creature(const std::string& name, int32_t hp) {
        TestCreature& creature = spells.scene.Make<TestCreature>(name + "-1", name);
        Place(creature, hp);
        return creature;
    }
    // Separate from Creature so that a Monster can be placed too. The current, new and maximum hit
    // points are all set alike, so the creature is unhurt whichever of them the spell reads.
    // Everyone shares one square, which leaves hit points and the order of choice to decide who is
    // taken first.
    void Place(Character& creature, int32_t hp) {
        creature.mapId = "0";
        creature.hp = creature.newHp = creature.hpMax = hp;
        creature.SetPositionInt({3, 0});
    }
    std::shared_ptr<PoolSpell> Make(const std::string& spellName) {
        const Spell* spell = spells.catalogue.Get(spellName);
        if (spell == nullptr) {
            ADD_FAILURE() << "no " << spellName;
            return nullptr;
        }
        // The cast gives nullptr when the catalogue makes an ability of another class, so a result
        // that is not null also proves the spell is a PoolSpell.
        return std::dynamic_pointer_cast<PoolSpell>(spell->GetAbility(hero.GetAbility<Spellcasting>()));
    }
    // Casts at the level on the creatures of the area, chosen in that order, at the point (3.5, 0.5);
    // the dice come up as given, and so many effects take hold.
    std::vector<ChangeData> Cast(PoolSpell& ability, int32_t level, const std::vector<Entity*>& chosen,
                                 std::initializer_list<int32_t> dice, int32_t effects) {
        ability.Plan();
        EXPECT_TRUE(spells.scene.dialog.IsShowing());
        // The buttons start at level 1 and are counted from 0, so level 2 is button 1.
        spells.scene.dialog.Press(static_cast<std::size_t>(level - 1));
        EXPECT_EQ(ability.castLevel, level);
        random.QueueInts(dice);
        for (int32_t i = 0; i < effects; ++i) {
            // Each effect that takes hold draws one more number, its id, after the dice. Two
            // effects need 100000001 and 100000002; with too few queued, the cast would draw from
            // an empty script.
            random.QueueInts({100000001 + i});
        }
        TargetSelection selection;
        selection.entities = chosen;
        selection.position = engine::Vector2{3.5f, 0.5f};
        ability.TargetSelected(&selection);
        // A cast that sent nothing becomes an empty list, which Added turns into no effects and
        // Report into a test failure.
        return spells.scene.TakeSent().value_or(std::vector<ChangeData>{});
    }
    // Each added effect as its bearer and name.
    static Strings Added(const std::vector<ChangeData>& changes) {
        Strings added;
        for (const ChangeData& change : changes) {
            if (auto effect = change.GetStringMap("add_effect")) {
                // A missing id or name becomes empty text, so a malformed record shows up as a
                // mismatch in the comparison.
                added.push_back(change.Get("entity_id").value_or("") + ": " +
                                effect->Get("name").value_or(""));
            }
        }
        return added;
    }
    // The caster's chat record: its message and its roll.
    static std::pair<std::string, std::string> Report(const std::vector<ChangeData>& changes) {
        for (const ChangeData& change : changes) {
            // The first chat line of the hero counts; lines of other entities are passed over.
            if (change.Get("type") == "chat" && change.Get("entity_id") == "hero-1") {
                return {change.Get("message").value_or(""), change.Get("rolls").value_or("")};
            }
        }
        ADD_FAILURE() << "no report";
        return {};
    }

    // Members are built in the order they are declared: the hero is made inside this scene, so
    // spells must stay above hero.
    testing::SpellScene spells{Catalogue()};
    PlayerCharacter& hero =
        spells.Hero({{CharacterClassManager::wizard(), 5, {{"prepared_spells", "Sleep,Color Spray"}}}});
    // One source serves the whole test, so several casts in a test draw from the same queue, each
    // after its own Cast has filled it.
    ScriptedRandom random;
};

TEST_F(PoolSpellsTest, ThePoolGrowsWithTheCastLevel) {
    struct Case {
        const char* spell;
        int32_t level;
        int32_t dice;
        const char* shortDescription;
    };
    // The counts fit two more dice for each level above the first: Color Spray at level 3 rolls 6
    // + 2 × 2 = 10 dice.
    const std::vector<Case> cases{
        {"Sleep", 1, 5, "put 5d8 hp of creatures to sleep"},
        {"Sleep", 2, 7, "put 7d8 hp of creatures to sleep"},
        {"Color Spray", 1, 6, "blind 6d10 hp of creatures for 1 round"},
        {"Color Spray", 3, 10, "blind 10d10 hp of creatures for 1 round"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.spell) + " at " + std::to_string(each.level));
        const auto ability = Make(each.spell);
        ASSERT_NE(ability, nullptr);
        // The level is set directly, without Plan or the dialog, because the number of dice and
        // the description are read from castLevel.
        ability->castLevel = each.level;
        EXPECT_EQ(ability->NumDice(), each.dice);
        EXPECT_EQ(ability->ShortDescription(), each.shortDescription);
    }
}

TEST_F(PoolSpellsTest, SleepSpendsThePoolOnTheWeakestFirstAndPassesWhomItNoLongerCovers) {
    // The creatures are made, and later chosen, with the strongest before the weaker ones, so the
    // expected order of Ann and then Bob can come from sorting by hit points alone.
    TestCreature& c = Creature("Cid", 12);
    TestCreature& b = Creature("Bob", 10);
    TestCreature& a = Creature("Ann", 8);
    // As many hit points as Bob, chosen after him: Bob goes first and takes the last of the pool.
    TestCreature& d = Creature("Dan", 10);
    const auto sleep = Make("Sleep");
    // A pool of 20: Ann leaves 12, Bob 2.
    const auto sent = Cast(*sleep, 1, {&c, &b, &a, &d}, {4, 4, 4, 4, 4}, 2);
    EXPECT_EQ(Added(sent), (Strings{"Ann-1: Sleep (Magical)", "Bob-1: Sleep (Magical)"}));
    const auto [message, rolls] = Report(sent);
    EXPECT_EQ(message, "cast <i>Sleep</i> and put Ann and Bob into a magical slumber.");
    // The prefix is enough to show that the five dice of level 1 are reported; the rest of the
    // roll text is left open.
    EXPECT_TRUE(rolls.starts_with("5d8")) << rolls;
    // The conditions are already on the creature here, without the test applying the sent records
    // itself.
    EXPECT_TRUE(a.Has({Condition::unconscious, Condition::prone}));
    EXPECT_FALSE(d.Has({Condition::unconscious}));
    // The sleep lasts the spell's minute and says what wakes the sleeper.
    for (const ChangeData& change : sent) {
        if (auto effect = change.GetStringMap("add_effect")) {
            EXPECT_EQ(effect->Get("totalDuration"), "10");
            EXPECT_EQ(effect->Get("durationRemaining"), "10");
            EXPECT_EQ(
                effect->Get("description"),
                "Under the effects of a magical sleep spell. Target is unconscious until the spell ends, "
                "they take damage, or someone uses an action to shake or slap the sleeper awake.");
        }
    }
}

TEST_F(PoolSpellsTest, SleepPassesTheCreaturesItCannotTouchWithoutSpendingThePool) {
    // The creature's features hold a pointer to this data, and the fixture with its scene is
    // destroyed after the test body has ended. Being static, the data is still there at that
    // point.
    static const ConditionAdvantageAbility::Data notFey{"Keen Senses", {Condition::charmed}};
    struct Case {
        const char* what;
        // The functions take a Character, and some cast it down to TestCreature. That holds
        // because the loop passes them nothing but what Creature returns.
        std::function<void(Character&)> make;
    };
    const std::vector<Case> cases{
        {"asleep already",
         [](Character& c) {
             // The condition goes into newConditions alone, and that is enough for the spell to
             // pass the creature over.
             c.newConditions.Insert(Condition::unconscious);
         }},
        {"an elf",
         [](Character& c) {
             static_cast<TestCreature&>(c).features.push_back(&ElfAbilities::feyAncestry);
         }},
        {"immune to charm",
         [](Character& c) {
             static_cast<TestCreature&>(c).immunities = {Condition::charmed};
         }},
        {"immune to sleep",
         [](Character& c) {
             static_cast<TestCreature&>(c).immunities = {Condition::unconscious};
         }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        TestCreature& weakest = Creature(std::string("Weak ") + each.what, 5);
        each.make(weakest);
        TestCreature& next = Creature(std::string("Next ") + each.what, 10);
        // A pool of 10: spent on the weakest it would not cover the next.
        const auto sent = Cast(*Make("Sleep"), 1, {&weakest, &next}, {2, 2, 2, 2, 2}, 1);
        EXPECT_EQ(Added(sent), (Strings{next.id + ": Sleep (Magical)"}));
        // Both creatures leave the scene before the next case adds its own pair.
        spells.scene.open.models.DeleteEntity(weakest.id);
        spells.scene.open.models.DeleteEntity(next.id);
    }
    // An undead monster likewise; a creature that only resists charm is still put to sleep.
    Monster& zombie = spells.scene.Make<Monster>("zombie-1", "Zombie");
    zombie.type = "undead";
    // With 5 hit points the zombie comes before Keen. Were it charged to the pool of 10, 5 would
    // be left, too few for Keen's 10.
    Place(zombie, 5);
    TestCreature& keen = Creature("Keen", 10);
    keen.features.push_back(&notFey);
    const auto sent = Cast(*Make("Sleep"), 1, {&zombie, &keen}, {2, 2, 2, 2, 2}, 1);
    EXPECT_EQ(Added(sent), (Strings{"Keen-1: Sleep (Magical)"}));
}

TEST_F(PoolSpellsTest, APoolBelowEveryoneHasNoEffectYetSpendsTheSlot) {
    TestCreature& ogre = Creature("Ogre", 59);
    // Seven eights make 56, the most that 7d8 can give, and still 3 short of the ogre's 59. No
    // effect takes hold, so no id is queued.
    const auto sent = Cast(*Make("Sleep"), 2, {&ogre}, {8, 8, 8, 8, 8, 8, 8}, 0);
    EXPECT_TRUE(Added(sent).empty());
    EXPECT_EQ(Report(sent).first, "cast <i>Sleep</i> at level 2 but it did not have any effect.");
    // Stays empty if no record carries the hero's variables, and the comparison below then fails.
    std::string slots;
    for (const ChangeData& change : sent) {
        if (change.Get("entity_id") == "hero-1" && change.GetStringMap("variables")) {
            slots = change.GetStringMap("variables")->Get("used_spell_slots").value_or("");
        }
    }
    // The places stand for slot levels from the 1st up, so the 1 in second place is the spent
    // 2nd-level slot.
    EXPECT_EQ(slots, "0,1,0,0,0,0,0,0,0");
}

TEST_F(PoolSpellsTest, ColorSprayBlindsThoseNotAlreadyBlindOrDownAndSpraysTowardThePoint) {
    // The three who must be passed over have the fewest hit points, so they would be the first to
    // be blinded if the spell did not check them. Even with them the total is 1 + 2 + 3 + 20 + 30
    // = 56, within the pool.
    TestCreature& blind = Creature("Blind", 1);
    blind.newConditions.Insert(Condition::blinded);
    TestCreature& down = Creature("Down", 2);
    down.newConditions.Insert(Condition::unconscious);
    TestCreature& eyeless = Creature("Eyeless", 3);
    eyeless.immunities = {Condition::blinded};
    TestCreature& ann = Creature("Ann", 20);
    TestCreature& bob = Creature("Bob", 30);
    // A pool of 60 at level 1 covers everyone: only who is eligible counts.
    const auto sent =
        Cast(*Make("Color Spray"), 1, {&bob, &blind, &down, &eyeless, &ann}, {10, 10, 10, 10, 10, 10}, 2);
    EXPECT_EQ(Added(sent), (Strings{"Ann-1: Blinded (Color Spray)", "Bob-1: Blinded (Color Spray)"}));
    EXPECT_EQ(Report(sent).first, "cast <i>Color Spray</i> and blinded Ann and Bob");
    EXPECT_TRUE(ann.Has({Condition::blinded}));
    // The spray starts at the caster's centre, heading east toward the point, before the line.
    std::vector<std::string> animations;
    for (const ChangeData& change : sent) {
        // The search stops at the first chat line, so a spray sent after it would be missing from
        // the list and fail the test.
        if (change.Get("type") == "chat") {
            break;
        }
        if (change.Get("animation_type") == "colorSpray") {
            // East is 90 degrees: the aim at (3.5, 0.5) lies level with the caster's centre at
            // (0.5, 0.5).
            EXPECT_EQ(change.Get("angle"), "90");
            EXPECT_EQ(change.Get("position"), "0.5,0.5");
            animations.push_back("colorSpray");
        }
    }
    EXPECT_EQ(animations, Strings{"colorSpray"});
}

// The build's catalogue on the board: an area at a point takes the creatures in it, not the
// things lying beside them.
class AreaAimTest : public testing::DamageSpellsTest {};

TEST_F(AreaAimTest, TheAreaSpellsTakeOnlyTheCreaturesInside) {
    struct Case {
        const char* spell;
        int32_t level;
        Vector2Int creature;
        Vector2Int thing;
        Vector2 point;
    };
    const std::vector<Case> cases{
        {"Sleep", 1, {10, 10}, {11, 10}, {10.5f, 10.5f}},
        {"Hypnotic Pattern", 3, {10, 10}, {11, 10}, {10.5f, 10.5f}},
        // The cone runs east from the hero at (2, 2).
        {"Color Spray", 1, {4, 2}, {3, 2}, {5.5f, 2.5f}},
    };
    int32_t made = 0;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.spell);
        // The number runs through the cases, so each goblin and chest gets an id that no earlier
        // case has used.
        const std::string n = std::to_string(++made);
        TestCreature& goblin = Creature("20000000" + n, "Goblin " + n, each.creature);
        // The chest lies next to the goblin or, for the cone, between the hero and the goblin. It
        // is inside the reach of the area, so being a thing is what must keep it out.
        Entity& chest = Thing("30000000" + n, each.thing, 10);
        const auto ability = Make<SpellAbility>(each.spell);
        ability->Plan();
        // A question about the cast level may come first. Its first button is pressed, and the
        // check that follows holds the result to the level in the table.
        if (dialog.IsShowing()) {
            dialog.Press(0);
        }
        ASSERT_EQ(ability->castLevel, each.level);
        ASSERT_TRUE(TargetSelector::Enabled());
        targeting.Click(each.point);
        EXPECT_EQ(targeting.Targets(), std::vector<Entity*>{&goblin});
        // The tool's targets are pointers to entities, so the aim is ended while the goblin still
        // exists.
        targeting.Cancel();
        scene.open.models.DeleteEntity(goblin.id);
        scene.open.models.DeleteEntity(chest.id);
    }
}

} // namespace
} // namespace talemoot
