/*
 * Checks the records that a death adds, through two static calls that append to a list.
 * KillChanges writes the death itself and takes the creature out of the initiative order if it
 * stands there. OnDeathChanges deals with what the death means for the game: the turn, the order
 * and the list of slain monsters.
 */
#include "play/DeathResult.h"

#include "rules/Monster.h"
#include "support/CreatureScene.h"
#include "support/Records.h"
#include "sync/Game.h"

#include <gtest/gtest.h>
#include <string>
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

    // The pending conditions decide whether prone is still to be added, so setting them is enough
    // to drop that key.
    orc.newConditions = {Condition::prone};
    testing::TestCreature& rat = scene.Place("100000002");
    scene.open.game->initiatives = {Initiative{10, 10, orc.id}, Initiative{5, 5, rat.id}};
    scene.open.game->newInitiatives = scene.open.game->initiatives;
    // The rat has the turn, so the orc's death adds one game record for the order and nothing
    // about passing a turn.
    scene.open.game->current_initiative = rat.id;
    changes.clear();
    DeathResult::KillChanges(orc, changes);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_FALSE(changes[0].Get("add_conditions")) << "already prone";
    EXPECT_EQ(changes[1].Get("type"), "game");
    EXPECT_EQ(changes[1].Get("initiatives"), "5,5,100000002,False");
}

// The ogre's turn is finished while it still stands in the order: message, reset of its used
// actions, then the turn goes to the hero. After that the order is written without it.
TEST(DeathResultTest, ASlainMonsterOnTurnPassesTheTurnOnThenJoinsTheSlain) {
    testing::CreatureScene scene;
    Monster& ogre = scene.env.scene.Create<Monster>("Ogre");
    ogre.id = "100000001";
    scene.open.models.Register(ogre);
    testing::TestCreature& hero = scene.Place("100000002");
    hero.friendly = true;
    hero.hp = 10;
    Game& game = *scene.open.game;
    game.initiatives = game.newInitiatives = {Initiative{10, 10, ogre.id}, Initiative{5, 5, hero.id}};
    game.current_initiative = ogre.id;
    game.initiative = game.initiatives[0];
    std::vector<ChangeData> changes;
    DeathResult::OnDeathChanges(ogre, changes);
    EXPECT_EQ(testing::RecordLines(changes),
              (std::vector<std::string>{
                  "chat finished their turn.",
                  "modify moves_used=0 additional_moves=0 action_used=False item_action_used=False "
                  "bonus_used=False reaction_used=False",
                  "game current_initiative=100000002 current_initiative_player_id=gm-1",
                  "game initiatives=5,5,100000002,False",
                  "game add_slain_monsters=" + SlainMonster(ogre).ToString()}));
}

} // namespace
} // namespace talemoot
