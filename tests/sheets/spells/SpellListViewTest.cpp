/*
 * Fills the spell list view for heroes with one or two casting classes and checks the rows, the
 * class buttons and the slot pips. The fixture builds the view once on an empty page, and Show
 * then fills it from the hero's spellcasting features, so one test can fill it repeatedly. The
 * class buttons are found through the static list SpellListClassButton::all, which outlives a
 * single filling and therefore has to be kept in step with it.
 */
#include "sheets/spells/SpellListView.h"

#include "rules/CharacterClassManager.h"
#include "sheets/spells/SpellListRow.h"
#include "support/SpellScene.h"
#include "ui/Button.h"
#include "ui/Label.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

class SpellListViewTest : public ::testing::Test {
protected:
    SpellListViewTest() { view.Build(page); }

    void Show(const PlayerCharacter& hero) { view.Initialize(hero, hero.GetAbilities<Spellcasting>()); }
    std::vector<std::string> RowNames() const {
        std::vector<std::string> names;
        for (const auto& child : view.spellList->Children()) {
            // The cast is unchecked, so it holds only while spellList has no children other than
            // rows.
            names.push_back(static_cast<const SpellListRow&>(*child).nameText->Text());
        }
        return names;
    }

    testing::SpellScene spells;
    // Declared before view so that it is destroyed after it; the view is built on this page.
    ui::Widget page;
    SpellListView view;
};

TEST_F(SpellListViewTest, OneClassShowsNoButtonsAndListsCantripsFirst) {
    const PlayerCharacter& hero =
        spells.Hero({{CharacterClassManager::cleric(), 1, {{"Cantrips", "Sacred Flame,Light"}}}});
    Show(hero);
    EXPECT_FALSE(view.classButtons->IsActive());
    const auto names = RowNames();
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], "Sacred Flame");
    EXPECT_EQ(names[1], "Light");
    EXPECT_NE(std::ranges::find(names, "Bless"), names.end());
}

TEST_F(SpellListViewTest, TwoClassesShowBothButtonsWithTheFirstSelectedAndTheGroupHoldsOnlyLiveButtons) {
    const PlayerCharacter& hero =
        spells.Hero({{CharacterClassManager::cleric(), 1, {{"Cantrips", "Sacred Flame"}}},
                     {CharacterClassManager::wizard(), 1, {{"Cantrips", "Fire Bolt"}}}});
    Show(hero);
    // Filling the view a second time would leave four buttons in the static list if the first two
    // stayed registered, and the size check below would fail.
    Show(hero);
    ASSERT_TRUE(view.classButtons->IsActive());
    ASSERT_EQ(SpellListClassButton::all.size(), 2u);
    EXPECT_EQ(SpellListClassButton::all[0]->button->GetLabel().Text(), "Cleric");
    EXPECT_EQ(SpellListClassButton::all[1]->button->GetLabel().Text(), "Wizard");
    EXPECT_TRUE(SpellListClassButton::all[0]->selected);
    EXPECT_FALSE(SpellListClassButton::all[1]->selected);
    EXPECT_EQ(RowNames().front(), "Sacred Flame");

    SpellListClassButton::all[1]->Select();
    EXPECT_FALSE(SpellListClassButton::all[0]->selected);
    EXPECT_EQ(RowNames().front(), "Fire Bolt");
}

TEST_F(SpellListViewTest, SlotPipsShowEachLevelsAvailableThenUsedSlots) {
    PlayerCharacter& hero = spells.Hero({{CharacterClassManager::wizard(), 3}});
    // A 3rd-level wizard has four 1st-level and two 2nd-level slots. With one 1st-level slot used,
    // the first view holds three available pips and one used pip, the second holds two, and the
    // third stays hidden.
    hero.variables.Set("used_spell_slots", "1,0,0,0,0,0,0,0,0");
    Show(hero);
    std::vector<std::string> first;
    for (const auto& pip : view.slotLevelViews[0]->Children()) {
        // An available pip may have more text after "Available" in its name, so that is cut off; a
        // used pip has to be named exactly "Used".
        first.push_back(pip->Name().starts_with("Available") ? "Available" : pip->Name());
    }
    EXPECT_EQ(first, (std::vector<std::string>{"Available", "Available", "Available", "Used"}));
    EXPECT_TRUE(view.slotLevelViews[1]->IsActive());
    EXPECT_EQ(view.slotLevelViews[1]->Children().size(), 2u);
    EXPECT_FALSE(view.slotLevelViews[2]->IsActive());
}

} // namespace
} // namespace talemoot
