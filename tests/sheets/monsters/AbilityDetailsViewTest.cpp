/*
 * Checks the page that lists a monster's abilities inside the details panel, and the dialogs it
 * opens to show, delete and add them. Records reach the page as logs through the log manager,
 * followed by frames, and rebuild its rows, so the tests fetch the rows anew for each step and do
 * not keep them. Dialog buttons are pressed by their index, and what the page sends is taken from
 * the scene and compared. The ogre starts with two entries, Greatclub and then Javelin.
 */
#include "sheets/monsters/AbilityDetailsView.h"

#include "sheets/monsters/AbilityDetailRow.h"
#include "support/DetailsPanel.h"
#include "support/MonsterEditors.h"
#include "ui/Button.h"
#include "ui/RichText.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

class AbilityDetailsViewTest : public ::testing::Test {
protected:
    AbilityDetailsViewTest() {
        editors.scene.Connect();
        editors.scene.Frames(1);
        editors.scene.logs.PlaybackSpeed(LogManager::PlaybackSpeedValue::notPlaying);
        panel.view.Show(ogre);
    }
    std::vector<AbilityDetailRow*> Rows() const {
        std::vector<AbilityDetailRow*> rows;
        for (const auto& child : page.abilitiesList->Children()) {
            // The pointer cast gives null for a child of another type, which Labels reports as a
            // text of its own, so a stray child shows up in the comparison and does not crash the
            // test.
            rows.push_back(dynamic_cast<AbilityDetailRow*>(child.get()));
        }
        return rows;
    }
    Strings Labels() const {
        Strings labels;
        for (const AbilityDetailRow* row : Rows()) {
            labels.push_back(row ? row->label->GetLabel().Text() : "(not a row)");
        }
        return labels;
    }
    void Apply(ChangeData record) {
        // Every record travels in a log of its own with the next number, counted from 0, so a test
        // can apply several in turn.
        editors.scene.logs.LogsRecieved({testing::LogScene::MakeLog(nextLog++, {std::move(record)})});
        editors.scene.Frames(2);
    }
    DialogView& dialog() { return editors.scene.dialog; }

    testing::MonsterEditors editors;
    Monster& ogre = editors.ogre;
    // The order of these members matters: panel is built from the scene inside editors, and page
    // refers into panel.
    testing::DetailsPanel panel{editors.scene.env.scene};
    AbilityDetailsView& page = panel.view.abilityDetailsView;
    int32_t nextLog = 0;
};

TEST_F(AbilityDetailsViewTest, ThePageListsTheEntriesAndFollowsTheRecords) {
    EXPECT_TRUE(panel.view.abilitiesTab->IsActive());
    EXPECT_EQ(Labels(), (Strings{"Greatclub", "Javelin"}));

    ChangeData record = ogre.ModifyChange();
    const std::string longName(140, 'n');
    // The record carries the whole list and replaces the old one, so Greatclub disappears simply
    // by not being named. The new name of 140 letters is cut to 128 plus three dots.
    record.Set("abilities", std::vector<MonsterAbility>{{longName, "It roars.", 0}, editors.javelin});
    Apply(record);
    EXPECT_EQ(Labels(), (Strings{std::string(128, 'n') + "...", "Javelin"}));
}

TEST_F(AbilityDetailsViewTest, TheDetailsShowOutsideTextAsWrittenAndOfferEditAndDelete) {
    const MonsterAbility odd{"<i>Gaze</i>", "Its <b>eyes</b> glow.", 0};
    ogre.abilities = {odd};
    // The entries were set on the ogre directly, with no record to announce them, so the page has
    // to be filled again by hand.
    page.Initialize(ogre);
    Rows()[0]->label->Click();
    ASSERT_TRUE(dialog().IsShowing());
    EXPECT_EQ(dialog().Buttons(), (Strings{"Edit", "Delete", "Close"}));
    EXPECT_TRUE(dialog().VerticalButtons());
    // The message is parsed as rich text to tell two kinds of markup apart: the tags in the
    // ability's own name and text must come out as plain letters, while the page's bold covers the
    // name.
    const auto runs = ui::ParseRichText(dialog().Message());
    EXPECT_EQ(ui::PlainText(runs), "<i>Gaze</i>\n\nIts <b>eyes</b> glow.");
    ASSERT_FALSE(runs.empty());
    EXPECT_TRUE(runs[0].bold);
    EXPECT_EQ(runs[0].text, "<i>Gaze</i>");

    // No editor takes it.
    dialog().Press(0);
    EXPECT_EQ(editors.LastFlash(), "<i>Gaze</i> cannot be edited.");
    Rows()[0]->Details();
    // Index 1 is Delete in the list of buttons checked above. It does not delete at once but
    // replaces the details with a question that has two buttons.
    dialog().Press(1);
    EXPECT_EQ(ui::PlainText(ui::ParseRichText(dialog().Message())),
              "Are you sure you want to delete the '<i>Gaze</i>' ability?");
    EXPECT_EQ(dialog().Buttons().size(), 2u);

    // A long text is cut as a whole, the bold name kept.
    ogre.abilities = {{"Lore", std::string(4000, 'x'), 0}};
    page.Initialize(ogre);
    Rows()[0]->Details();
    const auto cut = ui::ParseRichText(dialog().Message());
    ASSERT_FALSE(cut.empty());
    EXPECT_EQ(cut[0].text, "Lore");
    EXPECT_TRUE(cut[0].bold);
    // The limit of 3000 counts the bold tags too: seven characters of tags, four of name and two
    // line breaks make 13, which leaves 2987 of the 4000 letters before the dots.
    EXPECT_EQ(ui::PlainText(cut), "Lore\n\n" + std::string(3000 - 13, 'x') + "...");
}

TEST_F(AbilityDetailsViewTest, EditOpensTheEditorOfTheEntry) {
    Rows()[1]->editButton->Click();
    EXPECT_TRUE(editors.basic.ActiveSelf());
    EXPECT_EQ(editors.basic.title, "Edit Basic Attack");
    // The editor is handed the entry itself, so it opens on the Javelin of the second row and not
    // on a blank form.
    EXPECT_EQ(editors.basic.existingAbility, editors.javelin);
}

TEST_F(AbilityDetailsViewTest, DeletingSendsTheOtherEntriesAndTheRowGoesOnceTaken) {
    // The multiattack names the ability that is about to go. The last check on the record shows
    // that deleting leaves multiattacks out of what is sent.
    ogre.multiattacks = {{{"Greatclub", "Javelin"}}};
    editors.HoldTheLog();
    Rows()[0]->Delete();
    dialog().Press(0);
    // Refused: the row stays and can be deleted again.
    EXPECT_EQ(Labels(), (Strings{"Greatclub", "Javelin"}));
    // Takes the held log away, so the same delete can be sent this time.
    editors.scene.TakeSent();

    Rows()[0]->Delete();
    dialog().Press(0);
    // No record has been applied at this point: the row goes as soon as the send is accepted,
    // without waiting for the change to come back as a log.
    EXPECT_EQ(Labels(), (Strings{"Javelin"}));
    const auto record = editors.TakeModify();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Get("abilities"), editors.javelin.ToString());
    EXPECT_FALSE(record->Get("multiattacks"));
    editors.scene.Frames(1);
}

TEST_F(AbilityDetailsViewTest, ADeleteAnsweredAfterTheListChangedActsOnTheEntryStill) {
    Rows()[1]->Delete();
    // A record rebuilds the page while the question is open.
    ChangeData record = ogre.ModifyChange();
    // The two entries change places, so the Javelin asked about at index 1 now stands at index 0.
    // The answer has to find it by what it is; going by the old index would remove Greatclub.
    record.Set("abilities", std::vector<MonsterAbility>{editors.javelin, editors.greatclub});
    Apply(record);
    dialog().Press(0);
    const auto sent = editors.TakeModify();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->Get("abilities"), editors.greatclub.ToString());

    // The entry went before the answer: nothing is sent.
    Rows()[0]->Delete();
    ChangeData without = ogre.ModifyChange();
    without.Set("abilities", std::vector<MonsterAbility>{editors.greatclub});
    Apply(without);
    dialog().Press(0);
    EXPECT_FALSE(editors.scene.TakeSent());
}

TEST_F(AbilityDetailsViewTest, AddOffersEveryEditorInOrderThenCancel) {
    page.addButton->Click();
    ASSERT_TRUE(dialog().IsShowing());
    EXPECT_EQ(dialog().Message(), "Add Ability");
    EXPECT_EQ(dialog().Buttons(), (Strings{"Basic Attack", "Multiattack", "Spellcasting", "Cancel"}));
    EXPECT_TRUE(dialog().VerticalButtons());
    // Indexes follow the list of buttons above, so 3 is Cancel and none of the three editors may
    // open.
    dialog().Press(3);
    EXPECT_FALSE(editors.basic.ActiveSelf());
    EXPECT_FALSE(editors.multi.ActiveSelf());
    EXPECT_FALSE(editors.spellcasting.ActiveSelf());

    page.Add();
    dialog().Press(2);
    EXPECT_TRUE(editors.spellcasting.ActiveSelf());
    EXPECT_EQ(editors.spellcasting.title, "Add Spellcasting");
    // Adding hands the editor the monster's id, so it knows whose list the new entry belongs to.
    EXPECT_EQ(editors.spellcasting.monsterId, ogre.id);
    editors.spellcasting.Hide();
    page.Add();
    dialog().Press(1);
    EXPECT_TRUE(editors.multi.ActiveSelf());
    EXPECT_EQ(editors.multi.title, "Add Multiattack");
}

} // namespace
} // namespace talemoot
