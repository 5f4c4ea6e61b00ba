/*
 * Checks how a spellbook's spells and owner are written by Save and read back by UpdateProperties,
 * including records that replace, extend or empty the list.
 */
#include "rules/Spellbook.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

class SpellbookTest : public ::testing::Test {
protected:
    Spellbook& Book() { return env.scene.Create<Spellbook>("Spellbook"); }

    testing::TestEnvironment env;
};

TEST_F(SpellbookTest, ABookSavesItsSpellsAfterTheEntitysKeysAndAnOwnerOnlyWhenThereIsOne) {
    Spellbook& book = Book();
    EXPECT_TRUE(book.Pickup());
    EXPECT_FALSE(book.container);
    ChangeData saved = book.Save();
    EXPECT_EQ(saved.Get("spells"), "none");
    // Without an owner the key is left out altogether, not written with an empty value.
    EXPECT_EQ(saved.GetProp("owner"), nullptr);
    // After every key of an entity.
    ChangeData entityKeys = book.Entity::Save();
    // Adding the one key to a plain entity's record and comparing the whole text shows that
    // "spells" comes last and that nothing else is added.
    entityKeys.Set("spells", "none");
    EXPECT_EQ(saved.ToString(), entityKeys.ToString());

    book.spells = {"Magic Missile", "Shield"};
    book.owner = "wizard-1";
    saved = book.Save();
    EXPECT_EQ(saved.Get("spells"), "Magic Missile,Shield");
    EXPECT_EQ(saved.Get("owner"), "wizard-1");

    Spellbook& copy = Book();
    copy.UpdateProperties(saved);
    EXPECT_EQ(copy.spells, book.spells);
    EXPECT_EQ(copy.owner, "wizard-1");
    EXPECT_EQ(copy.Save(), saved);
}

TEST_F(SpellbookTest, SpellsReplaceTheListThenAddedSpellsAppendInOrder) {
    Spellbook& book = Book();
    book.spells = {"Sleep"};
    ChangeData record;
    // The record names add_spells before spells, yet the result starts with Magic Missile: the
    // list is replaced first, which drops Sleep, and then extended, whatever the order of the
    // keys.
    record.Set("add_spells", "Shield,Light");
    record.Set("spells", "Magic Missile");
    record.Set("owner", "", true);
    book.owner = "wizard-1";
    book.UpdateProperties(record);
    EXPECT_EQ(book.spells, (Strings{"Magic Missile", "Shield", "Light"}));
    // Any value given replaces the owner, the empty one too.
    EXPECT_EQ(book.owner, "");

    // A record without the keys leaves the list alone; the text "none" is what empties it.
    book.UpdateProperties(ChangeData{});
    EXPECT_EQ(book.spells, (Strings{"Magic Missile", "Shield", "Light"}));
    record = ChangeData{};
    record.Set("spells", "none");
    book.UpdateProperties(record);
    EXPECT_TRUE(book.spells.empty());
}

} // namespace
} // namespace talemoot
