/*
 * Tests the behaviour the monster ability editors share, mostly through the basic-attack editor. A
 * form is filled by InitializeNew or InitializeEdit, Save turns it into an entry and sends the
 * monster's whole ability list, and the window closes once the send is accepted. The tests follow
 * that path and its refusals: a bad number, an entry text that cannot be read back, a busy log,
 * and a monster or entry that has gone. The last test checks how Edit picks an editor for a given
 * entry.
 */
#include "sheets/monsters/EditMonsterAbilityView.h"

#include "rules/DamageType.h"
#include "support/MonsterEditors.h"
#include "ui/Dropdown.h"
#include "ui/TextField.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

class EditMonsterAbilityViewTest : public ::testing::Test {
protected:
    // Types a melee attack into the basic-attack editor.
    void Type(const std::string& name, const std::string& reach = "5") {
        // Edit stands for the user's typing. The values make a +6 attack dealing 2d8 + 4, on
        // average 9 + 4 = 13, the number expected in the descriptions below.
        editors.basic.abilityNameInput->Edit(name);
        editors.basic.attackModInput->Edit("6");
        editors.basic.damageDiceCountInput->Edit("2");
        editors.basic.damageDiceSizeInput->Edit("8");
        editors.basic.damageModInput->Edit("4");
        editors.basic.reachInput->Edit(reach);
        // The list is opened before a choice is made, as a user would do it. The enum value serves
        // as the option's index, so the drop-down's options must stay in the order of DamageType.
        editors.basic.damageTypeDropdown->ToggleList();
        editors.basic.damageTypeDropdown->Choose(static_cast<int32_t>(DamageType::Bludgeoning));
    }
    // Lists the property keys in the order they were written, so a test can pin both which
    // properties go out and their order.
    static Strings Keys(const ChangeData& record) {
        Strings keys;
        for (const auto& property : record.GetProperties()) {
            keys.push_back(property.key);
        }
        return keys;
    }

    // The two references below point into this object, so it has to be declared before them.
    testing::MonsterEditors editors;
    Monster& ogre = editors.ogre;
    MonsterBasicAttackView& basic = editors.basic;
};

TEST_F(EditMonsterAbilityViewTest, TheIntegerCheckNamesTheFirstFailure) {
    // Each case gives the text, the inclusive range, whether steps of 5 are demanded, and the
    // message expected; an empty message means the text is accepted.
    const struct {
        const char* text;
        int32_t min;
        int32_t max;
        bool div5;
        std::string message;
    } cases[] = {
        {"", 0, 10, false, "Reach Required"},
        {"1.5", 0, 10, false, "Reach invalid"},
        {"5 ft", 0, 10, false, "Reach invalid"},
        {"11", 0, 10, false, "Reach invalid (max: 10)"},
        {"-1", 0, 10, false, "Reach invalid (min: 0)"},
        // Above the maximum is told first, then the steps.
        {"13", 0, 10, true, "Reach invalid (max: 10)"},
        {"7", 0, 10, true, "Reach must be in 5ft increments."},
        {"-5", -10, 10, true, ""},
        {" +10 ", 0, 10, true, ""},
    };
    ui::TextField input;
    for (const auto& c : cases) {
        input.SetText(c.text);
        // The count is taken before the call because an accepted text must flash nothing, and the
        // last message would still be the one from an earlier case.
        const std::size_t before = editors.flash.Messages().size();
        EXPECT_EQ(EditMonsterAbilityView::ValidateIntField(input, "Reach", c.min, c.max, c.div5),
                  c.message.empty())
            << c.text;
        if (c.message.empty()) {
            EXPECT_EQ(editors.flash.Messages().size(), before) << c.text;
        } else {
            EXPECT_EQ(editors.LastFlash(), c.message) << c.text;
        }
    }
}

TEST_F(EditMonsterAbilityViewTest, SavingSendsTheListWithTheEntryAtTheEnd) {
    basic.InitializeNew(ogre);
    Type("Tail", "10");
    basic.Save();
    EXPECT_FALSE(basic.ActiveSelf());
    auto record = editors.TakeModify();
    ASSERT_TRUE(record);
    // The record carries the whole ability list, not just the new entry, and no property that the
    // save did not touch.
    EXPECT_EQ(Keys(*record), (Strings{"entity_id", "type", "abilities"}));
    EXPECT_EQ(record->Get("entity_id"), ogre.id);
    // Entries are joined by three semicolons and the fields inside an entry by two. The untouched
    // attacks come first in their old order, and the new one follows.
    EXPECT_EQ(record->Get("abilities"),
              editors.greatclub.ToString() + ";;;" + editors.javelin.ToString() +
                  ";;;Tail;;Melee Weapon Attack: +6 to hit, reach 10 ft., one creature, Hit: 13 (2d8 + 4) "
                  "Bludgeoning damage.;;6");
    // Nothing changes here until the record comes back.
    EXPECT_EQ(ogre.abilities.size(), 2u);

    // An edited attack, its own name kept, moves to the end.
    basic.InitializeEdit(editors.greatclub, ogre);
    // One more damage raises the average from 13 to 14, which shows that the sentence is built
    // anew from the form. The attack may keep its own name, as the entry being edited does not
    // count as a clash.
    basic.damageModInput->Edit("5");
    basic.Save();
    record = editors.TakeModify();
    ASSERT_TRUE(record);
    EXPECT_EQ(testing::MonsterEditors::EntryNames(*record), (Strings{"Javelin", "Greatclub"}));
    EXPECT_EQ(
        record->GetMonsterAbilities("abilities")->back().desc,
        "Melee Weapon Attack: +6 to hit, reach 5 ft., one creature, Hit: 14 (2d8 + 5) Bludgeoning damage.");
}

TEST_F(EditMonsterAbilityViewTest, ARefusedSaveKeepsTheWindowAndItsForm) {
    // A reach with a sign passes the field check but the reader does not take the text.
    basic.InitializeNew(ogre);
    // "+5" parses as the number 5, so the field check lets it through, but the text then says
    // "reach +5 ft.", which fails when the finished entry is read back. That second check stops
    // the send.
    Type("Tail", "+5");
    basic.Save();
    EXPECT_EQ(editors.LastFlash(), "Ability invalid");
    EXPECT_TRUE(basic.ActiveSelf());
    EXPECT_FALSE(editors.scene.TakeSent());
    EXPECT_EQ(
        editors.scene.Logged("Ability failed to match: Tail;;Melee Weapon Attack: +6 to hit, reach +5 ft., "
                             "one creature, Hit: 13 (2d8 + 4) Bludgeoning damage.;;6"),
        1u);

    // A send the log does not take leaves the window open, ready to save again.
    editors.HoldTheLog();
    basic.reachInput->Edit("5");
    basic.Save();
    EXPECT_TRUE(basic.ActiveSelf());
    EXPECT_EQ(basic.abilityNameInput->Text(), "Tail");
    // Taking the held record out frees the log, so the same form can be saved again without
    // retyping.
    editors.scene.TakeSent();
    basic.Save();
    EXPECT_FALSE(basic.ActiveSelf());
    EXPECT_TRUE(editors.TakeModify());
}

TEST_F(EditMonsterAbilityViewTest, AMonsterOrEntryGoneMeanwhileSendsNothing) {
    basic.InitializeEdit(editors.javelin, ogre);
    // Another edit of the Javelin came in while this one was open.
    ogre.abilities = {editors.greatclub};
    basic.Save();
    EXPECT_FALSE(basic.ActiveSelf());
    EXPECT_FALSE(editors.scene.TakeSent());

    basic.InitializeNew(ogre);
    Type("Tail");
    // Here the monster itself goes while the form is open, so Save has to notice that before it
    // builds a record.
    editors.scene.open.models.DeleteEntity(ogre.id);
    basic.Save();
    EXPECT_FALSE(basic.ActiveSelf());
    EXPECT_FALSE(editors.scene.TakeSent());
}

TEST_F(EditMonsterAbilityViewTest, EditOpensTheFirstEditorThatTakesTheEntry) {
    Strings kinds;
    // The order of All decides which editor gets an entry that more than one would take.
    for (const EditMonsterAbilityView* editor : EditMonsterAbilityView::All()) {
        kinds.push_back(editor->EditTypeName());
    }
    EXPECT_EQ(kinds, (Strings{"Basic Attack", "Multiattack", "Spellcasting"}));

    EditMonsterAbilityView::Edit(editors.javelin, ogre);
    EXPECT_TRUE(basic.ActiveSelf());
    EXPECT_EQ(basic.title, "Edit Basic Attack");
    basic.Hide();
    // The multiattack editor builds its rows from these stored options, not from the sentence, so
    // they are set before Edit is called.
    ogre.multiattacks = {{{"Greatclub", "Greatclub"}}};
    EditMonsterAbilityView::Edit({"Multiattack", "The Ogre makes two Greatclub attacks.", 0}, ogre);
    EXPECT_TRUE(editors.multi.ActiveSelf());
    EXPECT_FALSE(basic.ActiveSelf());
    editors.multi.Hide();
    EditMonsterAbilityView::Edit(
        {"Spellcasting",
         "The Ogre is a 3rd-level spellcaster. Its spellcasting ability is Intelligence (spell save DC 8, +0 "
         "to hit with spell attacks). It has the following Wizard spells prepared:\n\n\u2022 Cantrips (at "
         "will): Fire Bolt",
         0},
        ogre);
    EXPECT_TRUE(editors.spellcasting.ActiveSelf());
    EXPECT_FALSE(editors.multi.ActiveSelf());
    EXPECT_EQ(editors.spellcasting.title, "Edit Spellcasting");
    // The level is read out of the paragraph: "3rd-level" gives 3.
    EXPECT_EQ(editors.spellcasting.levelInput->Text(), "3");

    // No editor takes this entry, so a message is flashed instead, with the first letter of the
    // name made a capital.
    EditMonsterAbilityView::Edit({"frightful roar", "The ogre roars.", 0}, ogre);
    EXPECT_EQ(editors.LastFlash(), "Frightful roar cannot be edited.");
}

} // namespace
} // namespace talemoot
