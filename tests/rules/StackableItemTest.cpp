/*
 * Checks which mesh a stack shows for its count. Each test sends the count in a record through
 * UpdateProperties and then reads the name of the mesh on the item's filter.
 */
#include "rules/StackableItem.h"

#include "engine/Renderer.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace talemoot {
namespace {

engine::MeshRef Mesh(const std::string& name) {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = name;
    return mesh;
}

class StackableItemTest : public ::testing::Test {
protected:
    StackableItem& Coins() {
        StackableItem& coins = env.scene.Create<StackableItem>("Coins");
        // The mesh the item starts with; a stack without entries has to keep it.
        coins.AddComponent<engine::MeshFilter>().sharedMesh = single;
        return coins;
    }
    // A missing filter or mesh gives an empty name, so the comparison fails with a message instead
    // of reading through a null pointer.
    static std::string Shown(const StackableItem& item) {
        const auto* filter = item.GetComponent<engine::MeshFilter>();
        return filter && filter->sharedMesh ? filter->sharedMesh->name : std::string();
    }
    void Count(StackableItem& item, int32_t count) {
        ChangeData record;
        record.Set("count", count);
        item.UpdateProperties(record);
    }

    testing::TestEnvironment env;
    engine::MeshRef single = Mesh("one");
};

TEST_F(StackableItemTest, TheFirstEntryHoldingTheStacksSizeGivesTheMeshAndTheLastOneOtherwise) {
    StackableItem& coins = Coins();
    coins.meshes = {{1, 1, single}, {2, 5, Mesh("pile")}, {6, 10, Mesh("heap")}};
    struct Case {
        int32_t count;
        std::string mesh;
    };
    // The bounds count as inside, so 2 and 5 both give "pile". 12 lies above every entry and 0
    // below them all, and both fall to the last one, "heap".
    const Case cases[] = {{7, "heap"}, {12, "heap"}, {1, "one"}, {2, "pile"}, {5, "pile"}, {0, "heap"}};
    for (const Case& c : cases) {
        Count(coins, c.count);
        EXPECT_EQ(Shown(coins), c.mesh) << c.count;
    }
    // Where entries overlap the first wins; past them all, the last.
    coins.meshes.push_back({8, 20, Mesh("hoard")});
    // 9 lies in both 6 to 10 and 8 to 20, 12 only in the new entry, and 30 in none.
    Count(coins, 9);
    EXPECT_EQ(Shown(coins), "heap");
    Count(coins, 12);
    EXPECT_EQ(Shown(coins), "hoard");
    Count(coins, 30);
    EXPECT_EQ(Shown(coins), "hoard");
}

TEST_F(StackableItemTest, WithoutEntriesTheModelsMeshStaysAndTheModelNeverChanges) {
    StackableItem& coins = Coins();
    Count(coins, 12);
    EXPECT_EQ(Shown(coins), "one");
    EXPECT_FALSE(coins.CanChangeModel());
    EXPECT_TRUE(coins.Pickup());
}

} // namespace
} // namespace talemoot
