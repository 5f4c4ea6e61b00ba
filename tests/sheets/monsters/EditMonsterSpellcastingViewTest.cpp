/*
 * Tests the editor that writes a monster's Spellcasting paragraph and reads one back into its
 * form. The level, class and show-all box decide which sections and rows are visible, the ticked
 * rows decide which spells are written, and Save sends the result only if the paragraph can be
 * read again. Tests set a field and then call ChangeShownSpells to bring the visible rows up to
 * date before they look at them. The static New and Edit open the editor created by the fixture,
 * so that object must exist first.
 */
#include "sheets/monsters/EditMonsterSpellcastingView.h"

#include "rules/Monster.h"
#include "screens/common/FlashView.h"
#include "spells/MonsterSpellcasting.h"
#include "support/PhoneCanvas.h"
#include "support/SpellScene.h"
#include "ui/Dropdown.h"
#include "ui/Label.h"
#include "ui/TextField.h"
#include "ui/Toggle.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

class EditMonsterSpellcastingViewTest : public ::testing::Test {
protected:
    EditMonsterSpellcastingViewTest() {
        editor.AttachView(phone.canvas);
        // The save DC and attack bonus expected below come from these two numbers: intelligence 18
        // gives +4, so the DC is 8 + 4 + 4 = 16 and the attack bonus 4 + 4 = 8.
        mage.cr = 9; // proficiency +4
        mage.intelligence = 18;
    }

    // Searches the sections whether they are visible or not, so a hidden row can be checked and
    // toggled too. A missing name throws, which fails the test with the spell's name instead of
    // handing back a bad reference.
    EditMonsterSpellcastingRow& Row(const std::string& spellName) {
        for (const auto& section : editor.levelSections) {
            for (const auto& row : section->spellRows) {
                if (row->spell->name == spellName) {
                    return *row;
                }
            }
        }
        throw std::logic_error("no row for " + spellName);
    }
    // Flips each box, so naming a spell that is already ticked clears it.
    void Tick(std::initializer_list<std::string> names) {
        for (const std::string& name : names) {
            Row(name).Toggle();
        }
    }
    // A level without a section counts as not shown, the same as a hidden one.
    bool SectionShown(int32_t level) {
        for (const auto& section : editor.levelSections) {
            if (section->level == level) {
                return section->root->IsActive();
            }
        }
        return false;
    }
    // The "abilities" of the one record sent, if any.
    std::optional<std::vector<MonsterAbility>> SentAbilities() {
        // Takes the records out of the scene, so each send can be examined once. No record, or
        // more than one, gives nullopt.
        const auto sent = spells.scene.TakeSent();
        if (!sent || sent->size() != 1) {
            return std::nullopt;
        }
        EXPECT_EQ((*sent)[0].Get("entity_id"), mage.id);
        return (*sent)[0].GetMonsterAbilities("abilities");
    }
    std::string Flashed() const { return flash.Text(); }

    // The editor, the flash view and the mage are created inside this scene, so it has to be
    // declared before them.
    testing::SpellScene spells;
    testing::PhoneCanvas phone;
    FlashView& flash = spells.scene.env.scene.Create<FlashView>();
    EditMonsterSpellcastingView& editor = spells.scene.env.scene.Create<EditMonsterSpellcastingView>();
    Monster& mage = spells.scene.Make<Monster>("monster-1", "Mage");
};

TEST_F(EditMonsterSpellcastingViewTest, ANewEntryStartsAtTheRatingHeldToOneToTwenty) {
    // The starting level drops the fraction of the rating and is held between 1 and 20: 9.9 gives
    // 9, 0.5 would give 0 and is raised to 1, and 25 is cut to 20.
    const std::vector<std::pair<float, std::string>> cases{{0.5f, "1"}, {9.9f, "9"}, {25, "20"}};
    for (const auto& [cr, level] : cases) {
        mage.cr = cr;
        EditMonsterSpellcastingView::New(mage);
        EXPECT_EQ(editor.levelInput->Text(), level) << cr;
    }
    EXPECT_EQ(editor.title, "Add Spellcasting");
    EXPECT_EQ(editor.classDropdown->Options(), (std::vector<std::string>{"Bard", "Cleric", "Wizard"}));
    EXPECT_EQ(editor.GetClass(), CharacterClassManager::wizard());
    EXPECT_EQ(editor.GetAbilityType(), AbilityType::Intelligence);
    EXPECT_FALSE(editor.showAllSpellsToggle->IsOn());
    ASSERT_FALSE(editor.levelSections.empty());
    // Sections run by spell level from 0, so the first holds the cantrips and index 1 the
    // 1st-level spells.
    EXPECT_EQ(editor.levelSections.front()->label->Text(), "Cantrips");
    EXPECT_EQ(editor.levelSections[1]->label->Text(), "1st Level");
}

TEST_F(EditMonsterSpellcastingViewTest, TheLevelShowsTheSectionsAndTheClassTheRows) {
    EditMonsterSpellcastingView::New(mage);
    // A 3rd-level caster reaches 2nd-level spells, so section 2 shows and section 3 does not.
    editor.levelInput->SetText("3");
    editor.ChangeShownSpells();
    EXPECT_TRUE(SectionShown(2));
    EXPECT_FALSE(SectionShown(3));
    EXPECT_TRUE(Row("Fire Bolt").root->IsActive());
    // Sacred Flame is not on the wizard list and stays hidden until the show-all box is ticked.
    EXPECT_FALSE(Row("Sacred Flame").root->IsActive());

    // Taps on the names flip the boxes, and the show-all box shows the other classes' spells.
    const std::string content = "Canvas/EditMonsterSpellcastingView/Panel/Body/Viewport/Content/";
    // Goes through the canvas path to the label and not to the box, to prove that the whole line
    // reacts to a tap.
    ASSERT_TRUE(
        phone.canvas.Click(content + "Spells/Section0/Rows/" + Row("Fire Bolt").root->Name() + "/Label"));
    EXPECT_TRUE(Row("Fire Bolt").toggle->IsOn());
    ASSERT_TRUE(phone.canvas.Click(content + "ShowAll/Label"));
    EXPECT_TRUE(editor.showAllSpellsToggle->IsOn());
    EXPECT_TRUE(Row("Sacred Flame").root->IsActive());

    // Out of range is held and written back; letters stay and read as level 1.
    editor.levelInput->SetText("25");
    editor.ChangeShownSpells();
    EXPECT_EQ(editor.levelInput->Text(), "20");
    editor.levelInput->SetText("0");
    editor.ChangeShownSpells();
    EXPECT_EQ(editor.levelInput->Text(), "1");
    editor.levelInput->SetText("abc");
    editor.ChangeShownSpells();
    // Text that is no number is left alone so that the user can correct it, while the sections
    // fall back to those of level 1.
    EXPECT_EQ(editor.levelInput->Text(), "abc");
    EXPECT_TRUE(SectionShown(1));
    EXPECT_FALSE(SectionShown(2));
    // The fallback to level 1 serves the display alone: Save refuses the text and leaves the form
    // open.
    editor.Save();
    EXPECT_EQ(Flashed(), "Level invalid");
    EXPECT_FALSE(spells.scene.TakeSent());
    EXPECT_TRUE(editor.ActiveSelf());
}

TEST_F(EditMonsterSpellcastingViewTest, AnEleventhLevelWizardWritesItsParagraphAndItReadsBack) {
    EditMonsterSpellcastingView::New(mage);
    editor.levelInput->SetText("11");
    editor.ChangeShownSpells();
    EXPECT_EQ(
        dynamic_cast<ui::Label&>(
            *phone.canvas.Find(
                "Canvas/EditMonsterSpellcastingView/Panel/Body/Viewport/Content/Modifiers/AttackModifier"))
            .Text(),
        "+8");
    // Ticked out of order on purpose. The paragraph follows the order of the rows, so Light comes
    // before Fire Bolt and Magic Missile before Shield.
    Tick({"Fire Bolt", "Light", "Shield", "Magic Missile"});
    const std::string paragraph = "The Mage is a 11th-level spellcaster. Its spellcasting ability is "
                                  "Intelligence (spell save DC 16, +8 to "
                                  "hit with spell attacks). It has the following Wizard spells prepared:\n"
                                  "\n\u2022 Cantrips (at will): Light, Fire Bolt"
                                  "\n\u2022 1st (4 slots): Magic Missile, Shield";
    EXPECT_EQ(editor.GetAbility().desc, paragraph);

    // Gives the mage another ability, to show that Save keeps it and puts the new entry after it.
    mage.abilities = {{"Bite",
                       "Melee Weapon Attack: +4 to hit, reach 5 ft., one creature, Hit: 5 (1d6 + 2) "
                       "Piercing damage.",
                       4}};
    editor.Save();
    const auto abilities = SentAbilities();
    ASSERT_TRUE(abilities);
    ASSERT_EQ(abilities->size(), 2u);
    EXPECT_EQ(abilities->back(), (MonsterAbility{"Spellcasting", paragraph, 0}));
    EXPECT_FALSE(editor.ActiveSelf());
    // Runs the sent entry through the reader, so the writer and the reader of the paragraph are
    // held to the same format.
    const auto read = MonsterSpellcasting::Matches(abilities->back(), mage);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->spellcastingLevel, 11);
    EXPECT_EQ(read->spells, (std::vector<std::string>{"Light", "Fire Bolt", "Magic Missile", "Shield"}));
}

TEST_F(EditMonsterSpellcastingViewTest, OnlyCantripsWriteOneLineAndSpellsTickedAboveTheLevelStillCount) {
    EditMonsterSpellcastingView::New(mage);
    Tick({"Fire Bolt"});
    // A level without ticked spells gets no line, so the text ends right after the cantrips.
    EXPECT_TRUE(editor.GetAbility().desc.ends_with("prepared:\n\n\u2022 Cantrips (at will): Fire Bolt"));

    editor.levelInput->SetText("5");
    editor.ChangeShownSpells();
    // Fireball is a 3rd-level spell, so it is ticked while level 5 shows its section.
    Tick({"Fireball"});
    editor.levelInput->SetText("2");
    editor.ChangeShownSpells();
    EXPECT_FALSE(SectionShown(3));
    // Lowering the level to 2 hides the section but keeps the tick. The spell is still written,
    // with 0 slots, since a 2nd-level caster has none of that level.
    EXPECT_TRUE(editor.GetAbility().desc.ends_with("\n\u2022 3rd (0 slots): Fireball"));

    // A ticked row hidden by the class filter is not written.
    Row("Fire Bolt").Toggle();
    // Clears the two earlier ticks, so that Sacred Flame is the one spell left ticked.
    Row("Fireball").Toggle();
    editor.showAllSpellsToggle->SetIsOn(true);
    editor.ChangeShownSpells();
    Tick({"Sacred Flame"});
    // Turning show-all off hides the cleric's Sacred Flame while its box stays ticked. Unlike a
    // row hidden by the level, a row hidden by the class does not count, so Save finds no spells.
    editor.showAllSpellsToggle->SetIsOn(false);
    editor.ChangeShownSpells();
    editor.Save();
    EXPECT_EQ(Flashed(), "No spells selected");
    EXPECT_FALSE(spells.scene.TakeSent());
}

TEST_F(EditMonsterSpellcastingViewTest, EditingRestoresTheFormAndReplacesTheEntryAtTheEnd) {
    // Differs from the defaults of a new entry in level, ability and class, so the checks below
    // cannot pass on a form that was not restored.
    const MonsterAbility saved{
        "Spellcasting",
        "The Mage is a 7th-level spellcaster. Its spellcasting ability is Wisdom (spell save "
        "DC 14, +6 to hit with spell attacks). It has the following Cleric spells prepared:\n"
        "\n\u2022 Cantrips (at will): Sacred Flame\n\u2022 1st (4 slots): Magic Missile",
        0};
    const MonsterAbility claw{"Claw",
                              "Melee Weapon Attack: +4 to hit, reach 5 ft., one creature, Hit: 5 (1d6 + 2) "
                              "Slashing damage.",
                              4};
    mage.abilities = {saved, claw};
    // The editor takes the spellcasting entry but not the attack, and it offers no second entry
    // while the mage has one.
    EXPECT_TRUE(editor.CanEdit(saved, mage));
    EXPECT_FALSE(editor.CanEdit(claw, mage));
    EXPECT_FALSE(editor.CanAdd(mage));

    EditMonsterSpellcastingView::Edit(saved, mage);
    EXPECT_EQ(editor.title, "Edit Spellcasting");
    EXPECT_EQ(editor.levelInput->Text(), "7");
    EXPECT_EQ(editor.GetAbilityType(), AbilityType::Wisdom);
    EXPECT_EQ(editor.GetClass(), CharacterClassManager::cleric());
    EXPECT_TRUE(Row("Sacred Flame").toggle->IsOn());
    EXPECT_TRUE(Row("Magic Missile").toggle->IsOn());
    EXPECT_FALSE(Row("Bless").toggle->IsOn());
    // Magic Missile is no cleric spell.
    EXPECT_TRUE(editor.showAllSpellsToggle->IsOn());

    // The record that comes back in between rebuilds the list: the entry is found by its text.
    mage.abilities = {saved, claw};
    editor.Save();
    const auto abilities = SentAbilities();
    ASSERT_TRUE(abilities);
    ASSERT_EQ(abilities->size(), 2u);
    // The old entry is taken out and the new one appended, so Claw moves to the front and the
    // count stays at two.
    EXPECT_EQ((*abilities)[0], claw);
    EXPECT_EQ((*abilities)[1].name, "Spellcasting");
}

TEST_F(EditMonsterSpellcastingViewTest, AnEntryThatIsNoSpellcastingIsRefusedAndTheWindowHides) {
    // The name fits but the text does not follow the paragraph's format. The form could not be
    // filled from it, so Edit flashes a message and hides the window.
    EditMonsterSpellcastingView::Edit({"Spellcasting", "It knows a few tricks.", 0}, mage);
    EXPECT_EQ(Flashed(), "Spellcasting is not a MonsterSpellcasting.");
    EXPECT_FALSE(editor.ActiveSelf());
}

TEST_F(EditMonsterSpellcastingViewTest, ARefusedSendKeepsTheWindowAndAGoneMonsterSendsNothing) {
    EditMonsterSpellcastingView::New(mage);
    Tick({"Fire Bolt"});
    editor.Save();
    // The first save went out and now waits in the log, which closes the window and sets up the
    // refusal that follows.
    ASSERT_TRUE(spells.scene.logs.pendingLog);
    EXPECT_FALSE(editor.ActiveSelf());
    // One log waits, so the next is refused: the form stays as it was.
    EditMonsterSpellcastingView::New(mage);
    Tick({"Light"});
    editor.Save();
    EXPECT_TRUE(editor.ActiveSelf());
    // The tick must survive the refusal, so the user can save again without choosing the spells
    // anew.
    EXPECT_TRUE(Row("Light").toggle->IsOn());
    // Empties the log, so a missing record after the next Save is due to the deleted monster and
    // not to a log that is still full.
    spells.scene.TakeSent();

    spells.scene.open.models.DeleteEntity(mage.id);
    editor.Save();
    EXPECT_FALSE(spells.scene.TakeSent());
    EXPECT_FALSE(editor.ActiveSelf());
}

TEST_F(EditMonsterSpellcastingViewTest, AMonsterNameWithSeparatorsStillGivesAReadableEntry) {
    // Holds single and double semicolons and a colon, marks that the entry's text form and the
    // paragraph use themselves.
    mage.SetName("Mage;;of;the:Tower;");
    EditMonsterSpellcastingView::New(mage);
    Tick({"Fire Bolt"});
    const MonsterAbility entry = editor.GetAbility();
    // Turning the entry into text must not fail on the name. The later checks add that the entry
    // arrives unchanged and that its paragraph can still be read.
    EXPECT_NO_THROW(static_cast<void>(entry.ToString()));
    editor.Save();
    const auto abilities = SentAbilities();
    ASSERT_TRUE(abilities);
    ASSERT_EQ(abilities->size(), 1u);
    EXPECT_EQ(abilities->front(), entry);
    EXPECT_TRUE(MonsterSpellcasting::Matches(abilities->front(), mage));
}

// Stands outside the fixture because the extra spell has to be in the catalogue before SpellScene
// is built, and the fixture builds its own with the default one.
TEST(EditMonsterSpellcastingSaveTest, AParagraphThatDoesNotReadBackIsRefusedWithTheWindowOpen) {
    std::vector<Spell> catalogue = testing::SpellScene::Catalogue();
    // The paragraph's reader takes names of letters, blanks and apostrophes only.
    catalogue.push_back(testing::SpellScene::Make({"Acid Splash/Spray", 0, {"Wizard"}}));
    testing::SpellScene spells(std::move(catalogue));
    testing::PhoneCanvas phone;
    FlashView& flash = spells.scene.env.scene.Create<FlashView>();
    auto& editor = spells.scene.env.scene.Create<EditMonsterSpellcastingView>();
    editor.AttachView(phone.canvas);
    Monster& mage = spells.scene.Make<Monster>("monster-1", "Mage");
    EditMonsterSpellcastingView::New(mage);
    // The fixture's Row helper is out of reach here, so the cantrip section is searched directly.
    for (const auto& row : editor.levelSections.front()->spellRows) {
        if (row->spell->name == "Acid Splash/Spray") {
            row->Toggle();
        }
    }
    editor.Save();
    EXPECT_EQ(flash.Text(), "Ability invalid");
    // The log keeps the whole rejected entry, while the user sees the short message. The form is
    // still open, so GetAbility gives the same entry again for the comparison.
    EXPECT_TRUE(spells.scene.env.Logged("Ability failed to match: " + editor.GetAbility().ToString()));
    EXPECT_FALSE(spells.scene.TakeSent());
    EXPECT_TRUE(editor.ActiveSelf());
}

} // namespace
} // namespace talemoot
