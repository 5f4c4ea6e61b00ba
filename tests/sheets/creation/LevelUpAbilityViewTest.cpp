/*
 * Builds feature rows from ability records and checks what their dropdowns offer, where they
 * start, which picks the row returns and what it would store. Rows come from a FeatureRowList
 * whose owner here only records path picks. A test adds a row, drives its dropdowns with Choose
 * and reads the outcome from Choices, the description label or the messages the scene has
 * collected. A row keeps pointers to what it was filled from, so records are declared before the
 * rows that use them.
 */
#include "sheets/creation/LevelUpAbilityView.h"

#include "features/ChangeSpellData.h"
#include "features/FighterAbilities.h"
#include "sheets/creation/FeatureRowList.h"
#include "support/SpellScene.h"
#include "sync/StringMap.h"
#include "ui/Dropdown.h"
#include "ui/Label.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using testing::Names;
using Choice = CustomizedPassiveAbilityData::Choice;

// Hears which path the rows' path pick changed to.
class RecordingOwner final : public FeatureRowsOwner {
public:
    void PathChanged(const std::optional<std::string>& pathName) override { paths.push_back(pathName); }
    std::vector<std::optional<std::string>> paths;
};

class LevelUpAbilityViewTest : public ::testing::Test {
protected:
    // Lists the index of each dropdown in row order, so one comparison checks both how many
    // dropdowns there are and where each one starts.
    static std::vector<int32_t> Selected(const LevelUpAbilityView& row) {
        std::vector<int32_t> indices;
        for (const ui::Dropdown* dropdown : row.Dropdowns()) {
            indices.push_back(dropdown->Index());
        }
        return indices;
    }
    Names Reports() const { return spells.scene.env.Reports(); }

    // The three options differ in their description: a text, none given, and an empty one. The
    // last two must both hide the description label.
    const Choice stealth{"Stealth", "Sneaking about."};
    const Choice arcana{"Arcana"};
    const Choice history{"History", ""};
    // Declared before hero, which is made from it; likewise owner comes before the list that takes
    // it.
    testing::SpellScene spells;
    PlayerCharacter& hero = spells.Hero({});
    RecordingOwner owner;
    FeatureRowList list{owner};
};

TEST_F(LevelUpAbilityViewTest, EachPickStartsOnItsOwnOptionOrTheFirstAndShowsItsDescription) {
    struct Case {
        const char* label;
        std::vector<const CustomizedPassiveAbilityData::IChoice*> options;
        int32_t picks;
        std::vector<int32_t> selected;
        Names choices;
    };
    // With three picks from two options, index 2 is past the end, so the third dropdown falls back
    // to 0 and Stealth appears twice. The row itself does not keep starting picks apart.
    const Case cases[] = {
        {"two of three", {&stealth, &arcana, &history}, 2, {0, 1}, {"Stealth", "Arcana"}},
        {"three of two", {&stealth, &arcana}, 3, {0, 1, 0}, {"Stealth", "Arcana", "Stealth"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.label);
        const CustomizedPassiveAbilityData record("Skills", test.options, test.picks);
        LevelUpAbilityView& row = list.Add(&record, nullptr, nullptr);
        EXPECT_EQ(row.nameText.Text(), "Skills");
        EXPECT_FALSE(row.descriptionText.IsActive()) << "the feature has no description";
        EXPECT_EQ(Selected(row), test.selected);
        EXPECT_EQ(row.Choices(), test.choices);
        // The record is local to this pass of the loop, so the row pointing at it has to go first.
        list.Clear();
    }

    // The description follows the pick, hidden for an option without one (or an empty one).
    const CustomizedPassiveAbilityData record("Skills", {&stealth, &arcana, &history});
    LevelUpAbilityView& row = list.Add(&record, nullptr, nullptr);
    ui::Label& description = dynamic_cast<ui::Label&>(*row.FindDescendant("Choices/Choice/Description"));
    EXPECT_TRUE(description.IsActive());
    EXPECT_EQ(description.Text(), "Sneaking about.");
    // Option 1 has no description and option 2 an empty one.
    for (const int32_t option : {1, 2}) {
        row.Dropdowns().front()->Choose(option);
        EXPECT_FALSE(description.IsActive()) << option;
    }
    row.Dropdowns().front()->Choose(0);
    EXPECT_TRUE(description.IsActive());
    EXPECT_TRUE(owner.paths.empty()) << "only a path pick concerns the owner";
    EXPECT_EQ(Reports(), Names{});
}

TEST_F(LevelUpAbilityViewTest, NewPicksComeBeforeTheEarlierOnesAndAreStoredUnderTheFeaturesName) {
    const CustomizedPassiveAbilityData record("Skills", {&stealth, &arcana, &history}, 1, false);
    // The level already holds a pick under the feature's name, which is where the row looks for
    // earlier ones.
    ClassLevel rogue(*CharacterClassManager::rogue(), StringMap::Parse("level:3;Skills:Stealth"));
    LevelUpAbilityView& row = list.Add(&record, &rogue, &hero);
    // Stealth was picked before, so it is not offered again.
    EXPECT_EQ(row.Dropdowns().front()->Options(), (Names{"Arcana", "History"}));
    // Indices count the filtered options, Arcana and History, so 1 is History here and not Arcana.
    row.Dropdowns().front()->Choose(1);
    EXPECT_EQ(row.Choices(), (Names{"History", "Stealth"}));
    StringMap variables;
    row.UpdateVariables(variables);
    EXPECT_EQ(variables.GetListDefault("Skills"), (Names{"History", "Stealth"}));
    EXPECT_EQ(row.Validate(&rogue, &hero), std::nullopt);
    EXPECT_EQ(rogue.variables.GetListDefault("Skills"), Names{"Stealth"})
        << "the rows write nothing themselves";

    // A race trait's earlier picks are the character's own.
    hero.variables.Set("Skills", "Arcana");
    // Without a class level the row reads the hero's variables. Arcana is taken there, so the
    // first option left is Stealth, and the earlier pick follows it.
    EXPECT_EQ(list.Add(&record, nullptr, &hero).Choices(), (Names{"Stealth", "Arcana"}));
}

TEST_F(LevelUpAbilityViewTest, ASpellChangeKeepsItsSpellUntilOneIsGivenUp) {
    spells.SetLevels(hero, {{CharacterClassManager::bard(),
                             2,
                             {{"known_spells", "Healing Word,Sleep"}, {"Change Spell", "Sleep,Bane"}}}});
    const ChangeSpellData change;
    LevelUpAbilityView& row = list.Add(&change, &hero.classLevels.front(), &hero);
    EXPECT_TRUE(row.removeSection.IsActive());
    EXPECT_EQ(row.removeDropdown.Options(), (Names{"Do not change", "Healing Word", "Sleep"}));
    EXPECT_EQ(row.removeDropdown.Index(), 0);
    EXPECT_FALSE(row.choices.IsActive());
    // Each change is a pair: the spell given up, then its replacement. While nothing is given up
    // the new pair reads none, none, and the stored pair Sleep, Bane still follows it.
    EXPECT_EQ(row.Choices(), (Names{"none", "none", "Sleep", "Bane"}));

    row.removeDropdown.Choose(1);
    EXPECT_TRUE(row.choices.IsActive());
    ui::Dropdown& replacement = *row.Dropdowns().back();
    // Both options 0 and 1 are read below, so the test stops here if there are fewer than two.
    ASSERT_GT(replacement.Options().size(), 1U);
    EXPECT_EQ(row.Choices(), (Names{"Healing Word", replacement.Options()[0], "Sleep", "Bane"}));
    replacement.Choose(1);
    EXPECT_EQ(row.Choices(), (Names{"Healing Word", replacement.Options()[1], "Sleep", "Bane"}));

    // Going back to the first entry discards the replacement too, although its dropdown had been
    // moved to 1.
    row.removeDropdown.Choose(0);
    EXPECT_FALSE(row.choices.IsActive());
    EXPECT_EQ(row.Choices(), (Names{"none", "none", "Sleep", "Bane"}));
    EXPECT_EQ(Reports(), Names{});
}

TEST_F(LevelUpAbilityViewTest, APathPickTellsTheRowsOwnerAndARowWithoutOneIsReported) {
    const ClassLevel fighter(*CharacterClassManager::fighter());
    const AbilityData* archetype = &FighterAbilities::martialArchetype;
    LevelUpAbilityView& row = list.Add(archetype, &fighter, nullptr);
    row.Dropdowns().front()->Choose(0);
    // Exactly one entry: filling the row told the owner nothing, and the pick told it once.
    EXPECT_EQ(owner.paths, (std::vector<std::optional<std::string>>{"champion"}));

    // Made outside a list, this row has no owner to tell. Its pick ends in a report, and the
    // recorded paths stay at the one from before.
    LevelUpAbilityView loose;
    loose.Initialize(archetype, &fighter, nullptr);
    loose.Dropdowns().front()->Choose(0);
    EXPECT_EQ(Reports(), Names{"expected either a newCharacter or levelUpView"});
    EXPECT_EQ(owner.paths.size(), 1U);
}

TEST_F(LevelUpAbilityViewTest, AMissingFeatureOrOptionsAreReportedAndLeaveAnEmptyRow) {
    LevelUpAbilityView& missing = list.Add(nullptr, nullptr, nullptr);
    EXPECT_TRUE(missing.Dropdowns().empty());
    EXPECT_EQ(missing.Choices(), Names{});
    EXPECT_EQ(missing.Validate(nullptr, nullptr), std::nullopt);

    const CustomizedPassiveAbilityData offersNothing("Nothing", {}, 1);
    LevelUpAbilityView& empty = list.Add(&offersNothing, nullptr, nullptr);
    EXPECT_EQ(empty.Choices(), Names{}) << "a dropdown without options picks nothing";
    // One message for each bad row, in the order they were added.
    EXPECT_EQ(Reports(), (Names{"ability is null!", "no choices provided"}));

    // Filled again, a row keeps no dropdown of its earlier feature.
    const CustomizedPassiveAbilityData record("Skills", {&stealth, &arcana}, 2);
    empty.Initialize(&record, nullptr, nullptr);
    // Exactly two indices, so the dropdown from the feature without options is gone.
    EXPECT_EQ(Selected(empty), (std::vector<int32_t>{0, 1}));
    // Initialize refills the row in place: the list still holds just the missing and the refilled
    // row.
    EXPECT_EQ(list.Rows().size(), 2U);
}

} // namespace
} // namespace talemoot
