/*
 * Checks spells that put an effect on their targets, from the cast report to the end of the
 * effects. A cast is planned and aimed, and the sent records are then reduced to chat lines or
 * added effects for comparison. Where the spell allows a save, failures alone receive the effect,
 * and a concentration spell then also puts an effect on the caster that lists the others as its
 * children. Saves and effect ids are drawn from the same scripted numbers, so the queue must
 * follow the order target by target, with the concentration's id last.
 */
#include "spells/EffectSpellAbility.h"

#include "play/ConditionEffects.h"
#include "play/TargetSelector.h"
#include "rules/Door.h"
#include "spells/GenericEffectSpellAbility.h"
#include "support/EffectRecords.h"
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

// Adapts the shared catalogue to these tests: three targets are needed for the longest report, and
// the duration and description are read back from the added effects.
std::vector<Spell> Catalogue() {
    std::vector<Spell> spells = testing::SpellScene::Catalogue();
    for (Spell& spell : spells) {
        spell.duration = 10;
        // The colon and the semicolon are there on purpose: each arrives as a space in the
        // effect's description, which leaves the double spaces expected below.
        spell.longDescription = spell.name + ": it holds; then it ends.";
        // Bless alone needs concentration, so casting Sanctuary adds nothing to the caster beyond
        // what it receives as a target.
        spell.concentration = spell.name == "Bless";
        spell.targetingOptions.numTargets = 3;
        spell.targetingOptions.range = 12;
    }
    return spells;
}

// Holds each target that fails a Wisdom save paralyzed.
class HoldSpell final : public EffectSpellAbility {
public:
    HoldSpell(const Spell& castSpell, std::shared_ptr<Spellcasting> feature)
        : EffectSpellAbility(castSpell, std::move(feature)) {
        // Switches on the saving throw; the plain GenericEffectSpellAbility casts below roll none.
        saved = true;
        saveType = AbilityType::Wisdom;
    }
    // Returns a new object with each call and gives its ownership to the caller, so no two bearers
    // share one effect. Its condition also matters to the save, since a bonus against paralysis
    // applies there.
    std::unique_ptr<Effect> GetEffect() const override {
        return std::make_unique<ConditionEffect>(Condition::paralyzed, 0);
    }
};

class EffectSpellAbilityTest : public ::testing::Test {
protected:
    EffectSpellAbilityTest() {
        spells.scene.Connect();
        hero.mapId = "0";
        // Save DC 8 + 2 + 3.
        hero.wisdom = 16;
    }

    // Yields null after recording a failure if the hero cannot cast or the catalogue lacks the
    // spell, so callers assert on the result before using it.
    template <typename T> std::shared_ptr<T> Make(const std::string& spellName) {
        const auto feature = hero.GetAbility<Spellcasting>();
        const Spell* spell = spells.catalogue.Get(spellName);
        if (!feature || !spell) {
            // Fatal assertions need a function returning void, so the failure is recorded and null
            // is returned instead.
            ADD_FAILURE() << "no feature or no " << spellName;
            return nullptr;
        }
        return std::make_shared<T>(*spell, feature);
    }
    std::optional<std::vector<ChangeData>> Cast(SpellAbility& ability, const std::vector<Entity*>& targets) {
        ability.Plan();
        return spells.AimAt(targets);
    }
    static Strings Chat(const std::vector<ChangeData>& changes) {
        return testing::SpellScene::ChatLines(changes);
    }
    // Each added effect as its bearer, its name and its children.
    static Strings Added(const std::vector<ChangeData>& changes) {
        // The caster's concentration is an added effect too and appears here with the ids of the
        // effects it holds. An effect that holds nothing shows empty brackets.
        Strings added;
        for (const ChangeData& change : changes) {
            if (auto effect = change.GetStringMap("add_effect")) {
                added.push_back(change.Get("entity_id").value_or("") + " " +
                                effect->Get("name").value_or("") + " [" +
                                effect->Get("childEffects").value_or("") + "]");
            }
        }
        return added;
    }

    // Must stay above the hero and the creatures, which are references obtained from it during
    // initialisation.
    testing::SpellScene spells{Catalogue()};
    PlayerCharacter& hero =
        spells.Hero({{CharacterClassManager::cleric(), 1, {{"prepared_spells", "Bless,Sanctuary"}}}});
    TestCreature& ann = spells.scene.Make<TestCreature>("ann-1", "Ann");
    TestCreature& bob = spells.scene.Make<TestCreature>("bob-1", "Bob");
    // The < in the name must reach the chat as <lt>, so that it cannot be taken for markup like
    // the <i> around spell names.
    TestCreature& cid = spells.scene.Make<TestCreature>("cid-1", "Cid <3");
};

TEST_F(EffectSpellAbilityTest, TheReportNamesSelfOrTheTargetsAndEachGetsThePlainMarker) {
    struct Case {
        const char* what;
        std::vector<Entity*> targets;
        std::string report;
        Strings bearers;
    };
    // The caster is called self when it is the sole target, but goes by its name among others. Two
    // names are joined with "and"; three take commas, including one before the "and".
    const std::vector<Case> cases{
        {"the caster alone", {&hero}, "hero-1: cast <i>Sanctuary</i> on self.", {"hero-1"}},
        {"two", {&ann, &hero}, "hero-1: cast <i>Sanctuary</i> on Ann and Hero.", {"ann-1", "hero-1"}},
        {"three",
         {&ann, &bob, &cid},
         "hero-1: cast <i>Sanctuary</i> on Ann, Bob, and Cid <lt>3.",
         {"ann-1", "bob-1", "cid-1"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        ScriptedRandom random;
        for (std::size_t i = 0; i < each.targets.size(); ++i) {
            // No save is rolled for Sanctuary, so the numbers drawn are the effect ids, one for
            // each target.
            random.QueueInts({100000001 + static_cast<int32_t>(i)});
        }
        const auto sanctuary = Make<GenericEffectSpellAbility>("Sanctuary");
        ASSERT_NE(sanctuary, nullptr);
        const auto sent = Cast(*sanctuary, each.targets);
        ASSERT_TRUE(sent);
        EXPECT_EQ(Chat(*sent), Strings{each.report});
        Strings bearers;
        for (const ChangeData& change : *sent) {
            if (auto effect = change.GetStringMap("add_effect")) {
                bearers.push_back(change.Get("entity_id").value_or(""));
                EXPECT_EQ(effect->Get("name"), "Sanctuary");
                EXPECT_EQ(effect->Get("description"), "Sanctuary  it holds  then it ends.");
                EXPECT_EQ(effect->Get("totalDuration"), "10");
                EXPECT_EQ(effect->GetBool("message_on_end"), true);
            }
        }
        EXPECT_EQ(bearers, each.bearers);
    }
}

TEST_F(EffectSpellAbilityTest, OnlyTheEffectsOfFailedSavesAreAddedAndConcentratedOn) {
    struct Case {
        const char* what;
        int32_t annDie;
        int32_t bobDie;
        Strings saves;
        Strings added;
    };
    // The difficulty is 8 + 2 + 3 = 13, so 13 just saves and 12 just fails. When both save, there
    // is nothing to hold and the caster gets no concentration.
    const std::vector<Case> cases{
        {"Ann saves, Bob fails",
         13,
         12,
         {"ann-1: saved against <i>Bless</i>.", "bob-1: failed their save against <i>Bless</i>."},
         {"bob-1 Paralyzed []", "hero-1 Concentrating on - Bless [100000001]"}},
        {"both save",
         20,
         13,
         {"ann-1: saved against <i>Bless</i>.", "bob-1: saved against <i>Bless</i>."},
         {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        ScriptedRandom random;
        random.QueueInts({each.annDie, each.bobDie});
        // Ids are drawn only if an effect is added: here one for Bob's paralysis and one for the
        // concentration that names it.
        if (!each.added.empty()) {
            random.QueueInts({100000001, 100000002});
        }
        const auto hold = Make<HoldSpell>("Bless");
        ASSERT_NE(hold, nullptr);
        const auto sent = Cast(*hold, {&ann, &bob});
        ASSERT_TRUE(sent);
        Strings expected{"hero-1: cast <i>Bless</i> on Ann and Bob."};
        expected.insert(expected.end(), each.saves.begin(), each.saves.end());
        EXPECT_EQ(Chat(*sent), expected);
        EXPECT_EQ(Added(*sent), each.added);
    }
}

// The link works in both directions: ending the concentration ends all it holds, and ending the
// last held effect ends the concentration.
TEST_F(EffectSpellAbilityTest, TheConcentrationAndTheEffectsItHoldsEndTogether) {
    const auto removed = [](const std::vector<ChangeData>& changes) {
        Strings ids;
        for (const ChangeData& change : changes) {
            if (auto id = change.Get("remove_effect")) {
                ids.push_back(*id);
            }
        }
        return ids;
    };
    const auto hold = Make<HoldSpell>("Bless");
    // Both fail, each effect taking its id after its save; the concentration takes the last.
    const auto castOnBoth = [&](int32_t firstId) {
        ScriptedRandom random;
        // Drawn as Ann's save, her effect's id, Bob's save, his effect's id, then the
        // concentration's id.
        random.QueueInts({2, firstId, 3, firstId + 1, firstId + 2});
        const auto sent = Cast(*hold, {&ann, &bob});
        ASSERT_TRUE(sent);
        // The sent records have to be applied before the effects exist for the manager to find and
        // end.
        testing::ApplyModifies(spells.scene.open, *sent);
    };
    const auto end = [&](const std::string& id) {
        Effect* effect = EffectManager::instance->Find(id);
        EXPECT_NE(effect, nullptr) << id;
        return effect ? testing::EndApplied(spells.scene.open, *effect) : std::vector<ChangeData>{};
    };

    castOnBoth(100000001);
    // The concentration goes first, then what it held.
    EXPECT_EQ(removed(end("100000003")), (Strings{"100000003", "100000001", "100000002"}));

    // Everything from the first cast is gone by now, and new ids 11 to 13 keep the second apart
    // from it.
    castOnBoth(100000011);
    // Bob's effect is still held, so Ann's ends alone and the concentration goes on.
    EXPECT_EQ(removed(end("100000011")), Strings{"100000011"});
    // This was the last held effect, so the concentration, 13, follows it.
    EXPECT_EQ(removed(end("100000012")), (Strings{"100000012", "100000013"}));
}

TEST_F(EffectSpellAbilityTest, TheSaveIsAgainstTheSpellsDcAndTheEffectsCondition) {
    ScriptedRandom random;
    // Ann's 12 misses DC 13, but her advantage against paralysis rolls two dice and keeps the 18.
    random.QueueInts({12, 12, 18});
    // The creature keeps a pointer to this data, so it is static and outlives the reference held
    // by the features.
    static const ConditionAdvantageAbility::Data steady{"Steady", {Condition::paralyzed}};
    ann.features.push_back(&steady);
    const auto hold = Make<HoldSpell>("Bless");
    const auto sent = Cast(*hold, {&ann});
    ASSERT_TRUE(sent);
    const Strings chat = Chat(*sent);
    ASSERT_EQ(chat.size(), 2U);
    EXPECT_EQ(chat[1], "ann-1: saved against <i>Bless</i>.");
    for (const ChangeData& change : *sent) {
        // Picks out the save's own record, whose roll details state the difficulty that was used.
        if (change.Get("message") == "saved against <i>Bless</i>.") {
            EXPECT_NE(change.Get("rolls").value_or("").find("needed 13"), std::string::npos)
                << change.Get("rolls").value_or("");
        }
    }
}

TEST_F(EffectSpellAbilityTest, WithoutATargetItSaysSoAndANonCreatureIsSkipped) {
    const auto hold = Make<HoldSpell>("Bless");
    hold->Plan();
    // Confirms the targeting with nothing selected: the player is told, and no record leaves.
    spells.scene.open.targeting.Use();
    EXPECT_EQ(spells.scene.dialog.Message(), "No target was selected.");
    EXPECT_FALSE(spells.scene.TakeSent());

    // A thing cannot save: it is reported and the creature beside it proceeds.
    Entity& door = spells.scene.Make<Door>("door-1", "Door");
    ScriptedRandom random;
    // The door draws no number, so the 2 is Bob's failing save, followed by his effect's id and
    // the concentration's.
    random.QueueInts({2, 100000001, 100000002});
    const auto sent = Cast(*hold, {&door, &bob});
    ASSERT_TRUE(sent);
    EXPECT_TRUE(spells.scene.Reported("targets must be characters for saved effects"));
    EXPECT_EQ(Added(*sent), (Strings{"bob-1 Paralyzed []", "hero-1 Concentrating on - Bless [100000001]"}));
}

} // namespace
} // namespace talemoot
