/*
 * Tests the editor that builds a monster's Multiattack entry. A form holds one or more options,
 * each a list of attack rows with a drop-down, and the same rows give two results: a sentence for
 * the ability list and a compact value for the monster's stored options. The helpers fill rows and
 * read them back, so a test can state an option as a plain list of names. The tests cover wording,
 * duplicate options, row limits, opening stored options, and names that contain separator
 * characters.
 */
#include "sheets/monsters/EditMonsterMultiattackView.h"

#include "support/MonsterEditors.h"
#include "ui/Button.h"
#include "ui/Dropdown.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

class EditMonsterMultiattackViewTest : public ::testing::Test {
protected:
    // Gives the Owlbear two attacks with readable descriptions, which is where the Bite and Claw
    // choices in the drop-downs come from.
    EditMonsterMultiattackViewTest() {
        owlbear.abilities = {
            {"Bite",
             "Melee Weapon Attack: +7 to hit, reach 5 ft., one target. Hit: 10 (1d10 + 5) piercing damage.",
             7},
            {"Claw",
             "Melee Weapon Attack: +7 to hit, reach 5 ft., one target. Hit: 14 (2d8 + 5) slashing damage.",
             7},
        };
    }
    // Chooses the attack in the drop-down as a user would.
    static void Pick(EditMonsterMultiattackAttack& row, const std::string& attack) {
        // Looks the name up and chooses by position. ASSERT_NE leaves just this helper when the
        // name is missing, so the calling test carries on after the failure.
        const auto& options = row.dropdown->Options();
        const auto at = std::find(options.begin(), options.end(), attack);
        ASSERT_NE(at, options.end()) << attack;
        row.dropdown->ToggleList();
        row.dropdown->Choose(static_cast<int32_t>(at - options.begin()));
    }
    // Fills each option's rows with the names, adding rows as needed.
    void Options(const std::vector<Strings>& wanted) {
        // Rows are added but not taken away, so a form that already has more options or attacks
        // than wanted keeps the surplus. Start a fresh form when a test needs fewer.
        while (view.OptionRows().size() < wanted.size()) {
            view.AddOption();
        }
        for (std::size_t at = 0; at < wanted.size(); ++at) {
            EditMonsterMultiattackOption& option = *view.OptionRows()[at];
            while (option.AttackRows().size() < wanted[at].size()) {
                option.AddAttack();
            }
            for (std::size_t attack = 0; attack < wanted[at].size(); ++attack) {
                Pick(*option.AttackRows()[attack], wanted[at][attack]);
            }
        }
    }
    // Reads the chosen texts through each drop-down's index, so it shows what the user sees and
    // not the stored value.
    static Strings Shown(const EditMonsterMultiattackOption& option) {
        Strings names;
        for (const EditMonsterMultiattackAttack* row : option.AttackRows()) {
            names.push_back(row->dropdown->Options()[static_cast<std::size_t>(row->dropdown->Index())]);
        }
        return names;
    }

    // Comes first because view and owlbear are taken from it when the fixture is built.
    testing::MonsterEditors editors;
    EditMonsterMultiattackView& view = editors.multi;
    Monster& owlbear = editors.scene.Make<Monster>("100000005", "Owlbear");
};

TEST_F(EditMonsterMultiattackViewTest, TheOptionsGiveTheTextAndTheStoredValue) {
    view.InitializeNew(owlbear);
    EXPECT_EQ(view.title, "Add Multiattack");
    // The monster's action attacks; the basic actions that take an action come after its own.
    const Strings& choices = EditMonsterMultiattackAttack::options;
    // Stops the test here if the list is short, since the next line indexes three elements.
    ASSERT_GE(choices.size(), 3u);
    EXPECT_EQ((Strings{choices[0], choices[1], choices[2]}), (Strings{"Any", "Bite", "Claw"}));
    ASSERT_EQ(view.OptionRows().size(), 1u);
    EXPECT_EQ(Shown(*view.OptionRows()[0]), (Strings{"Any", "Any"}));
    // The first option has no remove button, so a form cannot be left without options.
    EXPECT_FALSE(view.OptionRows()[0]->removeButton->IsActive());

    // The second option keeps "Any" on three rows, which is worded as a group of three and stored
    // as three stars.
    Options({{"Bite", "Claw", "Claw"}, {"Any", "Any", "Any"}});
    const MonsterAbility entry = view.GetAbility();
    EXPECT_EQ(entry.name, "Multiattack");
    EXPECT_EQ(entry.desc, "The Owlbear makes a Bite attack and 2 Claw attacks or 3 attacks of any kind.");
    view.Save();
    EXPECT_FALSE(view.ActiveSelf());
    const auto record = editors.TakeModify();
    ASSERT_TRUE(record);
    Strings keys;
    for (const auto& property : record->GetProperties()) {
        keys.push_back(property.key);
    }
    // The sentence and the stored options travel in the same record, so the monster does not get
    // one without the other.
    EXPECT_EQ(keys, (Strings{"entity_id", "type", "abilities", "multiattacks"}));
    // A comma parts the attacks of an option, a semicolon parts the options, and "Any" is stored
    // as a star. The stored value keeps one name per row where the sentence counts them.
    EXPECT_EQ(record->Get("multiattacks"), "Bite,Claw,Claw;*,*,*");
    EXPECT_EQ(testing::MonsterEditors::EntryNames(*record), (Strings{"Bite", "Claw", "Multiattack"}));
}

TEST_F(EditMonsterMultiattackViewTest, TheTextGroupsEachOptionsAttacks) {
    // Equal attacks are gathered into one group at the place of their first row, so Claw, Bite,
    // Claw, Any starts with "2 Claw attacks". A single attack takes an article, two groups are
    // joined by "and", and three take commas.
    const struct {
        Strings attacks;
        std::string text;
    } cases[] = {
        {{"Claw", "Bite"}, "a Claw attack and a Bite attack"},
        {{"Any", "Bite"}, "an attack of any kind and a Bite attack"},
        {{"Claw", "Bite", "Claw", "Any"}, "2 Claw attacks, a Bite attack, and an attack of any kind"},
        {{"Bite", "Bite"}, "2 Bite attacks"},
    };
    view.InitializeNew(owlbear);
    for (const auto& c : cases) {
        // Opens a fresh form for each case. Without it the four rows of the third case would
        // remain, and the last case, which fills two, would also list the other two.
        view.InitializeNew(owlbear);
        Options({c.attacks});
        EXPECT_EQ(view.GetAbility().desc, "The Owlbear makes " + c.text + ".");
    }
}

TEST_F(EditMonsterMultiattackViewTest, OptionsOfTheSameAttacksInAnyOrderAreRefused) {
    view.InitializeNew(owlbear);
    // The order within an option carries no meaning, so Claw with Bite equals Bite with Claw, and
    // Save stops before sending.
    Options({{"Claw", "Bite"}, {"Bite", "Claw"}});
    view.Save();
    EXPECT_EQ(editors.LastFlash(), "Two of the options are duplicates.");
    EXPECT_TRUE(view.ActiveSelf());
    EXPECT_FALSE(editors.scene.TakeSent());
    // Another length is another option.
    Options({{"Claw", "Bite"}, {"Bite", "Claw", "Claw"}});
    EXPECT_TRUE(view.Validate());
    EXPECT_TRUE(EditMonsterMultiattackView::Duplicates({"Any", "Bite"}, {"Bite", "Any"}));
    EXPECT_FALSE(EditMonsterMultiattackView::Duplicates({"Bite"}, {"Bite", "Bite"}));
}

TEST_F(EditMonsterMultiattackViewTest, AnOptionHoldsTwoToTenAttacks) {
    view.InitializeNew(owlbear);
    EditMonsterMultiattackOption& option = *view.OptionRows()[0];
    // A new option starts with two rows, so eight more bring it to the limit of ten.
    for (int i = 0; i < 8; ++i) {
        option.AddAttack();
    }
    ASSERT_EQ(option.AttackRows().size(), 10u);
    option.AddAttack();
    EXPECT_EQ(editors.LastFlash(), "Can't add more than 10 attacks.");
    EXPECT_EQ(option.AttackRows().size(), 10u);
    // A copy of the row list, taken before a row is removed; the size is therefore asked of the
    // option again after the click.
    const auto rows = option.AttackRows();
    // The first two rows cannot be deleted, which keeps an option at two attacks or more.
    EXPECT_FALSE(rows[1]->deleteButton->IsActive());
    EXPECT_TRUE(rows[2]->deleteButton->IsActive());
    // A tap on a row's own button takes it off at once.
    rows[2]->deleteButton->Click();
    EXPECT_EQ(option.AttackRows().size(), 9u);
    editors.scene.Frames(1);

    view.AddOption();
    ASSERT_EQ(view.OptionRows().size(), 2u);
    EXPECT_EQ(Shown(*view.OptionRows()[1]), (Strings{"Any", "Any"}));
    view.OptionRows()[1]->removeButton->Click();
    EXPECT_EQ(view.OptionRows().size(), 1u);
    editors.scene.Frames(1);
}

TEST_F(EditMonsterMultiattackViewTest, EditingOpensTheStoredOptionsWithGoneAttacksAsAny) {
    // The Owlbear has no Beak, so that row should open as "Any", just like the star beside it.
    owlbear.multiattacks = {{{"Bite", "Claw"}}, {{"Beak", "*", "Claw"}}};
    const MonsterAbility multiattack{"Multiattack", "The Owlbear makes two attacks.", 0};
    owlbear.abilities.push_back(multiattack);
    view.InitializeEdit(multiattack, owlbear);
    EXPECT_EQ(view.title, "Edit Multiattack");
    ASSERT_EQ(view.OptionRows().size(), 2u);
    EXPECT_FALSE(view.OptionRows()[0]->removeButton->IsActive());
    EXPECT_TRUE(view.OptionRows()[1]->removeButton->IsActive());
    EXPECT_EQ(Shown(*view.OptionRows()[1]), (Strings{"Any", "Any", "Claw"}));
    view.Save();
    const auto record = editors.TakeModify();
    ASSERT_TRUE(record);
    // Saving writes the missing Beak as a star: the form holds "Any" by then, and the old name is
    // not kept.
    EXPECT_EQ(record->Get("multiattacks"), "Bite,Claw;*,*,Claw");
    // The edited entry is replaced, at the end.
    EXPECT_EQ(testing::MonsterEditors::EntryNames(*record), (Strings{"Bite", "Claw", "Multiattack"}));
}

TEST_F(EditMonsterMultiattackViewTest, AnEntryWithoutStoredOptionsOpensAsANewOne) {
    const MonsterAbility multiattack{"Multiattack", "The Owlbear makes two attacks.", 0};
    owlbear.abilities.push_back(multiattack);
    view.InitializeEdit(multiattack, owlbear);
    // The entry's sentence is not parsed to recover the rows. With no stored options the editor
    // reports the case and falls back to a blank form.
    EXPECT_TRUE(
        editors.scene.Reported("Editing monster's multi-attacks, but monster has no multiattacks..."));
    EXPECT_EQ(view.title, "Add Multiattack");
    // With no existing entry recorded, the form is treated as a new one, which matches its title.
    EXPECT_FALSE(view.existingAbility);
    EXPECT_EQ(view.OptionRows().size(), 1u);
}

TEST_F(EditMonsterMultiattackViewTest, OutsideNamesNeitherSplitTheValueNorBreakTheText) {
    // From a peer: an attack whose name would split apart in the stored options.
    owlbear.abilities.push_back(
        {"Tail, Spiked",
         "Melee Weapon Attack: +7 to hit, reach 10 ft., one target. Hit: 9 (1d8 + 5) piercing damage.", 7});
    // Semicolons separate entries and fields in the ability list, so a name holding them could cut
    // an entry apart.
    owlbear.SetName("Owl;;bear:");
    view.InitializeNew(owlbear);
    const Strings& choices = EditMonsterMultiattackAttack::options;
    // Its comma would turn one attack into two in the stored value, so the attack is not offered.
    // Bite is still there, so just the unsuitable name is left out.
    EXPECT_EQ(std::count(choices.begin(), choices.end(), "Tail, Spiked"), 0);
    EXPECT_EQ(std::count(choices.begin(), choices.end(), "Bite"), 1);
    Options({{"Bite", "Claw"}});
    view.Save();
    const auto record = editors.TakeModify();
    ASSERT_TRUE(record);
    const auto entries = record->GetMonsterAbilities("abilities");
    ASSERT_TRUE(entries);
    // Bite, Claw, "Tail, Spiked" and the new Multiattack: an attack that is not offered as a
    // choice still stays in the monster's list.
    ASSERT_EQ(entries->size(), 4u);
    // The semicolons and colons of the name are replaced by their full-width forms, so the
    // sentence still reads the same but holds no separators.
    EXPECT_EQ(entries->back().desc, "The Owl；；bear： makes a Bite attack and a Claw attack.");
}

} // namespace
} // namespace talemoot
