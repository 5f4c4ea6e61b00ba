/*
 * Opens the spell slot editor for a third-level wizard with one slot spent and checks what it
 * sends. The fields show the slots left while the hero's variable stores the slots spent, so
 * saving subtracts each field from its total. A refused entry or a refused send keeps the window
 * open.
 */
#include "sheets/spells/EditSpellSlotsView.h"

#include "rules/CharacterClassManager.h"
#include "support/PhoneCanvas.h"
#include "support/SpellScene.h"
#include "ui/TextField.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

class EditSpellSlotsViewTest : public ::testing::Test {
protected:
    EditSpellSlotsViewTest() {
        // Has to be set before Show, since the fields are expected to reflect it.
        hero.variables.Set("used_spell_slots", "1,0,0,0,0,0,0,0,0");
        editor.AttachView(phone.canvas);
        EditSpellSlotsView::Show(hero);
    }
    // The "used_spell_slots" of the one record sent, if any.
    std::optional<std::string> SentUsed() {
        const auto sent = spells.scene.TakeSent();
        // Anything but exactly one record gives nullopt, which equals no expected text, so a
        // doubled send fails a test too.
        if (!sent || sent->size() != 1) {
            return std::nullopt;
        }
        const auto variables = (*sent)[0].GetStringMap("variables");
        return variables ? variables->Get("used_spell_slots") : std::nullopt;
    }

    testing::SpellScene spells;
    testing::PhoneCanvas phone;
    EditSpellSlotsView& editor = spells.scene.env.scene.Create<EditSpellSlotsView>();
    PlayerCharacter& hero = spells.Hero({{CharacterClassManager::wizard(), 3}});
};

TEST_F(EditSpellSlotsViewTest, AWizard3EditsLevelsOneAndTwoAndStoresNineCounts) {
    ASSERT_EQ(editor.availibleSlotsField.size(), 2u);
    EXPECT_EQ(editor.availibleSlotsField[0]->Text(), "3");
    EXPECT_EQ(editor.availibleSlotsField[1]->Text(), "2");
    // Text that is no number counts as 0 left, so both second-level slots are spent; the first
    // level gives 4 - 3 = 1.
    editor.availibleSlotsField[1]->SetText("abc");
    editor.Save();
    EXPECT_EQ(SentUsed(), "1,2,0,0,0,0,0,0,0");
    EXPECT_FALSE(editor.ActiveSelf());
}

TEST_F(EditSpellSlotsViewTest, TooManySlotsAreRefusedWithNothingSentAndTheWindowOpen) {
    editor.availibleSlotsField[0]->SetText("5");
    editor.Save();
    EXPECT_TRUE(spells.scene.dialog.IsShowing());
    EXPECT_EQ(spells.scene.dialog.Message(), "5 is not a valid number of slots.");
    EXPECT_FALSE(spells.scene.TakeSent());
    EXPECT_TRUE(editor.ActiveSelf());
}

TEST_F(EditSpellSlotsViewTest, RestoreAllSpendsNothingAndARefusedSendKeepsTheWindow) {
    editor.RestoreAll();
    EXPECT_FALSE(editor.ActiveSelf());
    // A log is pending now, so the next send is refused.
    EditSpellSlotsView::Show(hero);
    editor.RestoreAll();
    EXPECT_TRUE(editor.ActiveSelf());
    // SentUsed accepts a single record, so the refused call has added none.
    EXPECT_EQ(SentUsed(), "0,0,0,0,0,0,0,0,0");
}

} // namespace
} // namespace talemoot
