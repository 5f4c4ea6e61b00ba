// Two accounts on the real server: the roles of the open game change hands, a GM viewing as a
// player may not send, and a kicked player leaves the game's record.
#include "Accounts.h"
#include "ClientProcess.h"
#include "ServerProcess.h"
#include "integration/client/Words.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot::integration {
namespace {

TEST(OpenGameTest, TheGmViewsAsAPlayerHandsOverTheRoleAndTheNewGmKicksTheOldOne) {
    ServerProcess server;
    ClientProcess gm("gwen", server.Port());
    ClientProcess player("piet", server.Port());
    const auto [gmId, playerId] = BothInOneGame(gm, player, "Crypt");
    EXPECT_EQ(player.Ok("idle 2"), "2");
    EXPECT_EQ(gm.Ok("role"), "gm");
    EXPECT_EQ(player.Ok("role"), "player");

    // Viewing as the player, the GM's device sends nothing and says why.
    gm.Ok(
        R"j(records [{"type":"place","model":"adventurer","entity_id":"101","position":"1,1","player_id":")j" +
        playerId + R"j("}])j");
    EXPECT_EQ(player.Ok("idle 3"), "3");
    gm.Ok("view-as " + playerId);
    EXPECT_EQ(gm.Ok("role"), "gm viewing");
    EXPECT_EQ(gm.Ok("active"), "101") << "the player's creature is acted for";
    const Answer refused = gm.Call(R"j(records [{"type":"modify","entity_id":"101","name":"Bold"}])j");
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(gm.AwaitEvent("prompt ", 5000),
              "prompt GM can't take actions from Player View. To exit view player "
              "mode: go to menu -> Back to GM Mode.");
    EXPECT_FALSE(gm.Call("view-as nobody").ok);
    gm.Ok("view-reset");
    EXPECT_EQ(gm.Ok("role"), "gm");
    gm.Ok("select 101");

    // The role goes to the player: the GM's device closes the game, the player's hears of it.
    EXPECT_EQ(gm.Ok("change-gm " + playerId), "");
    EXPECT_EQ(player.AwaitEvent("gm_changed", 10000), "gm_changed");
    EXPECT_EQ(player.Ok("role"), "gm");

    // The new GM takes the old one out of the game.
    const std::vector<std::string> remaining = Words(player.Ok("kick " + gmId));
    EXPECT_EQ(remaining, std::vector<std::string>{playerId});
    EXPECT_FALSE(player.Call("kick " + gmId).ok) << "no longer a player of the game";
    EXPECT_EQ(player.Reports(), std::vector<std::string>{});
}

} // namespace
} // namespace talemoot::integration
