/*
 * Checks the rows of a cleric's spell list: the status text, which buttons are active, and the
 * record that a tap sends. Each test gives the hero a prepared and a pending list, makes rows for
 * named spells from the hero's spellcasting feature, and reads the row's widgets. A tap changes
 * the pending list through a change record, so the result is read from what the scene has sent and
 * not from the hero.
 */
#include "rules/CharacterClassManager.h"
#include "sheets/spells/SpellListRow.h"
#include "spells/ClericSpellcasting.h"
#include "support/SpellScene.h"
#include "ui/Button.h"
#include "ui/Label.h"

#include <gtest/gtest.h>

namespace talemoot {
namespace {

class SpellListRowWidgetTest : public ::testing::Test {
protected:
    PlayerCharacter& Cleric(const std::string& prepared, const std::string& pending) {
        return spells.Hero({{CharacterClassManager::cleric(),
                             1,
                             {{"prepared_spells", prepared}, {"pending_preperation_spells", pending}}}});
    }
    // Takes the feature the hero has at this moment, so the cleric level has to be in place before
    // the row is made.
    SpellListRow Row(const PlayerCharacter& hero, const std::string& spell) {
        const auto feature = hero.GetAbility<ClericSpellcasting>();
        EXPECT_NE(feature, nullptr);
        return SpellListRow(*spells.catalogue.Get(spell), *feature, false);
    }
    // The pending list of the cleric class level the record carries.
    static std::optional<std::string> SentPending(const std::vector<ChangeData>& sent) {
        // None or several records give nullopt, so comparing the result with a list also checks
        // that just one record went out.
        if (sent.size() != 1) {
            return std::nullopt;
        }
        const auto level = sent[0].GetClassLevel(*CharacterClassManager::cleric());
        return level ? level->variables.Get("pending_preperation_spells") : std::nullopt;
    }

    testing::SpellScene spells;
};

TEST_F(SpellListRowWidgetTest, AnUnpreparedDomainSpellShowsItsStatusAndNoButtons) {
    PlayerCharacter& hero = Cleric("Command", "Command");
    SpellListRow bless = Row(hero, "Bless");
    EXPECT_EQ(bless.statusText->Text(), "domain spell");
    EXPECT_FALSE(bless.prepareButton->IsActive() || bless.unprepareButton->IsActive() ||
                 bless.masterButton->IsActive());
    SpellListRow command = Row(hero, "Command");
    EXPECT_EQ(command.nameText->Text(), "Command");
    EXPECT_EQ(command.statusText->Text(), "prepared");
    EXPECT_TRUE(command.unprepareButton->IsActive());
}

TEST_F(SpellListRowWidgetTest, PrepareSendsThePendingListAndItsButtonGoesOnlyOnceTaken) {
    PlayerCharacter& hero = Cleric("Command", "Command");
    SpellListRow sanctuary = Row(hero, "Sanctuary");
    EXPECT_EQ(sanctuary.statusText->Text(), "not prepared");
    ASSERT_TRUE(sanctuary.prepareButton->IsActive());
    sanctuary.Prepare();
    EXPECT_FALSE(sanctuary.prepareButton->IsActive());

    // A log is pending: the next send is refused and the row keeps its button.
    SpellListRow command = Row(hero, "Command");
    command.Unprepare();
    EXPECT_TRUE(command.unprepareButton->IsActive());

    const auto sent = spells.scene.TakeSent();
    ASSERT_TRUE(sent);
    // Sanctuary is added behind the pending "Command". Had the refused Unprepare gone out as well,
    // there would be two records and SentPending would return nullopt.
    EXPECT_EQ(SentPending(*sent), "Command,Sanctuary");
    EXPECT_EQ((*sent)[0].Get("entity_id"), hero.id);
}

TEST_F(SpellListRowWidgetTest, ATapAfterTheCharacterIsGoneSendsNothing) {
    PlayerCharacter& hero = Cleric("Command", "Command");
    SpellListRow command = Row(hero, "Command");
    // The id is copied because the string inside hero goes away with the entity while the call may
    // still be reading it. After this line hero must not be used.
    spells.scene.open.models.DeleteEntity(std::string(hero.id));
    command.Unprepare();
    EXPECT_FALSE(spells.scene.TakeSent());
    EXPECT_TRUE(command.unprepareButton->IsActive());
}

} // namespace
} // namespace talemoot
