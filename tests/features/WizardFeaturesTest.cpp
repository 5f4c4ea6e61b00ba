/*
 * Exercises three wizard features. The rest hooks are called directly on string maps the test
 * builds, so what a rest reads and leaves is checked without playing one; spent slots sit in the
 * character's map and a feature's own marks in the class's. Overchannel is also driven as a player
 * would, from a planned action through the spell dialog to target selection, on a scene rebuilt
 * for the spell level under test.
 */
#include "features/Overchannel.h"
#include "features/WizardAbilities.h"
#include "play/TargetSelector.h"
#include "rules/CharacterClassManager.h"
#include "spells/DamagingSpellAbility.h"
#include "support/SpellScene.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

// The variables a wizard's rest leaves, from a fighter-less wizard of that level.
struct Rested {
    StringMap classVariables;
    StringMap characterVariables;
    std::vector<ChangeData> changes;
};

class WizardFeaturesTest : public ::testing::Test {
protected:
    // The marks are glued straight onto the level text, so they have to start with the ";" that
    // separates pairs. Without a used value the slots key stays absent, a different case from nine
    // zeros.
    Rested ShortRest(int32_t level, std::optional<std::string> used, std::string_view marks = {}) {
        Rested rested{
            StringMap::Parse("level:" + std::to_string(level) + std::string(marks)), StringMap(), {}};
        if (used) {
            rested.characterVariables.Set("used_spell_slots", std::string_view(*used));
        }
        WizardAbilities::arcaneRecovery.ShortRest(wizard, &rested.classVariables, rested.characterVariables,
                                                  rested.changes);
        return rested;
    }

    testing::SpellScene spells;
    // Declared after spells because its initializer calls into it. Its level 4 does not decide the
    // recovery: the cases run up to level 17 on this same hero, through the class map.
    PlayerCharacter& wizard = spells.Hero({{CharacterClassManager::wizard(), 4}});
};

TEST_F(WizardFeaturesTest, ArcaneRecoveryFreesTheHighestSlotsWithinHalfTheLevelAndMarksOnlyARecovery) {
    struct Case {
        int32_t level;
        std::optional<std::string> used;
        std::optional<std::string> left;
        std::string detail;
    };
    // The budget is half the level rounded up, spent from the highest slot down. Level 17 has 9,
    // which 5 + 3 + 1 uses up, so one of the two first-level slots stays spent. Level 12 has 6,
    // yet its sixth-level slot stays spent and just the first-level one returns. A short list such
    // as "2" is written back with all nine places.
    for (const Case& c : {
             Case{4, "1,1,0,0,0,0,0,0,0", "1,0,0,0,0,0,0,0,0", "Recovered Slot Levels: 2"},
             Case{1, "2", "1,0,0,0,0,0,0,0,0", "Recovered Slot Levels: 1"},
             Case{12, "1,0,0,0,0,1,0,0,0", "0,0,0,0,0,1,0,0,0", "Recovered Slot Levels: 1"},
             Case{17, "2,0,1,0,1", "1,0,0,0,0,0,0,0,0", "Recovered Slot Levels: 5, 3, 1"},
             Case{5, "0,0,0,0,0,0,0,0,0", std::nullopt, ""},
             Case{5, std::nullopt, std::nullopt, ""},
         }) {
        const Rested rested = ShortRest(c.level, c.used);
        const std::string label = std::to_string(c.level) + " " + c.used.value_or("none");
        // With nothing to recover, the slots text must stay as it was, absent included, and no use
        // may be marked.
        EXPECT_EQ(rested.characterVariables.Get("used_spell_slots"), c.left ? c.left : c.used) << label;
        EXPECT_EQ(rested.classVariables.Get("Arcane Recovery"),
                  c.left ? std::optional<std::string>("true") : std::nullopt)
            << label;
        if (c.left) {
            ASSERT_EQ(rested.changes.size(), 1u) << label;
            EXPECT_EQ(rested.changes[0].Get("message"),
                      "used <i>Arcane Recovery</i> to recover spell slots.");
            EXPECT_EQ(rested.changes[0].Get("rolls"), c.detail) << label;
        } else {
            EXPECT_TRUE(rested.changes.empty()) << label;
        }
    }
    // Once between long rests.
    const Rested again = ShortRest(4, "1,1", ";Arcane Recovery:true");
    // The same slots at level 4 were recovered in the first case, so the mark alone holds this
    // back; the text isn't even padded to nine places.
    EXPECT_TRUE(again.changes.empty());
    EXPECT_EQ(again.characterVariables.Get("used_spell_slots"), "1,1");
    StringMap classVariables = again.classVariables;
    StringMap characterVariables;
    std::vector<ChangeData> changes;
    WizardAbilities::arcaneRecovery.LongRest(wizard, &classVariables, characterVariables, changes);
    EXPECT_FALSE(classVariables.Contains("Arcane Recovery"));
}

TEST_F(WizardFeaturesTest, SpellMasteryTakesThePickedSpellsAtTheLongRest) {
    // The first spell is a fresh pick, the second an earlier mastery with no new pick: the long
    // rest turns the one into spell_mastered1 and must not clear the other.
    StringMap classVariables =
        StringMap::Parse("level:18;spell1_to_master:Shield;spell_mastered2:Misty Step");
    StringMap characterVariables;
    std::vector<ChangeData> changes;
    WizardAbilities::spellMastery.LongRest(wizard, &classVariables, characterVariables, changes);
    EXPECT_EQ(classVariables.Get("spell_mastered1"), "Shield");
    EXPECT_EQ(classVariables.Get("spell_mastered2"), "Misty Step");
    WizardAbilities::spellMastery.ShortRest(wizard, &classVariables, characterVariables, changes);
    EXPECT_TRUE(changes.empty());
}

// An Evocation wizard of level 14 whose one damaging spell, "Saved Damage", has the level asked
// (a cantrip at 0).
class OverchannelTest : public ::testing::Test {
protected:
    void Build(int32_t spellLevel, std::string_view timesUsed = {}) {
        std::vector<Spell> catalogue = testing::SpellScene::Catalogue();
        catalogue.push_back(testing::SpellScene::Make({"Saved Damage", spellLevel, {"Wizard"}}));
        // The old scene is destroyed before the next is made, so the two never overlap; wizard
        // points into it and is stale until reassigned below.
        scene.reset();
        scene = std::make_unique<testing::SpellScene>(std::move(catalogue));
        scene->scene.Connect();
        std::vector<std::pair<std::string, std::string>> variables{
            {spellLevel == 0 ? "Cantrips" : "prepared_spells", "Saved Damage"}};
        if (!timesUsed.empty()) {
            variables.emplace_back("Overchannel", std::string(timesUsed));
        }
        wizard = &scene->Hero({{CharacterClassManager::wizard(), 14, variables}});
        wizard->mapId = "0";
    }
    std::shared_ptr<Overchannel> Feature() const { return wizard->GetAbility<Overchannel>(); }

    std::unique_ptr<testing::SpellScene> scene;
    PlayerCharacter* wizard = nullptr;
};

TEST_F(OverchannelTest, ItOffersTheDamagingSpellsOfLevelsOneToFiveAndStartsThePickedOneAtItsMost) {
    for (const auto& [level, offered] :
         std::vector<std::pair<int32_t, bool>>{{0, false}, {1, true}, {5, true}, {6, false}}) {
        Build(level);
        const auto feature = Feature();
        ASSERT_NE(feature, nullptr) << level;
        EXPECT_EQ(feature->Candidates().size(), offered ? 1u : 0u) << level;
    }
    Build(3);
    const auto feature = Feature();
    EXPECT_EQ(feature->ShortDescription(), "Cast spell at max dmg");
    EXPECT_EQ(feature->ActionTime(), ActiveAbility::free);
    EXPECT_THROW(feature->TargetSelected(nullptr), std::logic_error);
    feature->Plan();
    ASSERT_TRUE(scene->scene.dialog.IsShowing());
    EXPECT_EQ(scene->scene.dialog.Message(),
              "<b>Choose a spell to Overchannel:</b>\nYou will cast this spell at max damage.");
    ASSERT_EQ(scene->scene.dialog.Buttons().size(), 1u);
    // Pressing the button hands over to the picked spell: the selector then holds that spell's
    // ability, flagged overchanneled, not the feature itself.
    scene->scene.dialog.Press(0);
    ASSERT_TRUE(TargetSelector::Enabled());
    const auto* picked = dynamic_cast<const DamagingSpellAbility*>(TargetSelector::Instance()->Ability());
    ASSERT_NE(picked, nullptr);
    EXPECT_TRUE(picked->overchanneled);
    TargetSelector::Instance()->Cancel();
}

TEST_F(OverchannelTest, AfterAUseItWarnsOfTheBacklashAndALongRestResetsIt) {
    Build(3, "1");
    const auto feature = Feature();
    EXPECT_EQ(feature->TimesUsed(), 1);
    EXPECT_EQ(feature->ShortDescription(), "Cast spell at max dmg (suffer 2d12)");
    feature->Plan();
    const std::string message = scene->scene.dialog.Message();
    const std::string warning = "\n\nYou will take 2d12 necrotic damage per spell level to use overchannel.";
    // Guards the unsigned subtraction below, which would wrap on a shorter message.
    ASSERT_GE(message.size(), warning.size());
    EXPECT_EQ(message.substr(message.size() - warning.size()), warning);

    // The rests work on this map rather than on the built wizard, whose own count is 1. A short
    // rest keeps the 2; a long rest removes the key instead of writing 0.
    StringMap classVariables = StringMap::Parse("level:14;Overchannel:2");
    StringMap characterVariables;
    std::vector<ChangeData> changes;
    WizardAbilities::overchannel.ShortRest(*wizard, &classVariables, characterVariables, changes);
    EXPECT_EQ(classVariables.Get("Overchannel"), "2");
    WizardAbilities::overchannel.LongRest(*wizard, &classVariables, characterVariables, changes);
    EXPECT_FALSE(classVariables.Contains("Overchannel"));
}

} // namespace
} // namespace talemoot
