#include "play/TurnManager.h"

#include "support/OpenGame.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot {
namespace {

class TurnManagerTest : public ::testing::Test {
protected:
    testing::TestEnvironment env;
    testing::OpenGame open{env.scene};
};

TEST_F(TurnManagerTest, TheCurrentCombatantIsACreatureOnTheBoard) {
    Character& orc = open.Place("100000001", std::nullopt);
    Entity& door = env.scene.Create<Entity>("Door");
    door.id = "100000009";
    open.models.Register(door);

    EXPECT_EQ(open.turns.CurrentInitiative(), nullptr);
    open.game->current_initiative = orc.id;
    EXPECT_EQ(open.turns.CurrentInitiative(), &orc);
    open.game->current_initiative = "100000005";
    EXPECT_EQ(open.turns.CurrentInitiative(), nullptr);
    EXPECT_TRUE(env.Reports().empty());

    open.game->current_initiative = door.id;
    EXPECT_EQ(open.turns.CurrentInitiative(), nullptr);
    EXPECT_EQ(env.Reports(),
              std::vector<std::string>{"current initiative is not a character: Door. This may be "
                                       "related to using an outdated version of the app."});
    EXPECT_TRUE(env.crashReporter.Messages().empty());
}

TEST_F(TurnManagerTest, ItIsMyTurnWhenThisDeviceActsForTheCombatant) {
    Character& orc = open.Place("100000001", std::nullopt);
    Character& rogue = open.Place("100000002", open.ann);
    open.game->current_initiative = orc.id;
    EXPECT_TRUE(open.turns.MyTurn());
    open.play.viewPlayer = open.ann;
    EXPECT_FALSE(open.turns.MyTurn());

    open.game->current_initiative = rogue.id;
    EXPECT_TRUE(open.turns.MyTurn());
    open.SignInAs(open.bob);
    EXPECT_FALSE(open.turns.MyTurn());
    open.play.SetActiveEntity(&rogue);
    EXPECT_TRUE(open.turns.MyTurn());
}

TEST_F(TurnManagerTest, LeavingTheInitiativeOrderTakesEveryEntryOfTheEntity) {
    Character& orc = open.Place("100000001", std::nullopt);
    std::vector<ChangeData> changes;
    EXPECT_FALSE(TurnManager::InInitiative());
    TurnManager::RemoveFromInitiativeChange(orc, changes);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(env.Reports(), std::vector<std::string>{"Not in initative"});

    open.game->current_initiative = "none";
    EXPECT_FALSE(TurnManager::InInitiative());
    open.game->current_initiative = "100000002";
    EXPECT_TRUE(TurnManager::InInitiative());
    open.game->newInitiatives = {Initiative{15, 17, orc.id}, Initiative{11, 12, "100000002"},
                                 Initiative{15, 17, orc.id, true}};
    TurnManager::RemoveFromInitiativeChange(orc, changes);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Get("type"), "game");
    EXPECT_EQ(changes[0].Get("initiatives"), "11,12,100000002,False");
    EXPECT_EQ(open.game->newInitiatives, (std::vector<Initiative>{Initiative{11, 12, "100000002"}}));

    open.play.currentGame.reset();
    EXPECT_FALSE(TurnManager::InInitiative());
}

} // namespace
} // namespace talemoot
