// A player's creature moves on the grid in initiative against the real server: both devices hold
// its new square, the movement it spent and the way it walked.
#include "Accounts.h"
#include "ClientProcess.h"
#include "ServerProcess.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace talemoot::integration {
namespace {

// The path of the last "move" record of the device's logs, or "" when there is none.
std::string LastMovePath(ClientProcess& client) {
    std::string path;
    for (const Log& log : client.Dump()) {
        for (const ChangeData& change : log.changes) {
            if (change.Get("type") == "move") {
                path = change.Get("path").value_or("");
            }
        }
    }
    return path;
}

TEST(MoveTest, ACreatureMovesFourSquaresInInitiativeAndBothDevicesHoldItsMove) {
    ServerProcess server;
    ClientProcess gm("gwen", server.Port());
    ClientProcess player("piet", server.Port());
    const TwoPlayers ids = BothInOneGame(gm, player, "Corridor");
    gm.Ok("room");
    gm.Ok(
        R"j(records [{"type":"place","model":"adventurer","entity_id":"101","position":"0,1","player_id":")j" +
        ids.playerId + R"j("}])j");
    EXPECT_EQ(gm.Ok("initiative 101"), "sent");
    const std::string seen = gm.Ok("idle 0");
    EXPECT_EQ(player.Ok("idle " + seen), seen);

    EXPECT_EQ(player.Call("move 101 6 1").text, "not reachable: 6,1") << "the wall";
    EXPECT_EQ(player.Ok("move 101 4 1"), "sent");
    const std::string moved = player.Ok("idle 0");
    EXPECT_EQ(gm.Ok("idle " + moved), moved);

    for (ClientProcess* device : {&gm, &player}) {
        const std::string state = device->Ok("state 101");
        EXPECT_NE(state.find(R"("position":"4,1")"), std::string::npos) << device->Name() << state;
        EXPECT_NE(state.find(R"("moves_used":"4")"), std::string::npos) << device->Name() << state;
        const std::string path = LastMovePath(*device);
        EXPECT_TRUE(path.starts_with("0,1;") && path.ends_with(";4,1")) << device->Name() << path;
        EXPECT_EQ(std::count(path.begin(), path.end(), ';'), 4) << "four steps: " << path;
    }
    EXPECT_EQ(LastMovePath(gm), LastMovePath(player));
    EXPECT_EQ(gm.Reports(), std::vector<std::string>{});
    EXPECT_EQ(player.Reports(), std::vector<std::string>{});
}

} // namespace
} // namespace talemoot::integration
