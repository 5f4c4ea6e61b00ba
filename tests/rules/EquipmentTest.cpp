/*
 * Checks when an item counts as equipped and what follows from it for stacking, deleting and
 * unequipping. Items are parented to heroes, bags, chests or creatures, and the hero's equipment
 * list is filled by hand. Deleting and unequipping are judged by the change records they append to
 * a list, in order, since the scene itself is not altered by writing them.
 */
#include "rules/Equipment.h"

#include "rules/PlayerCharacter.h"
#include "support/LogScene.h"
#include "support/TestCreature.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

using Strings = std::vector<std::string>;

class EquipmentTest : public ::testing::Test {
protected:
    template <typename T> T& Make(const std::string& id, const std::string& name) {
        return scene.Make<T>(id, name);
    }
    PlayerCharacter& Hero() {
        PlayerCharacter& hero = Make<PlayerCharacter>("hero-1", "Hero");
        // The tests put items under the hero and expect it to be found as their outermost
        // container, so the flag is set here for all of them.
        hero.container = true;
        return hero;
    }

    testing::LogScene scene;
};

// "type entity_id unequip" of each record.
Strings Listed(const std::vector<ChangeData>& changes) {
    Strings listed;
    for (const ChangeData& change : changes) {
        // An absent key reads as empty text but its space stays, so a delete without an "unequip"
        // value is listed as "delete sword-1 " with a trailing space.
        listed.push_back(change.Get("type").value_or("") + " " + change.Get("entity_id").value_or("") + " " +
                         change.Get("unequip").value_or(""));
    }
    return listed;
}

TEST_F(EquipmentTest, AnItemStartsAsAThingThatCanBePickedUpAndStandsInNoOnesWay) {
    const Equipment& ring = Make<Equipment>("ring-1", "Ring");
    EXPECT_TRUE(ring.Pickup());
    EXPECT_FALSE(ring.container);
    EXPECT_EQ(ring.obstructionType, ObstructionType::never);
    EXPECT_EQ(EnumName(Equipment::Slot::necklace), "necklace");
}

TEST_F(EquipmentTest, OnlyAnItemItsOutermostPlayerCharacterHasEquippedIsEquipped) {
    PlayerCharacter& hero = Hero();
    Entity& bag = Make<Entity>("bag-1", "Bag");
    bag.container = true;
    bag.pickup = true;
    Equipment& sword = Make<Equipment>("sword-1", "Sword");
    EXPECT_FALSE(sword.Equipped());

    sword.SetParent(&hero);
    EXPECT_FALSE(sword.Equipped());
    // Being carried is not enough: the answer turns true only once the hero's equipment list names
    // the sword.
    hero.equipment.push_back(&sword);
    EXPECT_TRUE(sword.Equipped());

    // Carried in a bag the hero holds, the outermost container is still the hero.
    bag.SetParent(&hero);
    sword.SetParent(&bag);
    EXPECT_TRUE(sword.Equipped());

    // A creature that is no player character has nothing equipped.
    Character& statue = Make<testing::TestCreature>("statue-1", "Statue");
    // The hero's list still holds the sword, but the outermost container is now the statue, so
    // that list no longer counts.
    bag.SetParent(&statue);
    EXPECT_FALSE(sword.Equipped());
}

TEST_F(EquipmentTest, AnEquippedItemNeverStacksWithAnotherNorAnotherWithIt) {
    PlayerCharacter& hero = Hero();
    Equipment& first = Make<Equipment>("dagger-1", "Dagger");
    Equipment& second = Make<Equipment>("dagger-2", "Dagger");
    Entity& plain = Make<Entity>("dagger-3", "Dagger");
    plain.pickup = true;
    first.SetParent(&hero);
    second.SetParent(&hero);
    EXPECT_TRUE(first.CanStack(second));
    // The other must be an item too, though the plain thing would stack by its record.
    EXPECT_TRUE(plain.CanStack(first));
    EXPECT_FALSE(first.CanStack(plain));

    // Only the first dagger is equipped, yet both directions must refuse, so CanStack has to look
    // at the other item's state as well as its own.
    hero.equipment.push_back(&first);
    EXPECT_FALSE(first.CanStack(second));
    EXPECT_FALSE(second.CanStack(first));
}

TEST_F(EquipmentTest, DeletingAnEquippedItemUnequipsItFirstInTheSameAction) {
    PlayerCharacter& hero = Hero();
    Equipment& sword = Make<Equipment>("sword-1", "Sword");
    Equipment& spare = Make<Equipment>("sword-2", "Sword");
    sword.SetParent(&hero);
    spare.SetParent(&hero);
    hero.equipment.push_back(&sword);

    std::vector<ChangeData> changes;
    // Both calls append to one list. The equipped sword first yields a record addressed to the
    // hero that names the sword under "unequip", then its own delete; the spare yields a delete
    // alone.
    sword.DeleteChanges(changes);
    spare.DeleteChanges(changes);
    EXPECT_EQ(Listed(changes), (Strings{"modify hero-1 sword-1", "delete sword-1 ", "delete sword-2 "}));

    // Deleting the hero unequips what it wears before its contents go.
    changes.clear();
    // The earlier records were only written, not applied, so the hero still has both swords and
    // the same three records come again, followed by the hero's own delete.
    hero.DeleteChanges(changes);
    EXPECT_EQ(Listed(changes),
              (Strings{"modify hero-1 sword-1", "delete sword-1 ", "delete sword-2 ", "delete hero-1 "}));
    EXPECT_TRUE(scene.env.Reports().empty());
}

TEST_F(EquipmentTest, UnequippingFromAThingThatIsNoCreatureIsReportedAndWritesNothing) {
    Equipment& sword = Make<Equipment>("sword-1", "Sword");
    Entity& chest = Make<Entity>("chest-1", "Chest");
    chest.container = true;
    std::vector<ChangeData> changes;
    // With no parent there is no holder to name, so the report ends right after the colon; inside
    // the chest it ends with the chest's name.
    scene.open.models.UnequipChanges(sword, changes);
    sword.SetParent(&chest);
    scene.open.models.UnequipChanges(sword, changes);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(scene.env.Reports(),
              (Strings{"Sword equipped to a non-character: ", "Sword equipped to a non-character: Chest"}));

    Character& goblin = Make<testing::TestCreature>("goblin-1", "Goblin");
    // The sword stays in the chest, and the record goes to the goblin at the top. Any character
    // will do here, even one that has not equipped the sword, whereas Equipped asks for a player
    // character.
    chest.SetParent(&goblin);
    scene.open.models.UnequipChanges(sword, changes);
    EXPECT_EQ(Listed(changes), (Strings{"modify goblin-1 sword-1"}));
}

} // namespace
} // namespace talemoot
