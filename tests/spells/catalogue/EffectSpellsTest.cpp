/*
 * Besides checking target counts and class flags, these tests cast effect spells step by step as a
 * user would and check the records each cast sends. An ability comes from a small hand-built
 * catalogue, the level dialog is answered, targets are chosen, and chat lines and added effects
 * are read back from the records. Dice and effect ids come from one scripted queue, so its numbers
 * must stand in the order the cast draws them: for each target a save roll, if the spell has one,
 * then an effect id unless it saved, and last the id of the concentration effect.
 */
#include "spells/catalogue/EffectSpells.h"

#include "play/ConditionEffects.h"
#include "play/TargetSelector.h"
#include "screens/common/FlashView.h"
#include "support/Records.h"
#include "support/ScriptedRandom.h"
#include "support/SpellScene.h"
#include "support/TestCreature.h"
#include "sync/StringMap.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::ScriptedRandom;
using testing::TestCreature;
using Strings = std::vector<std::string>;

// Apart from name and level, the spells share the same data, so a difference in the results comes
// from the class behind the spell. All are listed for Cleric because the hero has that class
// alone.
std::vector<Spell> Catalogue() {
    const std::vector<testing::SpellScene::Entry> entries{
        {"Bane", 1, {"Cleric"}},
        {"Bless", 1, {"Cleric"}},
        {"Blindness/Deafness", 2, {"Cleric"}},
        {"Charm Person", 1, {"Cleric"}},
        {"Hold Person", 2, {"Cleric"}},
        {"Hold Monster", 5, {"Cleric"}},
        {"Hypnotic Pattern", 3, {"Cleric"}},
        {"Longstrider", 1, {"Cleric"}},
        {"Invisibility", 2, {"Cleric"}},
        {"Greater Invisibility", 4, {"Cleric"}},
        {"Jump", 1, {"Cleric"}},
        {"Water Breathing", 3, {"Cleric"}},
        {"Disguise Self", 1, {"Cleric"}},
        {"Guidance", 0, {"Cleric"}},
        {"Resistance", 0, {"Cleric"}},
        {"Shield of Faith", 1, {"Cleric"}},
        {"Water Walk", 3, {"Cleric"}},
    };
    std::vector<Spell> spells;
    for (const auto& entry : entries) {
        Spell spell = testing::SpellScene::Make(entry);
        // Comes back as the text "10" in an added effect's totalDuration.
        spell.duration = 10;
        // Makes a cast that affects someone add one more effect, "Concentrating on - " and the
        // spell's name, after those of the targets.
        spell.concentration = true;
        // The colon and semicolon are there on purpose: the Disguise Self marker is expected to
        // show each as a space, which together with the space already after it gives two in a row.
        spell.longDescription = entry.name + ": it holds; then it ends.";
        spell.higher_level = "One more creature a level.";
        // One target is the base that the classes raise: any higher count in a test, such as 3 for
        // Bane at 1st level, cannot have come from this data.
        spell.targetingOptions.numTargets = 1;
        spell.targetingOptions.range = 30;
        spells.push_back(std::move(spell));
    }
    return spells;
}

// A cleric 13 (slots up to 7th level, save DC 8 + 5 + 3) among goblins in a row, each a square
// further east.
class EffectSpellsTest : public ::testing::Test {
protected:
    // The members are all built before this body runs, so the scene, the hero and the eight empty
    // goblin slots exist by now.
    EffectSpellsTest() {
        spells.scene.Connect();
        hero.mapId = "0";
        hero.wisdom = 16;
        for (std::size_t i = 0; i < goblins.size(); ++i) {
            TestCreature& goblin =
                spells.scene.Make<TestCreature>("gob-" + std::to_string(i), "Goblin " + std::to_string(i));
            goblin.mapId = "0";
            // Goblin i stands at x = i + 1, so the distance between two goblins in squares is the
            // difference of their indexes. The hold test depends on this: 0 and 6 are 6 squares
            // apart, 0 and 7 are 7.
            goblin.SetPositionInt({static_cast<int32_t>(i) + 1, 0});
            goblins[i] = &goblin;
        }
    }

    // The registry's class for the catalogue's spell.
    std::shared_ptr<SpellAbility> Make(const std::string& spellName) {
        // Looks in the catalogue and not in the hero's prepared list, so Greater Invisibility,
        // Guidance, Resistance and Disguise Self can be cast although they are not prepared.
        const Spell* spell = spells.catalogue.Get(spellName);
        if (spell == nullptr) {
            // ASSERT macros return without a value and cannot be used in a function that returns
            // one, so the failure is recorded here and the caller gets a null pointer.
            ADD_FAILURE() << "no " << spellName;
            return nullptr;
        }
        return spell->GetAbility(hero.GetAbility<Spellcasting>());
    }
    // Casts at that level (a button of the level dialog) on those targets.
    std::optional<std::vector<ChangeData>> Cast(SpellAbility& ability, int32_t level,
                                                const std::vector<Entity*>& targets) {
        // Plan has to come first because it opens the level dialog; aiming works only once the
        // level is chosen. The result is empty when the cast sent nothing.
        ability.Plan();
        // Level 0 stands for a cantrip, which has no level to choose and so no button to press.
        if (level > 0) {
            PressLevel(ability, level);
        }
        return spells.AimAt(targets);
    }
    void PressLevel(const SpellAbility& ability, int32_t level) {
        ASSERT_TRUE(spells.scene.dialog.IsShowing());
        // The buttons begin at the spell's own level, so the index is the difference: Hold Person,
        // a 2nd-level spell, cast at 4th is button 4 - 2 = 2. A level below the spell's own would
        // wrap round to a huge index.
        spells.scene.dialog.Press(static_cast<std::size_t>(level - ability.spell->level));
        ASSERT_EQ(ability.castLevel, level);
    }
    static Strings Chat(const std::vector<ChangeData>& changes) {
        return testing::SpellScene::ChatLines(changes);
    }
    // Each added effect's record.
    static std::vector<StringMap> Added(const std::vector<ChangeData>& changes) {
        // Keeps the order of sending, which the tests rely on when they take added[0] as the first
        // target's effect and the last entry as the concentration effect.
        std::vector<StringMap> added;
        for (const ChangeData& change : changes) {
            if (auto effect = change.GetStringMap("add_effect")) {
                added.push_back(*effect);
            }
        }
        return added;
    }
    static Strings Names(const std::vector<ChangeData>& changes) {
        Strings names;
        for (const StringMap& effect : Added(changes)) {
            names.push_back(effect.Get("name").value_or(""));
        }
        return names;
    }

    // Must stay the first member: flash and hero are made from it, and members are initialised in
    // the order of their declaration.
    testing::SpellScene spells{Catalogue()};
    FlashView& flash = spells.scene.env.scene.Create<FlashView>();
    PlayerCharacter& hero = spells.Hero(
        {{CharacterClassManager::cleric(),
          13,
          {{"prepared_spells",
            "Bane,Bless,Blindness/Deafness,Charm Person,Hold Person,Hold Monster,"
            "Hypnotic Pattern,Longstrider,Invisibility,Jump,Water Breathing,Shield of Faith,Water Walk"}}}});
    // Sized here and filled by the constructor, which loops over this size. The entries are plain
    // pointers to creatures made by the scene.
    std::vector<TestCreature*> goblins = std::vector<TestCreature*>(8);
};

// The count grows by one for each level above the spell's own: Bane at 3rd level gives 3 + (3 - 1)
// = 5, Hold Person at 4th gives 1 + (4 - 2) = 3.
TEST_F(EffectSpellsTest, TheNumberOfTargetsFollowsTheCastLevelInACopyOfTheSharedOptions) {
    struct Case {
        const char* spell;
        int32_t level;
        int32_t targets;
    };
    const std::vector<Case> cases{
        {"Bane", 1, 3},
        {"Bane", 3, 5},
        {"Bless", 1, 3},
        {"Bless", 3, 5},
        {"Blindness/Deafness", 2, 1},
        {"Blindness/Deafness", 4, 3},
        {"Hold Person", 2, 1},
        {"Hold Person", 4, 3},
        {"Hold Monster", 5, 1},
        {"Hold Monster", 7, 3},
        {"Charm Person", 2, 2},
        {"Longstrider", 3, 3},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.spell) + " at " + std::to_string(each.level));
        const auto ability = Make(each.spell);
        ASSERT_NE(ability, nullptr);
        // Set directly, without Plan and its dialog, since only the computed options matter here.
        ability->castLevel = each.level;
        const TargetOptions& options = ability->TargetingOptions();
        EXPECT_EQ(options.numTargets, each.targets);
        EXPECT_EQ(options.range, 30);
        // The raised count must live in an object of its own. Written into the spell's options, it
        // would remain there for later casts, and the next line checks that they still hold 1.
        EXPECT_NE(&options, &ability->spell->targetingOptions);
        EXPECT_EQ(ability->spell->targetingOptions.numTargets, 1);
    }
}

// Harmful is not the same as asking for a save: Bane's targets roll one, yet it is expected to
// answer false. A row without a short description leaves that text unchecked.
TEST_F(EffectSpellsTest, EachSpellIsItsClassWithItsFriendlinessAndShortDescription) {
    struct Case {
        const char* spell;
        bool harmful;
        std::optional<std::string> shortDescription;
    };
    const std::vector<Case> cases{
        {"Bane", false, std::nullopt},
        {"Bless", false, std::nullopt},
        {"Hold Person", true, std::nullopt},
        {"Charm Person", true, std::nullopt},
        {"Hypnotic Pattern", true, std::nullopt},
        {"Longstrider", false, std::nullopt},
        {"Invisibility", false, "turn a nearby creature invisible"},
        {"Greater Invisibility", false, "turn a nearby creature invisible"},
        {"Jump", false, std::nullopt},
        {"Disguise Self", false, std::nullopt},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.spell);
        const auto ability = Make(each.spell);
        ASSERT_NE(dynamic_cast<EffectSpellAbility*>(ability.get()), nullptr);
        EXPECT_EQ(ability->Harmful(), each.harmful);
        if (each.shortDescription) {
            EXPECT_EQ(ability->ShortDescription(), each.shortDescription);
        }
    }
    // Both spells share one class and differ only in its greater flag, so the class check above
    // could not tell them apart.
    const auto plain = std::dynamic_pointer_cast<Invisibility>(Make("Invisibility"));
    const auto greater = std::dynamic_pointer_cast<Invisibility>(Make("Greater Invisibility"));
    ASSERT_TRUE(plain && greater);
    EXPECT_FALSE(plain->greater);
    EXPECT_TRUE(greater->greater);
}

TEST_F(EffectSpellsTest, BaneTargetsSaveWithCharisma) {
    // Both roll 8 against DC 16: Charisma +8 saves, Charisma 10 fails; a Wisdom save would fail both.
    goblins[0]->charisma = 30;
    ScriptedRandom random;
    // Only Goblin 1 fails, so two ids follow the two rolls: one for its Bane effect and one for
    // the caster's concentration.
    random.QueueInts({8, 8, 100000001, 100000002});
    const auto bane = Make("Bane");
    const auto sent = Cast(*bane, 1, {goblins[0], goblins[1]});
    ASSERT_TRUE(sent);
    EXPECT_EQ(Chat(*sent), (Strings{"hero-1: cast <i>Bane</i> on Goblin 0 and Goblin 1.",
                                    "gob-0: saved against <i>Bane</i>.",
                                    "gob-1: failed their save against <i>Bane</i>."}));
    EXPECT_EQ(Names(*sent), (Strings{"Bane", "Concentrating on - Bane"}));
}

TEST_F(EffectSpellsTest, BlindnessDeafnessAsksWhichBeforeTheCastAndGivesThatCondition) {
    struct Case {
        std::size_t button;
        const char* name;
    };
    for (const Case& each : {Case{0, "Blinded"}, Case{1, "Deafened"}}) {
        SCOPED_TRACE(each.name);
        const auto spell = Make("Blindness/Deafness");
        // Two dialogs follow each other: first the condition, then the level. Targeting must stay
        // off until both are answered.
        spell->Plan();
        ASSERT_TRUE(spells.scene.dialog.IsShowing());
        EXPECT_EQ(spells.scene.dialog.Message(), "");
        EXPECT_EQ(spells.scene.dialog.Buttons(), (Strings{"Blindness", "Deafness"}));
        EXPECT_FALSE(spells.scene.dialog.VerticalButtons());
        // A click beside the dialog must not dismiss it, because the spell cannot go on without a
        // condition.
        spells.scene.dialog.CancelOnBackground();
        ASSERT_TRUE(spells.scene.dialog.IsShowing());
        spells.scene.dialog.Press(each.button);
        ASSERT_FALSE(TargetSelector::Enabled());
        ScriptedRandom random;
        // The roll of 2 fails the Constitution save against DC 16; the ids are for the condition
        // and the concentration.
        random.QueueInts({2, 100000001, 100000002});
        PressLevel(*spell, 2);
        const auto sent = spells.AimAt({goblins[0]});
        ASSERT_TRUE(sent);
        const auto added = Added(*sent);
        ASSERT_EQ(added.size(), 2u);
        EXPECT_EQ(added[0].Get("name"), each.name);
        EXPECT_EQ(added[0].Get("save_dc"), "16");
        EXPECT_EQ(added[0].Get("save_type"), "Constitution");
        EXPECT_EQ(added[0].GetBool("save_at_end_of_turn"), true);
        EXPECT_EQ(added[0].Get("totalDuration"), "10");
    }
    // An answer after the caster left the game casts nothing.
    Make("Blindness/Deafness")->Plan();
    // This has to stay at the end of the test, since the hero is removed from the game here and
    // nothing can be cast afterwards.
    spells.scene.open.models.DeleteEntity(hero.id);
    spells.scene.dialog.Press(0);
    EXPECT_FALSE(TargetSelector::Enabled());
    EXPECT_FALSE(spells.scene.dialog.IsShowing());
}

TEST_F(EffectSpellsTest, HoldSpellsHoldOnlyTargetsWithinThirtyFeetOfTheFirst) {
    ScriptedRandom random;
    // The third goblin stands 7 squares from the first: nothing is sent, no slot spent.
    const auto hold = Make("Hold Person");
    // No numbers are queued yet, as the distance check is expected to refuse the cast before any
    // die is rolled. Three targets are allowed at 4th level, so only the distance can be the
    // reason.
    EXPECT_FALSE(Cast(*hold, 4, {goblins[0], goblins[1], goblins[7]}));
    EXPECT_EQ(flash.Text(), "Targets must be within 30ft of each other.");

    // 6 squares is close enough; the effect is paralysis with a Wisdom save each turn.
    random.QueueInts({2, 100000001, 2, 100000002, 2, 100000003, 100000004});
    // The same ability is planned again after the refusal, so a refused cast must leave it usable.
    const auto sent = Cast(*hold, 4, {goblins[0], goblins[1], goblins[6]});
    ASSERT_TRUE(sent);
    EXPECT_EQ(Names(*sent),
              (Strings{"Hold Person", "Hold Person", "Hold Person", "Concentrating on - Hold Person"}));
    const auto added = Added(*sent);
    EXPECT_EQ(added[0].Get("save_type"), "Wisdom");
    EXPECT_EQ(added[0].Get("save_dc"), "16");
    EXPECT_EQ(added[0].GetBool("save_at_end_of_turn"), true);

    random.QueueInts({2, 100000011, 100000012});
    const auto monster = Make("Hold Monster");
    const auto held = Cast(*monster, 5, {goblins[0]});
    ASSERT_TRUE(held);
    EXPECT_EQ(Names(*held), (Strings{"Hold Monster", "Concentrating on - Hold Monster"}));

    // Nothing selected: there is no first target to measure from.
    hold->Plan();
    // At 2nd level one target is allowed, but none is picked before Use. The distance check must
    // cope with the empty list and leave the answer to the usual message.
    PressLevel(*hold, 2);
    spells.scene.open.targeting.Use();
    EXPECT_EQ(spells.scene.dialog.Message(), "No target was selected.");
    EXPECT_FALSE(spells.scene.TakeSent());
}

TEST_F(EffectSpellsTest, HypnoticPatternPlaysOnceAtThePointAndConcentratesOnTheCharmedOnly) {
    const auto pattern = Make("Hypnotic Pattern");
    pattern->Plan();
    PressLevel(*pattern, 3);
    // The selection is built by hand and passed straight to the ability, because this spell needs
    // a point as well as the entities, while the Cast helper takes only entities.
    TargetSelection selection;
    selection.entities = {goblins[0], goblins[1]};
    selection.position = engine::Vector2{1.5f, 0.5f};
    ScriptedRandom random;
    // Goblin 0 saves (Wisdom 30), goblin 1 fails.
    goblins[0]->wisdom = 30;
    random.QueueInts({8, 8, 100000001, 100000002});
    pattern->TargetSelected(&selection);
    const auto sent = spells.scene.TakeSent();
    ASSERT_TRUE(sent);
    std::size_t patterns = 0;
    for (const std::string& line : testing::RecordLines(*sent)) {
        // Counts the records that mention the animation. One for each target would give 2 here.
        patterns += line.find("hypnoticPattern") != std::string::npos ? 1u : 0u;
    }
    EXPECT_EQ(patterns, 1u);
    EXPECT_EQ(Chat(*sent), (Strings{"hero-1: cast <i>Hypnotic Pattern</i> on Goblin 0 and Goblin 1.",
                                    "gob-0: saved against <i>Hypnotic Pattern</i>.",
                                    "gob-1: failed their save against <i>Hypnotic Pattern</i>."}));
    const auto added = Added(*sent);
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0].Get("name"), "Hypnotic Pattern");
    // The concentration effect names its dependants by id. Goblin 0 saved and drew none, so the
    // first id in the queue belongs to Goblin 1's effect and is the only one listed.
    EXPECT_EQ(added[1].Get("childEffects"), "100000001");
}

TEST_F(EffectSpellsTest, CharmPersonSavesWithAdvantageAgainstCharm) {
    ScriptedRandom random;
    // 12 + 0 misses DC 16; advantage against charm rolls again and keeps the 18.
    random.QueueInts({12, 12, 18});
    // The creature keeps only a pointer to this data, so it is static and outlives the creature.
    static const ConditionAdvantageAbility::Data steady{"Steady", {Condition::charmed}};
    goblins[0]->features.push_back(&steady);
    const auto charm = Make("Charm Person");
    const auto sent = Cast(*charm, 1, {goblins[0]});
    ASSERT_TRUE(sent);
    EXPECT_EQ(Chat(*sent).back(), "gob-0: saved against <i>Charm Person</i>.");
    EXPECT_TRUE(Added(*sent).empty());
}

// Casts on the hero itself, which the chat line calls "self". No save is rolled, so the two queued
// numbers are both ids, for the effect and the concentration.
TEST_F(EffectSpellsTest, EachSpellPutsItsOwnEffectOnTheTarget) {
    struct Case {
        const char* spell;
        int32_t level;
        const char* effect;
        // The marker's text; none for an effect of the catalogue, whose text is its own.
        std::optional<std::string> description = std::nullopt;
    };
    const std::vector<Case> cases{
        {"Bless", 1, "Blessed"},
        {"Longstrider", 1, "Longstrider"},
        {"Invisibility", 2, "Invisible"},
        {"Greater Invisibility", 4, "Invisible"},
        {"Guidance", 0, "Guidance"},
        {"Resistance", 0, "Resistance"},
        {"Shield of Faith", 1, "Shield of Faith"},
        {"Water Walk", 3, "Water Walk"},
        {"Jump", 1, "Jump", "Jump distance is tripled."},
        {"Water Breathing", 3, "Water Breathing",
         "Can breath underwater.  Retains normal breathing pattern."},
        {"Disguise Self", 1, "Disguise Self", "Disguise Self  it holds  then it ends."},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.spell);
        ScriptedRandom random;
        random.QueueInts({100000001, 100000002});
        const auto ability = Make(each.spell);
        const auto sent = Cast(*ability, each.level, {&hero});
        ASSERT_TRUE(sent);
        EXPECT_EQ(Chat(*sent).front(), "hero-1: cast <i>" + std::string(each.spell) + "</i> on self.");
        const auto added = Added(*sent);
        ASSERT_FALSE(added.empty());
        EXPECT_EQ(added[0].Get("name"), each.effect);
        EXPECT_EQ(added[0].Get("totalDuration"), "10");
        // Converted to std::string because comparing two const char pointers would compare
        // addresses and not text.
        if (std::string(each.effect) == "Invisible") {
            EXPECT_EQ(added[0].GetBool("greater"), std::string(each.spell) == "Greater Invisibility");
        }
        if (each.description) {
            EXPECT_EQ(added[0].Get("description"), each.description);
            EXPECT_EQ(added[0].GetBool("message_on_end"), true);
        }
    }
}

} // namespace
} // namespace talemoot
