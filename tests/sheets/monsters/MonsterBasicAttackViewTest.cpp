/*
 * Drives the monster editor's basic attack form through its widgets and checks the entry it
 * builds. Most tests type a whole form with Fill, then have the view validate, save or build the
 * entry, and compare the sentence, the flashed message or the visible rows. The view keeps its
 * state between fills and between openings, so each case runs on what the previous one left
 * behind. An entry opened for editing has to come back out unchanged.
 */
#include "sheets/monsters/MonsterBasicAttackView.h"

#include "screens/common/LabeledToggle.h"
#include "support/MonsterEditors.h"
#include "ui/Dropdown.h"
#include "ui/TextField.h"
#include "ui/Toggle.h"
#include "util/EnumParse.h"

#include <gtest/gtest.h>
#include <string>

namespace talemoot {
namespace {

class MonsterBasicAttackViewTest : public ::testing::Test {
protected:
    MonsterBasicAttackViewTest() { view.InitializeNew(editors.ogre); }

    // The defaults make a valid melee attack, so a case names just the fields it changes. Numbers
    // are kept as text because some cases type an empty string or a word. The second damage is
    // filled in even while extra is false, which shows that the view ignores it when the toggle is
    // off.
    struct Form {
        std::string name = "Bite";
        bool ranged = false;
        std::string attackMod = "4";
        std::string count = "1";
        std::string size = "6";
        std::string modifier = "2";
        std::string type = "Piercing";
        std::string reach = "5";
        std::string shortRange = "80";
        std::string longRange = "320";
        bool extra = false;
        std::string count2 = "2";
        std::string size2 = "6";
        std::string type2 = "Fire";
    };
    // Takes the enum value as the dropdown index, so the options have to stay in the order of
    // DamageType.
    static int32_t TypeIndex(const std::string& type) {
        return static_cast<int32_t>(EnumParse::ParseIgnoreCase<DamageType>(type));
    }
    // Types the form in as a user would.
    void Fill(const Form& form) {
        view.abilityNameInput->Edit(form.name);
        // Index 1 is ranged and 0 is melee. The list is touched only when the wanted entry is not
        // selected yet.
        if (view.attackTypeDropdown->Index() != (form.ranged ? 1 : 0)) {
            view.attackTypeDropdown->ToggleList();
            view.attackTypeDropdown->Choose(form.ranged ? 1 : 0);
        }
        view.attackModInput->Edit(form.attackMod);
        view.damageDiceCountInput->Edit(form.count);
        view.damageDiceSizeInput->Edit(form.size);
        view.damageModInput->Edit(form.modifier);
        view.damageTypeDropdown->SetIndex(TypeIndex(form.type));
        view.reachInput->Edit(form.reach);
        view.shortRangeInput->Edit(form.shortRange);
        view.longRangeInput->Edit(form.longRange);
        // ToggleToggle flips the state, so an unconditional call would switch the extra damage off
        // again on the second such form in a row.
        if (view.additionalDamageToggle->toggle.IsOn() != form.extra) {
            view.additionalDamageToggle->ToggleToggle();
        }
        view.additionalDamageDiceCountInput->Edit(form.count2);
        view.additionalDamageDiceSizeInput->Edit(form.size2);
        view.additionalDamageTypeDropdown->SetIndex(TypeIndex(form.type2));
    }
    bool Visible(const ui::Widget* widget) const { return widget->IsActiveInHierarchy(); }

    // Has to stay above view, which refers into it: members are initialised in the order of their
    // declaration.
    testing::MonsterEditors editors;
    MonsterBasicAttackView& view = editors.basic;
};

TEST_F(MonsterBasicAttackViewTest, TheTextIsWrittenInTheReadersWording) {
    // The number after Hit is the average damage rounded down: 1d6 + 2 gives 3.5 + 2 = 5.5,
    // written 5; 1d8 - 1 gives 3.5, written 3; 1d6 - 2 gives 1.5, written 1. With zero dice the
    // modifier stands alone without brackets, and a modifier of 0 is left out of them.
    const struct {
        const char* label;
        Form form;
        std::string desc;
    } cases[] = {
        {"melee",
         {},
         "Melee Weapon Attack: +4 to hit, reach 5 ft., one creature, Hit: 5 (1d6 + 2) Piercing damage."},
        {"ranged with more damage",
         {.ranged = true, .attackMod = "-1", .count = "1", .size = "8", .modifier = "-1", .extra = true},
         "Ranged Weapon Attack: -1 to hit, range 80 ft./320 ft., one creature, Hit: 3 (1d8 - 1) Piercing "
         "damage "
         "plus 7 (2d6) Fire damage."},
        {"no dice",
         {.count = "0", .modifier = "3", .type = "Bludgeoning"},
         "Melee Weapon Attack: +4 to hit, reach 5 ft., one creature, Hit: 3 Bludgeoning damage."},
        {"no modifier",
         {.attackMod = "0", .modifier = "0"},
         "Melee Weapon Attack: +0 to hit, reach 5 ft., one creature, Hit: 3 (1d6) Piercing damage."},
        {"negative modifier",
         {.modifier = "-2"},
         "Melee Weapon Attack: +4 to hit, reach 5 ft., one creature, Hit: 1 (1d6 - 2) Piercing damage."},
        {"the toggle off leaves the extra out",
         {.reach = "10", .extra = false},
         "Melee Weapon Attack: +4 to hit, reach 10 ft., one creature, Hit: 5 (1d6 + 2) Piercing damage."},
    };
    for (const auto& c : cases) {
        // The form is reused, so the third case also checks that going back from ranged with extra
        // damage to melee leaves neither in the text.
        Fill(c.form);
        ASSERT_TRUE(view.Validate()) << c.label << ": " << editors.LastFlash();
        const MonsterAbility entry = view.GetAbility();
        EXPECT_EQ(entry.desc, c.desc) << c.label;
        EXPECT_EQ(entry.name, "Bite") << c.label;
        // The bonus is stored as a number beside the sentence, and both have to follow the typed
        // text.
        EXPECT_EQ(entry.attack_bonus, std::stoi(c.form.attackMod)) << c.label;
        // What it writes, the readers take.
        EXPECT_NE(entry.GetAbility(editors.ogre), nullptr) << c.label;
    }
}

TEST_F(MonsterBasicAttackViewTest, ChecksRefuseInOrderAndKeepTheWindowAndTheForm) {
    // Where a form breaks two rules, the table fixes which one is told: "Bite;;2" also contains a
    // single ';' but must get the message about ';;'. The lower bound of the damage modifier
    // depends on the dice: -1 passes with 1d8 in the test above and is refused here with a count
    // of 0. A reach of 105 is a multiple of 5, so it passes the step check and meets the maximum.
    const struct {
        Form form;
        std::string message;
    } cases[] = {
        {{.name = ""}, "Name Required"},
        {{.name = "Javelin"}, "Name already in use."},
        {{.name = "Bite;;2"}, "Name cannot contain ';;'."},
        {{.name = "Claw, Bite"}, "Name cannot contain ',' or ';'."},
        {{.name = "Claw;"}, "Name cannot contain ',' or ';'."},
        {{.attackMod = ""}, "Attack Modifier Required"},
        {{.attackMod = "four"}, "Attack Modifier invalid"},
        {{.attackMod = "31"}, "Attack Modifier invalid (max: 30)"},
        {{.attackMod = "-11"}, "Attack Modifier invalid (min: -10)"},
        {{.count = "101"}, "Damage Dice Count invalid (max: 100)"},
        {{.size = "0"}, "Damage Dice Size invalid (min: 1)"},
        {{.count = "0", .modifier = "-1"}, "Damage Modifier invalid (min: 0)"},
        {{.modifier = "-11"}, "Damage Modifier invalid (min: -10)"},
        {{.reach = "7"}, "Reach must be in 5ft increments."},
        {{.reach = "105"}, "Reach invalid (max: 100)"},
        {{.ranged = true, .shortRange = "82"}, "Short Range must be in 5ft increments."},
        {{.ranged = true, .longRange = "605"}, "Long Range invalid (max: 600)"},
        {{.extra = true, .count2 = ""}, "Additional Damage Dice Count Required"},
        {{.extra = true, .size2 = "0"}, "Additional Damage Dice Size invalid (min: 1)"},
    };
    for (const auto& c : cases) {
        Fill(c.form);
        // Save is called, not just Validate, because a refusal also has to hold back the record
        // and leave the window open.
        view.Save();
        EXPECT_EQ(editors.LastFlash(), c.message) << c.form.name;
        EXPECT_TRUE(view.ActiveSelf()) << c.message;
        EXPECT_EQ(view.abilityNameInput->Text(), c.form.name) << c.message;
        EXPECT_FALSE(editors.scene.TakeSent()) << c.message;
    }
    // A check of the other attack type does not run: a bad reach passes a ranged attack.
    Fill({.ranged = true, .reach = "7"});
    EXPECT_TRUE(view.Validate()) << editors.LastFlash();
    // An empty damage modifier is taken as 0.
    Fill({.modifier = ""});
    EXPECT_TRUE(view.Validate()) << editors.LastFlash();
    // Validate changes the form here by writing the 0 into the field. The attack modifier has no
    // such default and is refused when empty.
    EXPECT_EQ(view.damageModInput->Text(), "0");
}

TEST_F(MonsterBasicAttackViewTest, ANewAttackStartsFromTheMonstersBetterModifierWithTheRightRows) {
    // Str +4, Dex -1, proficiency +2.
    EXPECT_EQ(view.title, "Add Basic Attack");
    EXPECT_EQ(view.titleText->Text(), "Add Basic Attack");
    EXPECT_TRUE(view.ActiveSelf());
    // The attack adds proficiency to the better modifier, 4 + 2 = 6, while the damage takes the
    // modifier alone, 4.
    EXPECT_EQ(view.attackModInput->Text(), "6");
    EXPECT_EQ(view.damageModInput->Text(), "4");
    EXPECT_TRUE(Visible(view.reachRow));
    EXPECT_FALSE(Visible(view.rangeRow));
    EXPECT_FALSE(Visible(view.additionalDamageArea));
    // Asserted first so that index 7 exists. Finding Piercing there also ties the list to the enum
    // order that TypeIndex relies on.
    ASSERT_EQ(view.damageTypeDropdown->Options().size(), 13u);
    EXPECT_EQ(view.damageTypeDropdown->Options()[7], "Piercing");

    Fill({.ranged = true, .extra = true});
    EXPECT_FALSE(Visible(view.reachRow));
    EXPECT_TRUE(Visible(view.rangeRow));
    EXPECT_TRUE(Visible(view.additionalDamageArea));
    // The next new attack keeps the attack type and what was typed, but not the extra damage.
    view.InitializeNew(editors.ogre);
    EXPECT_EQ(view.abilityNameInput->Text(), "Bite");
    EXPECT_EQ(view.attackTypeDropdown->Index(), 1);
    EXPECT_TRUE(Visible(view.rangeRow));
    EXPECT_FALSE(view.additionalDamageToggle->toggle.IsOn());
    EXPECT_FALSE(Visible(view.additionalDamageArea));
}

TEST_F(MonsterBasicAttackViewTest, EditingFillsTheFormFromTheEntryAndWritesItBack) {
    const MonsterAbility bow{
        "Longbow",
        "Ranged Weapon Attack: -1 to hit, range 80 ft./320 ft., one creature, Hit: 3 (1d8 - 1) "
        "Piercing damage plus 7 (2d6) Fire damage.",
        -1};
    // The entry now stands in the ogre's list under its own name, so the Validate below also shows
    // that an edited entry does not clash with itself.
    editors.ogre.abilities.push_back(bow);
    view.InitializeEdit(bow, editors.ogre);
    EXPECT_EQ(view.title, "Edit Basic Attack");
    EXPECT_TRUE(view.ActiveSelf());
    EXPECT_EQ(view.abilityNameInput->Text(), "Longbow");
    EXPECT_EQ(view.attackModInput->Text(), "-1");
    EXPECT_EQ(view.damageDiceCountInput->Text(), "1");
    EXPECT_EQ(view.damageDiceSizeInput->Text(), "8");
    EXPECT_EQ(view.damageModInput->Text(), "-1");
    EXPECT_EQ(view.shortRangeInput->Text(), "80");
    EXPECT_EQ(view.longRangeInput->Text(), "320");
    EXPECT_EQ(view.attackTypeDropdown->Index(), 1);
    EXPECT_TRUE(view.additionalDamageToggle->toggle.IsOn());
    EXPECT_TRUE(Visible(view.additionalDamageArea));
    EXPECT_EQ(view.additionalDamageTypeDropdown->Index(), static_cast<int32_t>(DamageType::Fire));
    ASSERT_TRUE(view.Validate()) << editors.LastFlash();
    // Closes the round trip. The averages 3 and 7 have no input in the form, so they have to be
    // worked out again to match.
    EXPECT_EQ(view.GetAbility(), bow);

    // Opened straight after a ranged entry with extra damage, so the attack type, the rows and the
    // toggle all have to be set back.
    view.InitializeEdit(editors.greatclub, editors.ogre);
    EXPECT_EQ(view.attackTypeDropdown->Index(), 0);
    EXPECT_EQ(view.reachInput->Text(), "5");
    EXPECT_FALSE(view.additionalDamageToggle->toggle.IsOn());
    EXPECT_TRUE(Visible(view.reachRow));
    EXPECT_FALSE(Visible(view.rangeRow));
}

TEST_F(MonsterBasicAttackViewTest, AnEntryTheFormCannotHoldIsRefusedAndTheWindowHides) {
    // The first entry adds a saving throw to a normal attack and the second names two attack types
    // at once; the form has inputs for neither. The messages capitalise the stored names.
    const struct {
        MonsterAbility entry;
        std::string message;
    } cases[] = {
        {{"slam",
          "Melee Weapon Attack: +6 to hit, reach 5 ft., one target. Hit: 10 (2d6 + 3) bludgeoning damage. If "
          "the "
          "target is a creature, it must succeed on a DC 14 Strength saving throw or be knocked prone.",
          6},
         "Slam is not a MonsterBasicAttack."},
        {{"spear",
          "Melee or Ranged Weapon Attack: +4 to hit, reach 5 ft. or range 20/60 ft., one target. Hit: 5 (1d6 "
          "+ 2) "
          "piercing damage.",
          4},
         "Spear -- cannot edit."},
    };
    for (const auto& c : cases) {
        // Shows the window again, since refusing the previous entry hid it and the check below
        // would then pass without a second hide.
        view.InitializeNew(editors.ogre);
        view.InitializeEdit(c.entry, editors.ogre);
        EXPECT_EQ(editors.LastFlash(), c.message);
        EXPECT_FALSE(view.ActiveSelf()) << c.message;
    }
    // The rider is an attack, so it is offered here; the thrown weapon is not.
    EXPECT_TRUE(view.CanEdit(cases[0].entry, editors.ogre));
    // For the spear CanEdit and InitializeEdit agree. For the slam CanEdit says yes although
    // InitializeEdit refuses it, so a true result does not promise that the form opens.
    EXPECT_FALSE(view.CanEdit(cases[1].entry, editors.ogre));
    EXPECT_FALSE(view.CanEdit({"Multiattack", "The ogre makes two attacks.", 0}, editors.ogre));
}

} // namespace
} // namespace talemoot
