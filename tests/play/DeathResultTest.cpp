#include "play/DeathResult.h"

#include "support/CreatureScene.h"

#include <gtest/gtest.h>
#include <vector>

namespace talemoot {
namespace {

TEST(DeathResultTest, AKilledCreatureDropsProneAndLeavesTheInitiativeOrder) {
    testing::CreatureScene scene;
    testing::TestCreature& orc = scene.Place("100000001");
    orc.newHp = 7;
    std::vector<ChangeData> changes;
    DeathResult::KillChanges(orc, changes);
    ASSERT_EQ(changes.size(), 1u) << "out of initiative";
    EXPECT_EQ(changes[0].Get("type"), "modify");
    EXPECT_EQ(changes[0].Get("hp"), "0");
    EXPECT_EQ(changes[0].Get("dead"), "True");
    EXPECT_EQ(changes[0].Get("add_conditions"), "prone");
    EXPECT_EQ(orc.newHp, 7) << "the pending values are left alone";
    EXPECT_FALSE(orc.newDead);

    orc.newConditions = {Condition::prone};
    scene.open.game->initiatives = {Initiative{10, 10, orc.id}};
    scene.open.game->newInitiatives = scene.open.game->initiatives;
    scene.open.game->current_initiative = orc.id;
    changes.clear();
    DeathResult::KillChanges(orc, changes);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_FALSE(changes[0].Get("add_conditions")) << "already prone";
    EXPECT_EQ(changes[1].Get("type"), "game");
    EXPECT_EQ(changes[1].Get("initiatives"), "none");
}

} // namespace
} // namespace talemoot
